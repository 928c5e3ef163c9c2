#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (ASan and UBSan) into build/fuzz and runs each for
# SECONDS (default 60), starting from its seed corpus in tools/fuzz/corpus/<name>/.
#   tools/fuzz/run.sh                  # every harness, a minute each
#   tools/fuzz/run.sh 3600 StoreFile   # one harness for an hour
# New inputs go to build/fuzz/corpus/<name>/, never into the repository; a crash leaves its input
# in build/fuzz/artifacts/ and fails the run (re-run it with build/fuzz/tools/fuzz/fuzz_<name> FILE).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

seconds="${1:-60}"
shift || true
all=(StoreCodec StoreFile RemoteConfig LevelOrders Content)
wanted=("${@:-${all[@]}}")
if [[ ! "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
    echo "fuzz: SECONDS is a whole number from 1 up, not '$seconds'" >&2
    exit 2
fi

build_dir="${GORVANE_FUZZ_BUILD_DIR:-build/fuzz}"
launcher=()
if command -v ccache >/dev/null && [[ -n "${CCACHE_BASEDIR:-}" ]]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DGORVANE_FUZZ=ON -DGORVANE_TESTS=OFF -DGORVANE_BENCH=OFF \
    "${launcher[@]}" >/dev/null
targets=()
for name in "${wanted[@]}"; do
    targets+=("fuzz_$name")
done
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build_dir/artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for name in "${wanted[@]}"; do
    corpus="$build_dir/corpus/$name"
    mkdir -p "$corpus"
    echo "fuzz: $name for ${seconds}s"
    if ! "$build_dir/tools/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$name-" \
        "$corpus" "tools/fuzz/corpus/$name" 2>"$build_dir/$name.log"; then
        tail -n 40 "$build_dir/$name.log" >&2
        failed+=("$name")
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build_dir/$name.log" | tail -n 1 || true
    fi
done
if ((${#failed[@]} > 0)); then
    echo "fuzz: failed: ${failed[*]} (inputs in $build_dir/artifacts/)" >&2
    exit 1
fi
echo "fuzz: ${#wanted[@]} harnesses ran ${seconds}s each without a failure"
