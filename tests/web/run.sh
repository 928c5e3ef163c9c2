#!/usr/bin/env bash
# The browser test: builds the web target (./web.sh --build-only), installs playwright-core from
# npm into the build folder, and plays the build in Debian's Chromium (tests/web/browser-test.mjs).
# Screenshots, the browser's console and the measured frame rate land in build-web/test/.
# GORVANE_BROWSER_CPUS=2,3 plays it on those cores only (taskset), for a frame rate measured
# away from builds and other tests.
set -euo pipefail
cd "${GORVANE_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"

./web.sh --build-only

node_dir="build-web/work/node"
if [[ ! -d "$node_dir/node_modules/playwright-core" ]] || ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json"; then
    mkdir -p "$node_dir"
    cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
pin=()
if [[ -n "${GORVANE_BROWSER_CPUS:-}" ]]; then
    pin=(taskset -c "$GORVANE_BROWSER_CPUS")
fi
exec "${pin[@]}" node tests/web/browser-test.mjs --site build-web --out build-web/test --node-modules "$node_dir/node_modules"
