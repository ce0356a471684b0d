#!/usr/bin/env bash
# Starts the real Zentick, a copy of the staged program folder in a temporary
# folder, under an Xvfb of its own, and looks at it from outside as a user
# would, by its windows' titles: an alarm due a few seconds after start opens
# its popup; a second start on the same folder ends at once with status 0 and
# no second window or popup; `tockly add` while it runs opens the new alarm's
# popup, `tockly delete` silences a task before its second; SIGTERM runs the
# end sequence (the note's text and the last examined second are on disk);
# after kill -9 the next start runs.
# Usage: real-program-test.sh STAGED_PROGRAM_FOLDER (run under with-own-home.sh)
set -uo pipefail

stage=${1:?the staged program folder}
[ -x "$stage/Zentick" ] || { echo "no staged program in $stage" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tockly-real-program.XXXXXX") || exit 1
folder=$work/Tockly2011
xvfb_pid=
zentick_pid=
cleanup() {
    # Only what this test started, by its process id.
    [ -n "$zentick_pid" ] && kill -KILL "$zentick_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/zentick.log" ] && sed 's/^/  zentick: /' "$work/zentick.log" >&2
    exit 1
}
step() { echo "-- $*"; }

cp -a "$stage/." "$folder/" || fail "cannot copy $stage"
# Under a name of its own: an older build's end sequence elsewhere on the
# machine ends every process named Zentick of the user.
program=Zentick-test-$$
mv "$folder/Zentick" "$folder/$program" || fail "cannot name the copy"
# Whatever happens, no shutdown: the script only leaves a mark.
printf '#!/bin/sh\necho down > down.marker\n' > "$folder/Config/down.bat"
printf '便笺开始' > "$folder/Config/Today.txt"

tockly() { timeout 20 "$folder/tockly" "$@" --folder "$folder"; }
# Adds an alarm due SECONDS from now; prints its id.
add_alarm() {
    local due
    due=$(date -d "+$2 seconds" '+%F %T')
    tockly add --kind 闹钟 --title "$1" --date "${due% *}" --time "${due#* }" || fail "tockly add $1"
}
# Number of visible windows whose title matches the pattern. A window that
# goes while xdotool walks the tree ends it with an X error: it looks again.
windows() {
    local found errors
    for _ in 1 2 3 4 5; do
        found=$(xdotool search --onlyvisible --name "$1" 2>"$work/xdotool.err")
        errors=$(cat "$work/xdotool.err")
        if [ -z "$errors" ]; then
            [ -n "$found" ] && echo "$found" | wc -l || echo 0
            return
        fi
        sleep 0.2
    done
    fail "xdotool: $errors"
}
popups() { windows '^Tockly2011提醒你$'; }
# Waits up to SECONDS for COMMAND to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.2
    done
}
popups_at_least() { [ "$(popups)" -ge "$1" ]; }
main_window_shown() { [ "$(windows '^Tockly2011$')" -ge 1 ]; }
start_zentick() {
    (cd "$folder" && exec "./$program") >>"$work/zentick.log" 2>&1 &
    zentick_pid=$!
    wait_for 60 main_window_shown || fail "the main window did not show"
}
# Sends SIGTERM and waits up to 20 s for the program to end with status 0.
end_zentick() {
    kill -TERM "$zentick_pid"
    wait_for 20 eval '! kill -0 "$zentick_pid" 2>/dev/null' || fail "the program did not end on SIGTERM"
    wait "$zentick_pid"
    local status=$?
    zentick_pid=
    [ "$status" -eq 0 ] || fail "SIGTERM: exit status $status"
}

# An X server of its own on a free display, away from the low numbers a
# desktop or another tool may use or clean up.
display_up() { DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1; }
for number in $(seq $((200 + $$ % 700)) $((220 + $$ % 700))); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    if wait_for 10 display_up "$number" && kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$number"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || fail "Xvfb did not start"
export QT_QPA_PLATFORM=xcb
# Qt WebEngine, built without the sanitizer, frees with another size than it allocated.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
# The web panels ask the maker's site; nothing may leave this machine.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=

