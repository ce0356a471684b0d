#!/usr/bin/env bash
# Installs what is missing, builds the program (Release), stages the program
# folder build/Tockly2011 and starts Zentick on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
tockly_install_packages

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF
cmake --build build -j "$(nproc)"

program=build/Tockly2011/Zentick
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Zentick under Xvfb (display :77)."
    Xvfb :77 -screen 0 1280x800x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
    export DISPLAY=:77
    sleep 1
fi
"$program"
