#!/usr/bin/env bash
# Measures the program as a user meets it, under an X server of its own, and prints the figures:
# - start-up: the time from the fork to the main window mapped (and first drawn into), with a
#   library of 999 games of 50 definitions, beside an empty Qt window of the same size started
#   the same way, alternating, N times each, and beside that window with one line of text (what
#   setting up the fonts costs any window with words);
# - CPU of the idle program (the pointer off the window) and during a play with the time bar
#   running, from utime + stime of /proc/PID/stat;
# - peak memory (VmHWM) of the program beside the empty window's and the one-line window's.
# The one-line window is the yardstick of the goals: any window with words pays for the fonts.
# It only measures and prints: nothing here passes or fails on a figure.
#
# usage: startup_bench.sh [BUILD_DIR]
# environment: ZUNTA_BENCH_STARTS (20) starts of each program, ZUNTA_BENCH_CPU_SECONDS (10) for
# each CPU figure, ZUNTA_BENCH_GAMES (999) and ZUNTA_BENCH_DEFINITIONS (50) for the library.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
starts=${ZUNTA_BENCH_STARTS:-20}
cpu_seconds=${ZUNTA_BENCH_CPU_SECONDS:-10}
games=${ZUNTA_BENCH_GAMES:-999}
definitions=${ZUNTA_BENCH_DEFINITIONS:-50}
timer=$build/tests/bench/zunta_map_timer
empty=$build/tests/bench/zunta_empty_window
text=$build/tests/bench/zunta_text_window
# The caption goes on with the pseudonym; a message box of the program would carry the title alone.
title="2008 Quarn ZUNTA —"
for f in "$build/zunta" "$build/zunta-tool" "$timer" "$empty" "$text"; do
  [[ -x $f ]] || { echo "startup_bench: $f is missing; build first (make build)" >&2; exit 1; }
done

bench_name=startup_bench
# shellcheck source=tests/bench/bench_session.sh
source "$(dirname "$0")/bench_session.sh"
held_pid=
end_held() {
  [[ -n $held_pid ]] && kill "$held_pid" 2>/dev/null || true
}
cleanup_hooks+=(end_held)

