#!/usr/bin/env bash
# Installs what is missing, builds everything in Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tockly_install_packages

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTOCKLY_SANITIZE=ON
cmake --build build-test -j "$(nproc)"

# Windows are tested on the offscreen platform; nothing may reach a real desktop.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)"

# The settings reader and the note codec against random input, a few seconds each.
./scripts/fuzz.sh 5
