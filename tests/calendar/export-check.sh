#!/bin/sh
# tockly export's file, read by Python's icalendar (check_calendar.py): the
# alarm files of other calendars imported, tasks of every kind added, all
# exported. usage: export-check.sh TOCKLY DATA-FOLDER CHECK-SCRIPT
set -eu
tockly=$1
data=$2
check=$3
dir=$(mktemp -d "${TMPDIR:-/tmp}/tockly-export.XXXXXX")
trap 'rm -rf "$dir"' EXIT
at="2027-01-01 00:00:00"
"$tockly" init-db "$dir/p" >/dev/null
for file in "$data"/*.ics; do
    "$tockly" import "$file" --at "$at" --folder "$dir/p" >/dev/null
done
"$tockly" add --folder "$dir/p" --kind 程序 --title 'run; it, now' --date 2030-01-01 --time 08:00:00 \
    --memo '/opt/a b;c,d\e' --run-mode 3 >/dev/null
"$tockly" add --folder "$dir/p" --kind 关机 --title 'off' --date 2030-01-01 --time 23:00:00 --repeat weekly >/dev/null
"$tockly" add --folder "$dir/p" --kind 闹钟 --title '生日' --date 2030-08-15 --time 07:00:00 --lunar \
    --repeat yearly >/dev/null
"$tockly" add --folder "$dir/p" --kind 计时 --title 'tea' --date 2030-01-01 --time 16:00:00 --repeat daily \
    --memo 'line 1
line 2' >/dev/null
tasks=$("$tockly" list --all --folder "$dir/p" | wc -l)
"$tockly" export "$dir/out.ics" --all --at "$at" --folder "$dir/p" 2>/dev/null
"$tockly" export "$dir/rscale.ics" --all --rscale --at "$at" --folder "$dir/p" 2>/dev/null
/usr/bin/python3 "$check" "$dir/out.ics" "$tasks"
/usr/bin/python3 "$check" "$dir/rscale.ics" "$tasks"
