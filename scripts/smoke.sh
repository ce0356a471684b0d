#!/usr/bin/env bash
# A look at the staged program as a person sees it, under its own Xvfb: a copy
# of build/Tockly2011 in a temporary folder (with a harmless Config/down.bat),
# an alarm due a few seconds after start, the popup photographed, "完成"
# clicked, and the alarm found expired. Not run by test.sh.
# Build first: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF && cmake --build build -j2
# Usage: scripts/smoke.sh [DISPLAY_NUMBER] (default 93); the screenshot is /tmp/popup.png.
set -euo pipefail
cd "$(dirname "$0")/.."

display=":${1:-93}"
stage=build/Tockly2011
[ -x "$stage/Zentick" ] || { echo "smoke: no staged program in $stage" >&2; exit 1; }

folder=$(mktemp -d /tmp/tockly-smoke.XXXXXX)
xvfb_pid=
zentick_pid=
cleanup() {
    # Only what this script started, by its process id.
    [ -n "$zentick_pid" ] && kill "$zentick_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$folder"
}
trap cleanup EXIT

cp -a "$stage/." "$folder/"
printf '#!/bin/sh\necho down > down.marker\n' > "$folder/Config/down.bat"

due=$(date -d '+6 seconds' '+%F %T')
"$folder/tockly" add --folder "$folder" --kind 闹钟 --title 冒烟测试 --memo "Xvfb 下的提醒" \
    --date "${due% *}" --time "${due#* }" >/dev/null

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
sleep 1
(cd "$folder" && exec ./Zentick) >/dev/null 2>&1 &
zentick_pid=$!

# The popup, once it is there; "完成" stands 60,240 from its top-left corner.
popup=$(timeout 20 xdotool search --sync --onlyvisible --name 'Tockly2011提醒你' | head -n 1)
sleep 1
import -window root /tmp/popup.png
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + 60)) $((Y + 240)) click 1
sleep 2

status=$("$folder/tockly" list --all --folder "$folder" | awk -F'\t' '$3 == "冒烟测试" { print $5 }')
if [ "$status" = "1" ]; then
    echo "smoke: popup shown (/tmp/popup.png), \"完成\" expired the alarm"
else
    echo "smoke: the alarm is not expired (stype '$status')" >&2
    exit 1
fi
