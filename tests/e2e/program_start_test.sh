#!/usr/bin/env bash
# The built program in a temporary program folder under Xvfb, used as a person would with xdotool:
# it opens its window on the first game, closes on Esc with its settings written, keeps its
# installation identifier, registers the game file type, and with no usable game says so and ends.
# usage: program_start_test.sh PROGRAM_DIR
set -euo pipefail
program_dir=$1
work=$(mktemp -d)
source "$(dirname "$0")/x_session.sh"
start_x

# Esc in the window until the program ends: the first ones may come while it is still opening.
close_with_escape() {  # window
  for _ in $(seq 40); do
    xdotool key --window "$1" Escape 2>/dev/null || true
    wait_for 1 program_ended && return 0
  done
  fail "the program did not end on Esc"
}

make_program_folder "$work/full" "$program_dir" yes
(cd "$work" && "$work/full/zunta" >"$work/full.out" 2>&1) &
pid=$!
window=$(main_window) || fail "no main window"
name=$(xdotool getwindowname "$window")
[[ $name == "2008 Quarn ZUNTA — (Зунта)" ]] || fail "window named '$name'"
import -window root "$work/full.png"
close_with_escape "$window"
wait "$pid" || fail "exit code $? with games"
pid=
ini="$work/full/ZUNTA.ini"
grep -qE $'^Application=[0-9A-F]{32}\r$' "$ini" || fail "no installation identifier"
grep -qE $'^Left=[0-9]+\r$' "$ini" && grep -qE $'^Top=[0-9]+\r$' "$ini" || fail "no window position"
[[ $(grep -cE $'^(Sound[A-Za-z]+|LoadAsStart|ShowUsers|UseNetPath)=[01]\r$' "$ini") -eq 16 ]] ||
  fail "not the sixteen switches"
[[ -f "$work/full/vusers.ctr" && -f "$work/full/vgames.ctr" ]] || fail "stores not created"
grep -q '\*\.vlk' "$XDG_DATA_HOME/mime/packages/"*.xml || fail "game file type not registered"

# The identifier is made once, and the window comes back where it was.
first_id=$(grep '^Application=' "$ini")
sed -i -e $'s/^Left=.*/Left=1500\r/' -e $'s/^Top=.*/Top=750\r/' "$ini"
(cd "$work" && "$work/full/zunta" >/dev/null 2>&1) &
pid=$!
window=$(main_window) || fail "no main window on the second start"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X -eq 100 && $Y -eq 50 ]] || fail "window at $X,$Y, not at the saved 100,50"
close_with_escape "$window"
pid=
[[ $(grep '^Application=' "$ini") == "$first_id" ]] || fail "identifier changed"

# With no usable game: the message, and the end after Enter.
make_program_folder "$work/empty" "$program_dir" no
("$work/empty/zunta" >"$work/empty.out" 2>&1) &
pid=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name "2008 Quarn ZUNTA" | head -n 1) ||
  fail "no message without games"
import -window root "$work/empty.png"
for _ in $(seq 20); do
  xdotool windowfocus "$box" 2>/dev/null; xdotool key --window "$box" Return 2>/dev/null || true
  wait_for 1 program_ended && break
done
program_ended || fail "the program did not end after Enter"
wait "$pid" || fail "exit code without games"
pid=
grep -qE $'^Application=[0-9A-F]{32}\r$' "$work/empty/ZUNTA.ini" || fail "no identifier without games"
echo "program start: 3 runs passed"
