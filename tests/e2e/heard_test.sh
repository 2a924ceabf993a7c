#!/usr/bin/env bash
# The real program as the Orca screen reader speaks it, driven by keys alone through the X server:
# what a blind pupil hears when the window opens and when Tab reaches a part tile.
# usage: heard_test.sh PROGRAM_DIR ZUNTA_TOOL   (run it inside speech_session.sh)
set -euo pipefail
program_dir=$1
tool=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/speech_helpers.sh"

work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- everything the reader said:" >&2
  cat "$ZUNTA_SPOKEN" >&2
  exit 1
}

mkdir -p "$work/program/Data/001-two" "$work/program/Sounds"
cp "$program_dir/zunta" "$work/program/"
cat >"$work/two.txt" <<'GAME'
ID = 0A110A110A110A110A110A110A110A12
Subtitle = Две части
Question = Соберите определение
Time = 5

Альфа
Бета
GAME
"$tool" game pack "$work/two.txt" "$work/program/Data/001-two/index.vlk" >/dev/null 2>&1 ||
  fail "the test game does not pack"
# Without the opening cue the window takes keys (Esc among them) a quarter of a second after it
# opens, not after the cue's three seconds.
printf '[Sounds]\r\nSoundStart=0\r\n' >"$work/program/ZUNTA.ini"

from=$(spoken_mark)
(cd "$work/program" && exec ./zunta >"$work/run.out" 2>&1) &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "2008 Quarn ZUNTA" | head -n 1) ||
  fail "no main window"
# No window manager gives it the focus: the test does, as a click into it would.
xdotool windowfocus --sync "$window" 2>/dev/null || true
heard_in_order "$from" 60 "ZUNTA" "Старт push button" || fail "the opened window was not heard"

# Tab until a part tile is heard.
tile=
for _ in $(seq 30); do
  from=$(spoken_mark)
  xdotool key Tab
  heard_in_order "$from" 60 "push button" || fail "Tab said nothing"
  tile=$(spoken_since "$from" | grep -F -m 1 "Часть определения" || true)
  [[ -n $tile ]] && break
done
[[ -n $tile ]] || fail "Tab reached no part tile"

xdotool key Escape
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Esc"
pid=
echo "heard: $tile"
