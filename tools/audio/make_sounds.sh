#!/usr/bin/env bash
# Rebuilds the game's sound effects into content/audio from the recipes in tools/audio.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build_dir="build/synth"
cmake -S tools/audio -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir"
mkdir -p content/audio
"$build_dir/gorvane_synth" content/audio
