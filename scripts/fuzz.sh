#!/usr/bin/env bash
# Builds the configuration store's and the remote server's fuzz targets with clang in build-fuzz/ and
# runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# A crash leaves its input in build-fuzz/crashes/; copy it into
# tests/config/regressions/ so that ctest replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz
targets=(fuzz_iniload fuzz_iniinteger fuzz_request)

echo "==> Configuring ($build/, clang)"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCOREBOARD_FUZZ=ON >/dev/null
echo "==> Building ${targets[*]}"
cmake --build "$build" --target "${targets[@]}" --parallel 2

mkdir -p "$build/crashes"
failed=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    seeds=()
    if [[ $target == fuzz_iniload ]]; then
        seeds=(tests/config/corpus tests/config/regressions)
    elif [[ $target == fuzz_request ]]; then
        seeds=(tests/remote/corpus)
    fi
    echo "==> Running $target for ${seconds} s"
    # The first folder collects new inputs; the seed folders are only read.
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len=65536 \
        -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
        "$corpus" "${seeds[@]}"; then
        echo "!! $target found a failure; its input is in $build/crashes/" >&2
        failed=1
    fi
done
exit "$failed"
