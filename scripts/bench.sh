#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints their figures.
# `bench.sh launch` measures launch and idle cost instead (scripts/bench-launch.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = launch ]; then
    exec scripts/bench-launch.sh
fi
source scripts/setup.sh
tockly_install_packages

# `bench.sh sync`: the calendar sync against a local Radicale (needs Qt, so a
# build folder of its own that builds that benchmark alone). `bench.sh hostile`:
# peak memory and time of tockly against hostile servers and files (bench/hostile.sh).
if [ "${1:-}" = hostile ]; then
    cmake -S . -B build-bench-sync -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF -DTOCKLY_GUI=ON -DTOCKLY_BENCH=ON
    cmake --build build-bench-sync -j "$(nproc)" --target tockly
    exec bench/hostile.sh build-bench-sync/Tockly2011/tockly
fi
if [ "${1:-}" = sync ]; then
    cmake -S . -B build-bench-sync -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF -DTOCKLY_GUI=ON -DTOCKLY_BENCH=ON
    cmake --build build-bench-sync -j "$(nproc)" --target bench_sync
    exec build-bench-sync/bench/bench_sync --benchmark_counters_tabular=true
fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF -DTOCKLY_GUI=OFF -DTOCKLY_BENCH=ON
cmake --build build-bench -j "$(nproc)"
for bench in build-bench/bench/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_counters_tabular=true
done