step "an alarm due a few seconds after start opens its popup"
# Due late enough that even a slow start (sanitizers, a busy machine) scans before it.
add_alarm 起床 20 >/dev/null
start_zentick
[ "$(popups)" -eq 0 ] || fail "a popup before the alarm's second"
wait_for 40 popups_at_least 1 || fail "no popup for the alarm"
[ "$(popups)" -eq 1 ] || fail "$(popups) popups for one alarm"

step "a second start on the same folder hands over and ends"
# It does not wait for anything: a start that is still there after 20 s has failed.
(cd "$folder" && exec timeout 20 "./$program") >"$work/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status: $(cat "$work/second.log")"
grep -q "already running" "$work/second.log" || fail "the second start did not hand over: $(cat "$work/second.log")"
kill -0 "$zentick_pid" 2>/dev/null || fail "the first program ended"
[ "$(windows '^Tockly2011$')" -eq 1 ] || fail "$(windows '^Tockly2011$') main windows"
[ "$(popups)" -eq 1 ] || fail "the second start opened popups again ($(popups))"

step "tockly add and tockly delete while the program runs"
deleted=$(add_alarm 取消的闹钟 9)
add_alarm 后加的闹钟 10 >/dev/null
# Both are in the running program's grid before the delete.
sleep 2
tockly delete "$deleted" >/dev/null || fail "tockly delete $deleted"
wait_for 25 popups_at_least 2 || fail "no popup for the alarm added while running"
sleep 1
[ "$(popups)" -eq 2 ] || fail "$(popups) popups: the deleted alarm rang"

step "answering the popups: each was its own alarm's"
# The popups are modal; "完成" stands 60,240 from a popup's top-left corner.
for _ in 1 2 3 4 5 6; do
    popup=$(xdotool search --onlyvisible --name '^Tockly2011提醒你$' 2>/dev/null | tail -n 1)
    [ -n "$popup" ] || break
    # The hand-over raised the main window over the first one.
    xdotool windowraise "$popup"
    eval "$(xdotool getwindowgeometry --shell "$popup" 2>/dev/null)"
    xdotool mousemove $((X + 60)) $((Y + 240)) click 1
    sleep 1
done
[ "$(popups)" -eq 0 ] || fail "$(popups) popups left after \"完成\""
listed=$(tockly list --all | cut -f 3,5 | LC_ALL=C sort | tr '\t\n' ':,')
[ "$listed" = "后加的闹钟:1,起床:1," ] || fail "the tasks after \"完成\": $listed"

step "SIGTERM runs the end sequence"
# A click into the note's text, a few letters typed at its end.
note=$(xdotool search --onlyvisible --name '^今日桌面$' | head -n 1)
[ -n "$note" ] || fail "no note window"
eval "$(xdotool getwindowgeometry --shell "$note")"
xdotool windowfocus --sync "$note" mousemove $((X + 100)) $((Y + 60)) click 1 sleep 0.5 key ctrl+End type --delay 50 'xyz'
ended_after=$(date '+%F %T')
sleep 1
end_zentick
grep -q 'xyz' "$folder/Config/Today.txt" || fail "the note's text was not saved: $(cat "$folder/Config/Today.txt")"
examined=$(sed -n 's/^LastExamined=//Ip' "$folder/Config/MainConfig.ini" | tr -d '\r')
[[ ! "$examined" < "$ended_after" ]] || fail "the last examined second $examined is before the end ($ended_after)"

step "after kill -9 the next start runs"
start_zentick
kill -KILL "$zentick_pid"
wait "$zentick_pid" 2>/dev/null
zentick_pid=
[ -e "$folder/Zentick.lock" ] || fail "no lock left behind by the killed program"
start_zentick
sleep 2
kill -0 "$zentick_pid" 2>/dev/null || fail "the start after kill -9 ended"
end_zentick
echo "PASS"
