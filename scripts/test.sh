#!/usr/bin/env bash
# Installs what is missing, builds everything in Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings being errors, and runs every test
# through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tockly_install_packages

# Every option the run relies on is given, so that a build folder configured
# otherwise before cannot drop tests or warnings-as-errors without notice.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTOCKLY_SANITIZE=ON -DTOCKLY_WERROR=ON \
    -DTOCKLY_GUI=ON -DTOCKLY_TESTS=ON -DTOCKLY_BENCH=OFF -DTOCKLY_FUZZ=OFF
cmake --build build-test -j "$(nproc)"

# Windows are tested on the offscreen platform; nothing may reach a real desktop.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)"

# The settings reader and the note codec against random input, a few seconds each.
./scripts/fuzz.sh 5
