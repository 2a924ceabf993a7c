#!/usr/bin/env bash
# The built program in a temporary program folder under Xvfb, answered as a person would with
# xdotool: it finds the shipped games, reports them, writes its settings and registers the game
# file type; with no usable game it says so and ends.
# usage: program_start_test.sh PROGRAM_DIR
set -euo pipefail
program_dir=$1
work=$(mktemp -d)
xvfb_pid=
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display number of our own, so that parallel runs do not meet.
display=$(( 100 + ($$ % 800) ))
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

# The program runs in the X server above, whatever the caller's environment chose.
unset QT_QPA_PLATFORM
export XDG_DATA_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

make_program_folder() {  # folder, with-games
  mkdir -p "$1"
  cp "$program_dir/zunta" "$program_dir/zunta.png" "$1/"
  cp -r "$program_dir/Sounds" "$1/"
  if [[ $2 == yes ]]; then cp -r "$program_dir/Data" "$1/"; else mkdir -p "$1/Data/001-empty"; fi
}

# Waits for a window with this name, presses Enter in it, and waits for the program to end.
answer_window() {  # pid, window name, screenshot file
  local id
  id=$(timeout 20 xdotool search --sync --name "$2" | head -n 1) || fail "no window named '$2'"
  sleep 0.3
  import -window root "$3" 2>/dev/null || true
  xdotool windowfocus --sync "$id" key Return
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  fail "the program did not end after Enter"
}

# With the shipped games.
make_program_folder "$work/full" yes
(cd "$work" && "$work/full/zunta" >"$work/full.out" 2>"$work/full.err") &
pid=$!
answer_window "$pid" "2008 Quarn ZUNTA" "$work/full.png"
wait "$pid" || fail "exit code $? with games"
games=$(find "$program_dir/Data" -name index.vlk | wc -l)
[[ $(wc -l <"$work/full.out") -eq $games ]] || fail "reported $(wc -l <"$work/full.out") of $games games"
grep -q $'^1\tГеометрия' "$work/full.out" || fail "first game is not the geometry game"
grep -qE $'^Application=[0-9A-F]{32}\r$' "$work/full/ZUNTA.ini" || fail "no installation identifier"
[[ -f "$work/full/vusers.ctr" && -f "$work/full/vgames.ctr" ]] || fail "stores not created"
grep -q '\*\.vlk' "$XDG_DATA_HOME/mime/packages/"*.xml || fail "game file type not registered"

# The identifier is made once: a second start keeps it.
first_id=$(grep '^Application=' "$work/full/ZUNTA.ini")
(cd "$work" && "$work/full/zunta" >/dev/null 2>&1) &
pid=$!
answer_window "$pid" "2008 Quarn ZUNTA" "$work/full2.png"
wait "$pid" || fail "exit code on the second start"
[[ $(grep '^Application=' "$work/full/ZUNTA.ini") == "$first_id" ]] || fail "identifier changed"

# With no usable game.
make_program_folder "$work/empty" no
("$work/empty/zunta" >"$work/empty.out" 2>&1) &
pid=$!
answer_window "$pid" "2008 Quarn ZUNTA" "$work/empty.png"
wait "$pid" || fail "exit code without games"
! grep -q $'\t' "$work/empty.out" || fail "games reported from an empty library"
grep -qE $'^Application=[0-9A-F]{32}\r$' "$work/empty/ZUNTA.ini" || fail "no identifier without games"
echo "program start: 3 runs passed"
