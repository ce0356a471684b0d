#!/usr/bin/env bash
# Launch and idle cost of Zentick beside a bare Qt window with one Chinese
# label, under an Xvfb of its own with a notification area (trayer).
#
# Each run starts the bare window, Zentick with 5 active tasks and Zentick
# with 1,000 active tasks, one after the other, each from a fresh copy of the
# staged program folder with its own HOME and XDG folders, and takes
#   launch  process start until the window is visible (xdotool, every 10 ms)
#   RSS/PSS summed over the process tree from /proc/PID/smaps_rollup after a
#           pause, and at the window (before the web panels load)
# (in the tray: over the idle minute, the RSS a user pays all day)
# then the idle CPU (the scheduler's account of the whole process tree, the
# median of five slices of the idle period) of the bare window, of the bare
# window with a clock label updated each second (the least a ticking status
# bar costs), of Zentick shown and of Zentick sent to the tray by its close
# button with its note closed too (Closetype=1; trayer is the notification
# area).
# Prints medians and the ratios against the bare window, and how late the
# first sound of a run is (bench_first_sound).
# Then, seen from the X server (bench_window_watch): how long after its due
# second a reminder's popup is mapped and first painted, with the window
# shown and in the tray: the first popup of a freshly started program that has
# settled (one alarm 20 s after the start, TOCKLY_BENCH_FIRST_STARTS starts
# each), and the later popups of a run (TOCKLY_BENCH_POPUPS alarms one after
# the other, the run's first left out), and twenty reminders due in the same
# second (the first and the last mapped); how long after
# each second the status bar's clock is drawn; the memory of the process tree
# with the web panels loaded, by kind of process (PSS, and the private pages
# that do not move with other copies of the web engine on the machine), and
# in the tray, and the web engine's processes left in the tray.
#
# Usage: scripts/bench-launch.sh (also: scripts/bench.sh launch)
#   TOCKLY_BENCH_RUNS          launches of each program (6)
#   TOCKLY_BENCH_IDLE_SECONDS  length of each idle CPU measurement (60); the clock's lag is
#                              watched over the same time
#   TOCKLY_BENCH_POPUPS        alarms due one after the other, shown and in the tray (5)
#   TOCKLY_BENCH_FIRST_STARTS  starts for the first popup, shown and in the tray (5)
#   TOCKLY_BENCH_PART=popups   only the popups and the first sounds, not the launch, memory and idle figures
#   TOCKLY_BENCH_PART=idle     only the idle CPU figures (and the clock's lag), to compare two builds quickly
#   TOCKLY_BENCH_SETTLE        seconds between the window and the memory figure (3)
#   TOCKLY_BENCH_IDLE_SETTLE   seconds between the window and the idle CPU measurement (20):
#                              the web panels load after the window shows, which is not idling
#   TOCKLY_BENCH_DISPLAY       the Xvfb display number (94)
#   TOCKLY_BENCH_BUILD         the Release build folder (build-bench-launch)
#   TOCKLY_BENCH_NO_BUILD=1    measure what is built there without building
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${TOCKLY_BENCH_RUNS:-6}
idle_seconds=${TOCKLY_BENCH_IDLE_SECONDS:-60}
popups=${TOCKLY_BENCH_POPUPS:-5}
first_starts=${TOCKLY_BENCH_FIRST_STARTS:-5}
part=${TOCKLY_BENCH_PART:-all}
settle=${TOCKLY_BENCH_SETTLE:-3}
idle_settle=${TOCKLY_BENCH_IDLE_SETTLE:-20}
display=":${TOCKLY_BENCH_DISPLAY:-94}"
build=${TOCKLY_BENCH_BUILD:-build-bench-launch}

if [ "${TOCKLY_BENCH_NO_BUILD:-0}" != 1 ]; then
    source scripts/setup.sh
    tockly_install_packages
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOCKLY_TESTS=OFF -DTOCKLY_BENCH=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" --target Zentick tockly stage_resources bench_bare_window bench_close_window bench_first_sound \
        bench_window_watch >/dev/null
