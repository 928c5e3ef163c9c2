#!/usr/bin/env bash
# Sets everything up, builds Release and starts the game. Flags pass through to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh

build_dir="build/release"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORVANE_TESTS=OFF -DGORVANE_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target gorvane

# Without a display the game says so itself and runs headless for a few seconds.
exec "$build_dir/app/gorvane/gorvane" "$@"
