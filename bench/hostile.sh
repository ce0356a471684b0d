#!/usr/bin/env bash
# Peak memory (maximum resident set) and time of tockly against hostile input:
# a sync round against each mode of tests/caldav/fixed_answer_server.py and an
# import of each shape of tests/fuzz/hostile_calendars.py at full size.
# Usage: bench/hostile.sh [TOCKLY]  (default: the Release build of bench.sh hostile)
set -uo pipefail
cd "$(dirname "$0")/.."
tockly=$(realpath "${1:-build-bench-sync/Tockly2011/tockly}")
work=$(mktemp -d "${TMPDIR:-/tmp}/tockly-hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 tests/fuzz/hostile_calendars.py "$work/files"

# name, command...: one line with the seconds, the peak in MB and the last line said.
measure() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/$name.time" timeout 600 "$@" >"$work/$name.out" 2>"$work/$name.err"
    read -r seconds kib < <(tail -n 1 "$work/$name.time")
    printf '%-16s %8s s %8s MB  %s\n' "$name" "$seconds" "$((kib / 1024))" \
        "$(tail -n 1 "$work/$name.err" "$work/$name.out" 2>/dev/null | grep -v '^==>' | grep . | tail -n 1 | cut -c1-100)"
}

for mode in outside huge longline alarms trickle; do
    python3 tests/caldav/fixed_answer_server.py "$mode" >"$work/port-$mode" &
    server=$!
    for _ in $(seq 100); do [ -s "$work/port-$mode" ] && break; sleep 0.2; done
    folder="$work/sync-$mode"
    "$tockly" init-db "$folder" >/dev/null
    mkdir -p "$folder/Config"
    printf '[Sync]\r\nCalendar=http://127.0.0.1:%s/cal/\r\nUser=alice\r\n' "$(head -n 1 "$work/port-$mode")" \
        >"$folder/Config/MainConfig.ini"
    measure "sync-$mode" sh -c 'echo x | "$0" sync --password-stdin --folder "$1"' "$tockly" "$folder"
    kill "$server"
    wait "$server" 2>/dev/null
done
for shape in nested long-line folded-line alarms; do
    "$tockly" init-db "$work/import-$shape" >/dev/null
    measure "import-$shape" "$tockly" import "$work/files/hostile-$shape.ics" --folder "$work/import-$shape"
done