fi
stage=$build/Tockly2011
bare=$build/bench/bench_bare_window
close_window=$build/bench/bench_close_window
first_sound=$build/bench/bench_first_sound
window_watch=$build/bench/bench_window_watch
for program in "$stage/Zentick" "$stage/tockly" "$bare" "$close_window" "$first_sound" "$window_watch"; do
    [ -x "$program" ] || { echo "bench-launch: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d /tmp/tockly-launch.XXXXXX)
xvfb_pid=
tray_pid=
program_pid=
watch_pid=
cleanup() {
    # Only what this script started, by its process id.
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null || true
    [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program's copies run under a name of their own: its end sequence ends
# every process of its executable's name, and other runs of Zentick on the
# machine (tests, other benchmarks) must neither end these nor be ended by them.
zentick=Zentick-$$
# The program folders copied for each run: 5 active tasks, and 1,000. One task
# of each kind that never ends the session is made by `tockly add`; sqlite3
# copies them, each copy under its own title and on its own day.
add_tasks() {
    local folder=$1 count=$2
    cp -a "$stage/." "$folder/"
    mv "$folder/Zentick" "$folder/$zentick"
    printf '#!/bin/sh\nexit 0\n' >"$folder/Config/down.bat"
    # The close button sends the window to the tray instead of ending the program.
    printf '[System]\r\nClosetype=1\r\n' >"$folder/Config/MainConfig.ini"
    local tomorrow
    tomorrow=$(date -d '+1 days' +%F)
    # A one-time task's time of day must be later than now's, whatever its date.
    "$stage/tockly" add --folder "$folder" --kind 日程 --title 周会 --date "$tomorrow" --time 09:30:00 \
        --repeat weekly --memo "带上周报" >/dev/null
    "$stage/tockly" add --folder "$folder" --kind 闹钟 --title 起床 --date "$tomorrow" --time 07:00:00 \
        --repeat daily --memo "早起" >/dev/null
    "$stage/tockly" add --folder "$folder" --kind 计时 --title 考试 --date "$tomorrow" --time 23:59:00 >/dev/null
    sqlite3 "$folder/LData/QXData.mdb" "
        WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < $count)
        INSERT INTO Task (tasktype, taskname, taskmemo, taskdate, tasktime, tasktimetype, xhtype, tasktemptime, Exetype)
        SELECT tasktype, taskname || i, taskmemo, date(taskdate, '+' || (i % 300) || ' days'),
               date(taskdate, '+' || (i % 300) || ' days') || substr(tasktime, 11), tasktimetype, xhtype,
               tasktemptime, Exetype
        FROM n JOIN Task ON Task.id = 1 + i % 3;"
}
mkdir "$work/five" "$work/thousand"
add_tasks "$work/five" 5
add_tasks "$work/thousand" 1000

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for ((wait = 0; wait < 100; wait++)); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.05
done
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray_pid=$!
sleep 1

# A fresh home for every start; no session bus, as the same for both programs.
fresh_home() {
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/run"
    chmod 700 "$home/run"
    echo "$home"
}

# Starts program $1 from folder $2 and waits for a visible window named $3;
# further arguments go to the program. Leaves the seconds from the start in
# launch_seconds, the process id in program_pid.
launch_seconds=
launch() {
    local executable=$1 folder=$2 title=$3 home start end
    shift 3
    home=$(fresh_home)
    start=$(date +%s%N)
    (cd "$folder" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/nobus" \
        "$executable" "$@") >"$work/output.txt" 2>&1 &
    program_pid=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        if [ $((($(date +%s%N) - start) / 1000000000)) -ge 30 ]; then
            echo "bench-launch: no window '$title' after 30 s" >&2
            exit 1
        fi
        sleep 0.01
    done
    end=$(date +%s%N)
    launch_seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
}

# Ends the program and waits for its whole process tree (the web engine's
# helpers end after it), so that none of it runs into the next measurement.
stop_program() {
    local tree
    tree=$(tree_pids "$program_pid")
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    local pid alive
    for ((wait = 0; wait < 100; wait++)); do
        alive=
        for pid in $tree; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ -n "$alive" ] || break
        sleep 0.05
    done
    program_pid=
}

tree_pids() {
    local pid=$1 child
    echo "$pid"
    for child in $(ps -o pid= --ppid "$pid"); do
        tree_pids "$child"
    done
}

# "RSS PSS" in MiB over the process tree.
memory() {
    local pid
    for pid in $(tree_pids "$1"); do
        cat "/proc/$pid/smaps_rollup" 2>/dev/null || true
    done | awk '$1 == "Rss:" { rss += $2 } $1 == "Pss:" { pss += $2 } END { printf "%.1f %.1f", rss / 1024, pss / 1024 }'
}

# The kind of a process of the tree: the program itself ("browser", where the
# web engine's browser side runs) or the engine's helper type.
process_kind() {
    local kind
    kind=$(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -o -- '--type=[a-z-]*' | head -n1 || true)
    echo "${kind#--type=}"
}

# PSS and USS (private pages, which no other copy of the engine on the machine
# shares, so they do not move with what else runs) in MiB of each kind of
# process of the tree, the kinds in the order of memory_kinds, PSS first.
memory_kinds=(browser zygote renderer utility gpu-process)
memory_by_kind() {
    local pid kind
    for pid in $(tree_pids "$1"); do
        kind=$(process_kind "$pid")
        awk -v kind="${kind:-browser}" '$1 == "Pss:" { pss += $2 }
            $1 ~ /^Private_(Clean|Dirty):$/ { uss += $2 } END { print kind, pss, uss }' "/proc/$pid/smaps_rollup" 2>/dev/null || true
    done | awk -v order="${memory_kinds[*]}" '{ pss[$1] += $2; uss[$1] += $3 }
        END { n = split(order, kinds, " "); for (i = 1; i <= n; i++) printf "%.1f ", pss[kinds[i]] / 1024;
              for (i = 1; i <= n; i++) printf "%.1f ", uss[kinds[i]] / 1024 }'
}

# The web engine's helper processes in the tree, by type: "renderer 1 zygote 2".
engine_processes() {
    local pid
    for pid in $(tree_pids "$1"); do
        cat "/proc/$pid/cmdline" 2>/dev/null | tr '\0' ' ' | grep -o -- '--type=[a-z-]*' || true
    done | sort | uniq -c | awk '{ sub("--type=", "", $2); printf "%s%s %s", sep, $2, $1; sep = ", " } END { if (NR == 0) printf "none" }'
}

# User and system clock ticks over the process tree, every thread counted.
cpu_ticks() {
    local pid
    for pid in $(tree_pids "$1"); do
        sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null || true
    done | awk '{ ticks += $12 + $13 } END { print ticks + 0 }'
}

# Nanoseconds on a CPU over the process tree, every thread counted: the
# scheduler's own account, finer than the clock ticks of /proc/PID/stat.
cpu_nanoseconds() {
    local pid
    for pid in $(tree_pids "$1"); do
        cat /proc/"$pid"/task/*/schedstat 2>/dev/null || true
    done | awk '{ ns += $1 } END { printf "%.0f", ns }'
}

# Percent of one core the process tree used over the idle period, which is cut
# into `idle_slices` slices: the median of the slices by the scheduler's
# account, and in brackets the whole period by /proc/PID/stat. A file named
# in $2 gets the tree's "RSS PSS" at the end of each slice.
idle_slices=5
idle_cpu() {
    local ticks_before ticks_after ns_before ns_after slice slices
    slice=$(awk -v s="$idle_seconds" -v n="$idle_slices" 'BEGIN { printf "%.2f", s / n }')
    slices=$(mktemp "$work/slices.XXXXXX")
    ticks_before=$(cpu_ticks "$1")
    for ((i = 0; i < idle_slices; i++)); do
        ns_before=$(cpu_nanoseconds "$1")
        sleep "$slice"
        ns_after=$(cpu_nanoseconds "$1")
        awk -v ns=$((ns_after - ns_before)) -v s="$slice" 'BEGIN { printf "%.5f\n", 100 * ns / 1e9 / s }' >>"$slices"
        [ -z "${2:-}" ] || { memory "$1"; echo; } >>"$2"
    done
    ticks_after=$(cpu_ticks "$1")
    printf '%.4f [%.3f]' "$(median <"$slices")" \
        "$(awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" \
            'BEGIN { printf "%.3f", 100 * ticks / hz / s }')"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
column_median() {
    awk -v c="$2" '{ print $c }' "$1" | median
}

# One start of a program: "launch RSS PSS RSS-at-window PSS-at-window" appended to file $4,
# and the memory by kind of process after the pause to $4.kinds.
measure() {
    local executable=$1 template=$2 title=$3 out=$4
    rm -rf "$work/run"
    cp -a "$template" "$work/run"
    launch "$executable" "$work/run" "$title"
    # At the window, and after the pause: the web panels load in between.
    local at_window
    at_window=$(memory "$program_pid")
    sleep "$settle"
    echo "$launch_seconds $(memory "$program_pid") $at_window" >>"$out"
    memory_by_kind "$program_pid" >>"$out.kinds"
    echo >>"$out.kinds"
    stop_program
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
mkdir "$work/bare"
cp "$bare" "$work/bare/"
launches() {
for ((run = 1; run <= runs; run++)); do
    measure "$work/bare/$(basename "$bare")" "$work/bare" '^BareWindow$' "$work/bare.txt"
    measure "$work/run/$zentick" "$work/five" '^Tockly2011$' "$work/five.txt"
    measure "$work/run/$zentick" "$work/thousand" '^Tockly2011$' "$work/thousand.txt"
    echo "run $run: bare $(tail -n1 "$work/bare.txt"), Zentick $(tail -n1 "$work/five.txt")," \
        "1,000 tasks $(tail -n1 "$work/thousand.txt")"
done
bare_launch=$(column_median "$work/bare.txt" 1)
bare_rss=$(column_median "$work/bare.txt" 2)
bare_pss=$(column_median "$work/bare.txt" 3)
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

idle_figures() {

# Idle CPU: the bare window, then Zentick shown and, after its close button,
# in the tray (its balloon gone first).
rm -rf "$work/run"
cp -a "$work/bare" "$work/run"
launch "$work/run/$(basename "$bare")" "$work/run" '^BareWindow$'
sleep "$idle_settle"
bare_idle=$(idle_cpu "$program_pid")
stop_program
# The same window with a clock label updated once a second, as Zentick's status bar is.
rm -rf "$work/run"
cp -a "$work/bare" "$work/run"
launch "$work/run/$(basename "$bare")" "$work/run" '^BareWindow$' --clock
sleep "$idle_settle"
clock_idle=$(idle_cpu "$program_pid")
stop_program
rm -rf "$work/run"
cp -a "$work/five" "$work/run"
launch "$work/run/$zentick" "$work/run" '^Tockly2011$'
sleep "$idle_settle"
# The status bar's bottom 30 pixels: when in each second the clock is drawn.
"$window_watch" lag Tockly2011 "$idle_seconds" 30 >"$work/lag.txt" &
watch_pid=$!
shown_idle=$(idle_cpu "$program_pid")
wait "$watch_pid" || true
watch_pid=
"$close_window" "$(xdotool search --onlyvisible --name '^Tockly2011$' | head -n1)"
# The note closed as its "关闭显示" closes it: then no page is left.
for window in $(xdotool search --onlyvisible --name '^今日桌面$'); do
    "$close_window" "$window"
done
sleep 12
for title in Tockly2011 今日桌面; do
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
        echo "bench-launch: the close button left $title on the screen:" \
            "$(xdotool search --onlyvisible --name "^$title\$" | xargs)" >&2
        exit 1
    fi
done
kill -0 "$program_pid" || { echo "bench-launch: Zentick ended in the tray:" >&2; cat "$work/output.txt" >&2; exit 1; }
tray_idle=$(idle_cpu "$program_pid" "$work/tray-memory.txt")
tray_rss="$(column_median "$work/tray-memory.txt" 1) $(column_median "$work/tray-memory.txt" 2)"
tray_engine=$(engine_processes "$program_pid")
tray_kinds=$(memory_by_kind "$program_pid")
stop_program
}
[ "$part" != all ] || launches
[ "$part" = popups ] || idle_figures

# The popup's delay: alarms due one after the other, every 4 s from `lead`
# seconds after the start, the window shown or sent to the tray first. Each
# delay is from the start of the due second to the popup's window mapped, and
# to its first paint. Appends "mapped-ms painted-ms" lines to file $2, the
# run's first popup left out if $4 is "later", only it kept if "first", all
# kept if "all"; $3 alarms (TOCKLY_BENCH_POPUPS), $6 seconds apart (4).
popup_delays() {
    local mode=$1 out=$2 popups=${3:-$popups} which=${4:-later} lead=${5:-16} spacing=${6:-4} start i due
    rm -rf "$work/run"
    cp -a "$work/five" "$work/run"
    start=$(($(date +%s) + lead))
    # The dues fall on one day: a run that would cross midnight waits for it.
    [ "$(date -d "@$start" +%F)" = "$(date -d "@$((start + popups * spacing))" +%F)" ] || sleep $((popups * spacing + 1))
    start=$(($(date +%s) + lead))
    : >"$work/dues.txt"
    for ((i = 0; i < popups; i++)); do
        due=$((start + i * spacing))
        "$stage/tockly" add --folder "$work/run" --kind 闹钟 --title "响$i" --date "$(date -d "@$due" +%F)" \
            --time "$(date -d "@$due" +%T)" >/dev/null
        echo "$due" >>"$work/dues.txt"
    done
    "$window_watch" mapped 'Tockly2011提醒你' "$popups" $((lead + popups * spacing + 10)) >"$work/mapped.txt" &
    watch_pid=$!
    launch "$work/run/$zentick" "$work/run" '^Tockly2011$'
    if [ "$mode" = tray ]; then
        sleep 3
        "$close_window" "$(xdotool search --onlyvisible --name '^Tockly2011$' | head -n1)"
    fi
    wait "$watch_pid" || echo "bench-launch: fewer than $popups popups $mode" >&2
    watch_pid=
    stop_program
    paste -d' ' "$work/dues.txt" "$work/mapped.txt" |
        awk -v which="$which" 'NF == 3 && (which == "all" || (which == "first") == (NR == 1)) {
            printf "%.1f %.1f\n", ($2 - $1 * 1e9) / 1e6, ($3 - $1 * 1e9) / 1e6 }' >>"$out"
}
if [ "$part" != idle ]; then
popup_delays shown "$work/popup-shown.txt"
popup_delays tray "$work/popup-tray.txt"
# The first popup of a run, 20 s after a fresh start: the program has settled
# (its web panels loaded, the window idle) and nothing has been shown before.
for ((start_number = 1; start_number <= first_starts; start_number++)); do
    popup_delays shown "$work/first-shown.txt" 1 first 20
    popup_delays tray "$work/first-tray.txt" 1 first 20
    echo "first popup, start $start_number: shown $(tail -n1 "$work/first-shown.txt")," \
        "in the tray $(tail -n1 "$work/first-tray.txt") (mapped painted, ms); load $(cut -d' ' -f1 /proc/loadavg)"
done
# Twenty reminders due in the same second, the window shown: every one shows.
popup_delays shown "$work/twenty.txt" 20 all 16 0
fi

print_launch_and_idle() {
echo
printf '%-24s %10s %9s %9s %22s\n' "" "launch s" "RSS MiB" "PSS MiB" "idle CPU % [stat]"
printf '%-24s %10s %9s %9s %22s\n' "bare Qt window" "$bare_launch" "$bare_rss" "$bare_pss" "$bare_idle"
printf '%-24s %10s %9s %9s %22s\n' "bare window, ticking" "" "" "" "$clock_idle"
printf '%-24s %10s %9s %9s %22s\n' "Zentick, 5 tasks" "$(column_median "$work/five.txt" 1)" \
    "$(column_median "$work/five.txt" 2)" "$(column_median "$work/five.txt" 3)" "$shown_idle shown"
printf '%-24s %10s %9s %9s %22s\n' "Zentick in the tray" "" ${tray_rss} "$tray_idle hidden"
printf '%-24s %10s %9s %9s\n' "Zentick, 1,000 tasks" "$(column_median "$work/thousand.txt" 1)" \
    "$(column_median "$work/thousand.txt" 2)" "$(column_median "$work/thousand.txt" 3)"
printf '%-24s %10s %9s %9s\n' "Zentick at its window" "" "$(column_median "$work/five.txt" 4)" \
    "$(column_median "$work/five.txt" 5)"
echo
# Resident memory against the bare window is taken at the window: the web
# panels, made after it, have a budget of their own (0.2 GB).
echo "ratios to the bare window (goal): launch $(ratio "$(column_median "$work/five.txt" 1)" "$bare_launch") (1.5)," \
    "launch with 1,000 tasks $(ratio "$(column_median "$work/thousand.txt" 1)" "$bare_launch") (2)," \
    "RSS at the window, before the web engine loads $(ratio "$(column_median "$work/five.txt" 4)" "$bare_rss") (1.5)"
echo "with the web panels: RSS $(ratio "$(column_median "$work/five.txt" 2)" "$bare_rss") times the bare window's;" \
    "the process tree $(column_median "$work/five.txt" 3) MiB PSS (150), of which the web panels" \
    "$(awk -v a="$(column_median "$work/five.txt" 3)" -v b="$(column_median "$work/five.txt" 5)" \
    'BEGIN { printf "%.0f", a - b }') MiB"
echo "in the tray with the note closed: RSS PSS $tray_rss MiB; web engine processes left: $tray_engine (goal: no renderer)"
# PSS moves with whatever else on the machine maps the same libraries (other
# copies of the web engine); the private pages do not.
kinds=${#memory_kinds[@]}
echo "memory by kind of process, MiB PSS / USS (private): with the panels loaded (median) and in the tray"
for ((k = 0; k < kinds; k++)); do
    printf '  %-12s %7s / %7s   %7s / %7s\n' "${memory_kinds[k]}" "$(column_median "$work/five.txt.kinds" $((k + 1)))" \
        "$(column_median "$work/five.txt.kinds" $((k + 1 + kinds)))" "$(cut -d' ' -f$((k + 1)) <<<"$tray_kinds")" \
        "$(cut -d' ' -f$((k + 1 + kinds)) <<<"$tray_kinds")"
done
echo "  the tree's USS with the panels loaded, median: $(awk -v n="$kinds" \
    '{ t = 0; for (i = n + 1; i <= 2 * n; i++) t += $i; print t }' "$work/five.txt.kinds" | median) MiB"
}
[ "$part" != all ] || print_launch_and_idle
if [ "$part" != idle ]; then
echo "first popup of a start, from its due second, median of $first_starts starts, ms (goal 20 mapped):" \
    "shown: mapped $(column_median "$work/first-shown.txt" 1), painted $(column_median "$work/first-shown.txt" 2);" \
    "in the tray: mapped $(column_median "$work/first-tray.txt" 1), painted $(column_median "$work/first-tray.txt" 2)"
echo "later popups of a run from their due second, median ms (goal 100): shown: mapped $(column_median "$work/popup-shown.txt" 1)," \
    "painted $(column_median "$work/popup-shown.txt" 2); in the tray: mapped $(column_median "$work/popup-tray.txt" 1)," \
    "painted $(column_median "$work/popup-tray.txt" 2); $(wc -l <"$work/popup-shown.txt") and" \
    "$(wc -l <"$work/popup-tray.txt") popups"
echo "twenty reminders of one second, shown: $(wc -l <"$work/twenty.txt") mapped, the first" \
    "$(sort -n "$work/twenty.txt" | head -n1 | cut -d' ' -f1) ms and the last $(sort -n "$work/twenty.txt" | tail -n1 | cut -d' ' -f1)" \
    "ms after their second"
fi
if [ "$part" != popups ]; then
echo "status bar clock drawn after each second, median ms (goal 50): $(median <"$work/lag.txt")" \
    "over $(wc -l <"$work/lag.txt") seconds"
echo "idle CPU % of a core, median of $idle_slices slices of $idle_seconds s by the scheduler's account [whole period by" \
    "/proc/PID/stat]: shown $shown_idle, $(ratio "${shown_idle%% *}" "${clock_idle%% *}") times (goal 1.5) the" \
    "$clock_idle of the bare window whose label shows the time each second; in the tray $tray_idle (goal 0.02)"
fi
if [ "$part" != idle ]; then
# The first sound of a run: with a fresh home GStreamer first builds its
# plugin registry in XDG_CACHE_HOME; the next run finds it there.
# The player loads its sound module from its own folder, as the program does:
# it runs from a copy of the program folder.
home=$(fresh_home)
sound=$stage/Music/defult.wav
cp "$first_sound" "$work/five/"
# The hourly chime's and a reminder's first sound is opened two seconds ahead ("prepared").
for start in "fresh home" "next start" "next start, prepared"; do
    prepared=()
    [ "${start#*, }" != prepared ] || prepared=(--prepared)
    echo "$start: $(env HOME="$home" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" \
        "$work/five/$(basename "$first_sound")" "$sound" "$(soxi -D "$sound")" "${prepared[@]}" 2>&1 | tail -n1)"
done
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
