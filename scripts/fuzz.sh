#!/usr/bin/env bash
# Builds the libFuzzer targets (settings file, note text, calendar import, quick entry) with clang in build-fuzz/ and runs each for a
# few seconds (default 5) from the seeds in tests/fuzz/seeds, then reads the
# hostile calendar shapes at full size once. Exits non-zero
# when a target finds a crash; the input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"

mkdir -p build-fuzz
if ! { CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTOCKLY_FUZZ=ON -DTOCKLY_GUI=OFF -DTOCKLY_TESTS=OFF -DTOCKLY_BENCH=OFF &&
    cmake --build build-fuzz --target fuzz_ini fuzz_note fuzz_calendar fuzz_quickentry -j "$(nproc)"; } >build-fuzz/build.log 2>&1; then
    cat build-fuzz/build.log
    echo "the fuzz targets do not build"
    exit 1
fi

mkdir -p build-fuzz/artifacts
status=0
for target in ini note calendar quickentry; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "== fuzz_$target for ${seconds}s"
    if ! ASAN_OPTIONS=detect_leaks=1 "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
        -print_final_stats=0 -artifact_prefix=build-fuzz/artifacts/fuzz_$target- \
        "$corpus" "tests/fuzz/seeds/$target" 2>"build-fuzz/fuzz_$target.log"; then
        tail -n 40 "build-fuzz/fuzz_$target.log"
        echo "fuzz_$target found a crash; see build-fuzz/artifacts/"
        status=1
    else
        tail -n 1 "build-fuzz/fuzz_$target.log"
    fi
done
# The hostile shapes at full size (a 20,000-deep nesting, a 10-million-character
# line, 270,000 alarms), made here rather than kept in git, each read once.
python3 tests/fuzz/hostile_calendars.py build-fuzz/hostile
echo "== fuzz_calendar on the hostile shapes at full size"
if ! ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/fuzz_calendar build-fuzz/hostile/*.ics \
    2>build-fuzz/fuzz_calendar_hostile.log; then
    tail -n 40 build-fuzz/fuzz_calendar_hostile.log
    echo "fuzz_calendar failed on a hostile shape"
    status=1
fi
exit "$status"