# One start of a command; appends "mapped drawn" in ms to FILE.
time_start() {  # file, window name, command...
  local file=$1 name=$2 line
  shift 2
  line=$("$timer" --name "$name" -- "$@" 2>>"$work/programs.log") ||
    bench_fail "no window from $*; its output ends with
$(tail -n 20 "$work/programs.log")"
  local mapped=${line#mapped_ms=} drawn=${line#*drawn_ms=}
  echo "${mapped%% *} ${drawn%% *}" >>"$file"
}

cpu_ticks() {  # pid: utime + stime of all its threads, in clock ticks
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  # After the command's name: state is field 3 of the whole line, utime 14 and stime 15.
  awk '{ print $12 + $13 }' <<<"$stat"
}
peak_kb() {  # pid
  awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}
# Per cent of one core that PID used over the next cpu_seconds.
cpu_percent() {  # pid
  local hz t0 t1 c0 c1
  hz=$(getconf CLK_TCK)
  c0=$(cpu_ticks "$1"); t0=$(date +%s.%N)
  sleep "$cpu_seconds"
  c1=$(cpu_ticks "$1"); t1=$(date +%s.%N)
  awk -v c="$(( c1 - c0 ))" -v hz="$hz" -v t="$t0" -v u="$t1" 'BEGIN { printf "%.2f", 100 * c / hz / (u - t) }'
}

# Starts a command under the timer and keeps it running: sets held_pid (the timer), held_program
# (the command's pid) and held_window.
hold_start() {  # window name, command...
  local name=$1
  shift
  coproc HELD { "$timer" --hold --name "$name" -- "$@" 2>>"$work/programs.log"; }
  held_pid=$HELD_PID
  local line
  read -r -t 60 line <&"${HELD[0]}" || bench_fail "no window from $*"
  held_program=${line#*pid=}; held_program=${held_program%% *}
  held_window=${line#*window=}
}
hold_end() {
  local input=${HELD[1]}
  exec {input}>&-
  wait "$held_pid" 2>/dev/null || true
  held_pid=
}

# The lamp of the first try is lit once a play has begun.
play_running() {  # window id
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local colour g
  colour=$(import -window root -crop "1x1+$(( X + 36 ))+$(( Y + 525 ))" -depth 8 txt:- 2>/dev/null | tail -n 1)
  g=$(sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\2/' <<<"$colour")
  [[ $g =~ ^[0-9]+$ && $g -gt 200 ]]
}

start_x
echo "startup_bench: making $games games of $definitions definitions..."
make_program_folder
cd "$work"
# The pointer rests off the window, which the screen centres.
xdotool mousemove 0 0

# The first start of each writes what the later ones find: the settings, the stores, the file
# type, the font caches. It is not counted.
time_start "$work/warmup" "$title" "$work/program/zunta"
time_start "$work/warmup" "Empty window" "$empty"
time_start "$work/warmup" "Text window" "$text"
for _ in $(seq "$starts"); do
  time_start "$work/zunta.times" "$title" "$work/program/zunta"
  time_start "$work/empty.times" "Empty window" "$empty"
  time_start "$work/text.times" "Text window" "$text"
done

echo
echo "start-up, $starts starts of each, alternating (ms from the fork)"
printf '  %-34s %8s %8s %8s\n' "" min median max
printf '  %-34s %s\n' "zunta: main window mapped" "$(cut -d' ' -f1 "$work/zunta.times" | summary)"
printf '  %-34s %s\n' "empty window: mapped" "$(cut -d' ' -f1 "$work/empty.times" | summary)"
printf '  %-34s %s\n' "zunta: main window first drawn" "$(cut -d' ' -f2 "$work/zunta.times" | grep -v none | summary)"
printf '  %-34s %s\n' "empty window: first drawn" "$(cut -d' ' -f2 "$work/empty.times" | grep -v none | summary)"
printf '  %-34s %s\n' "one line of text: mapped" "$(cut -d' ' -f1 "$work/text.times" | summary)"
printf '  zunta: first start, mapped at %.1f ms (it writes the settings, the stores and the file type;\n  not counted above)\n' \
  "$(head -n 1 "$work/warmup" | cut -d' ' -f1)"
zunta_mapped=$(cut -d' ' -f1 "$work/zunta.times" | median)
empty_mapped=$(cut -d' ' -f1 "$work/empty.times" | median)
zunta_drawn=$(cut -d' ' -f2 "$work/zunta.times" | grep -v none | median)
empty_drawn=$(cut -d' ' -f2 "$work/empty.times" | grep -v none | median)
text_mapped=$(cut -d' ' -f1 "$work/text.times" | median)
awk -v a="$zunta_mapped" -v b="$empty_mapped" -v c="$zunta_drawn" -v d="$empty_drawn" -v t="$text_mapped" 'BEGIN {
  printf "  zunta over the one line of text, mapped: %.2f   (goal: at most 1.2)\n", a / t
  printf "  zunta over the empty window, mapped: %.2f   first drawn: %.2f\n", a / b, c / d
  printf "  one line of text over the empty window, mapped: %.2f\n", t / b }'

echo
echo "CPU over $cpu_seconds s, per cent of one core"
hold_start "Empty window" "$empty"
sleep 2
printf '  %-34s %6s %%\n' "empty window, idle" "$(cpu_percent "$held_program")"
empty_peak=$(peak_kb "$held_program")
hold_end
hold_start "Text window" "$text"
sleep 2
text_peak=$(peak_kb "$held_program")
hold_end

hold_start "$title" "$work/program/zunta"
zunta_window=$held_window
# The window's opening (its cue and its timer) is over well before this.
sleep 5
printf '  %-34s %6s %%   (goal: under 0.5 %%)\n' "zunta, idle" "$(cpu_percent "$held_program")"
started=no
for _ in $(seq 10); do
  xdotool key --window "$zunta_window" F5 2>/dev/null
  sleep 1
  if play_running "$zunta_window"; then started=yes; break; fi
done
if [[ $started == yes ]]; then
  printf '  %-34s %6s %%   (goal: under 3 %%)\n' "zunta, playing (time bar running)" "$(cpu_percent "$held_program")"
else
  echo "  zunta, playing: F5 started no play; not measured"
fi
zunta_peak=$(peak_kb "$held_program")
hold_end

echo
echo "peak memory (VmHWM)"
awk -v z="$zunta_peak" -v e="$empty_peak" -v t="$text_peak" 'BEGIN {
  printf "  %-34s %8.1f MB\n  %-34s %8.1f MB\n  %-34s %8.1f MB\n",
         "zunta, after idle and play", z / 1024, "empty window", e / 1024, "one line of text", t / 1024
  printf "  zunta over the one line of text: %.2f   (goal: at most 1.25)\n", z / t
  printf "  zunta over the empty window: %.2f; one line of text over the empty window: %.2f\n", z / e, t / e }'
