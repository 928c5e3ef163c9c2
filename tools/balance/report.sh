#!/usr/bin/env bash
# The balance report: builds Release, plays every ordered level as a new player would
# (gorvane-tool prove, printing a line per level), writes docs/balance/balance.csv and draws the
# plots next to it, then writes the fill bar per level to docs/balance/fill_bar.csv (the same bot in
# the headless game). Exits non-zero when a level cannot be won.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

tools/setup.sh

build_dir="build/release"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORVANE_TESTS=OFF -DGORVANE_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target gorvane-tool gorvane

status=0
"$build_dir/app/gorvane-tool/gorvane-tool" prove content --csv docs/balance/balance.csv || status=$?
# Debian's own Python, which has the plotting package from the package list.
/usr/bin/python3 tools/balance/plot_balance.py docs/balance/balance.csv docs/balance
/usr/bin/python3 tools/balance/fill_bar.py "$build_dir/app/gorvane/gorvane" docs/balance/fill_bar.csv || status=$?
exit "$status"
