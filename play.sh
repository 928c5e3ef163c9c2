#!/usr/bin/env bash
# Sets everything up, builds Release and starts the game. Flags pass through to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh

build_dir="build/release"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORVANE_TESTS=OFF -DGORVANE_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target gorvane

args=("$@")
headless=0
for arg in "${args[@]}"; do
    [[ "$arg" == "--headless" ]] && headless=1
done
if ((headless == 0)) && [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "play: no display found; running the game headless for a few seconds"
    args+=(--headless --seconds 5)
fi
exec "$build_dir/app/gorvane/gorvane" "${args[@]}"
