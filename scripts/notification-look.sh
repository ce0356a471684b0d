#!/usr/bin/env bash
# A look at a reminder as the desktop's notification service shows it: the
# staged program in a temporary folder under its own Xvfb and its own D-Bus
# session, with dunst as the notification service and the reminders set to
# "系统通知" alone; an alarm due a few seconds after start is photographed as
# dunst shows it. Not run by test.sh.
# Build first (as for smoke.sh). Usage: scripts/notification-look.sh [BUILD_DIR] [DISPLAY_NUMBER]
# (default build and 94); the screenshot is /tmp/notification.png, what the program and dunst
# wrote /tmp/notification-zentick.log and /tmp/notification-dunst.log. A build with
# sanitizers needs ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 (the web engine).
set -euo pipefail
cd "$(dirname "$0")/.."

stage="${1:-build}/Tockly2011"
display=":${2:-94}"
[ -x "$stage/Zentick" ] || { echo "notification-look: no staged program in $stage" >&2; exit 1; }

folder=$(mktemp -d /tmp/tockly-notice.XXXXXX)
xvfb_pid=
cleanup() {
    # Only what this script started, by its process id; the D-Bus session ends with its command.
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$folder"
}
trap cleanup EXIT

cp -a "$stage/." "$folder/"
mkdir -p "$folder/Config"
printf '#!/bin/sh\necho down > down.marker\n' > "$folder/Config/down.bat"
printf '[System]\r\nHinttype=2\r\n' > "$folder/Config/MainConfig.ini"
due=$(date -d '+8 seconds' '+%F %T')
"$folder/tockly" add --folder "$folder" --kind 闹钟 --title 看通知 --memo "桌面通知里的提醒：完成或延时" \
    --date "${due% *}" --time "${due#* }" >/dev/null

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
sleep 1

# dunst with its actions shown on the notification, the program, the photograph, all in one session.
cat > "$folder/dunstrc" <<'RC'
[global]
    font = WenQuanYi Micro Hei 11
    width = 420
    offset = 20x20
    origin = top-right
    frame_width = 2
    show_indicators = yes
    icon_position = left
    enable_recursive_icon_lookup = true
    icon_theme = Adwaita
    min_icon_size = 48
    max_icon_size = 48
    format = "<b>%s</b>\n%b"
RC
dbus-run-session -- bash -c '
    dunst -config "$1/dunstrc" >/tmp/notification-dunst.log 2>&1 &
    sleep 1
    (cd "$1" && exec ./Zentick) >/tmp/notification-zentick.log 2>&1 &
    zentick=$!
    sleep 12
    import -window root /tmp/notification.png
    kill "$zentick"
    wait "$zentick" 2>/dev/null || true
' _ "$folder"
echo "notification-look: /tmp/notification.png"
