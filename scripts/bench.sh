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

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF -DTOCKLY_GUI=OFF -DTOCKLY_BENCH=ON
cmake --build build-bench -j "$(nproc)"
for bench in build-bench/bench/bench_*; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_counters_tabular=true
done
