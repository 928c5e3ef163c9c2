#!/usr/bin/env bash
# Sets everything up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, checks that the
# Release build has no warning, fuzzes a few seconds, runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

tools/setup.sh
# The browser build and its test (WebBrowserTest) need emscripten and Chromium as well.
tools/web/setup.sh

build_dir="${GORVANE_TEST_BUILD_DIR:-build/asan}"
jobs="$(nproc)"

# No display in CI: SDL renders offscreen through EGL and plays sound to nowhere.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The examples (examples/, off by default) build here too, so they keep compiling and starting.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DGORVANE_SANITIZE=ON -DGORVANE_WERROR=ON -DGORVANE_BENCH=ON -DGORVANE_EXAMPLES=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"

# The optimiser warns of things the sanitizer build never sees: the Release configuration builds
# too, warnings as errors. Only what ./play.sh ships (the game, the tool and their libraries).
release_dir="${GORVANE_TEST_RELEASE_DIR:-build/release-check}"
cmake -S . -B "$release_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGORVANE_WERROR=ON \
    -DGORVANE_TESTS=OFF -DGORVANE_BENCH=OFF >/dev/null
cmake --build "$release_dir" -j "$jobs"

# A few seconds of each fuzz harness (tools/fuzz/run.sh runs them for as long as asked).
tools/fuzz/run.sh "${GORVANE_FUZZ_SECONDS:-5}"

# CTest prints its summary line ("100% tests passed, ...") last.
exec ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure --timeout 300 "$@"
