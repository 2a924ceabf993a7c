#!/usr/bin/env bash
# The real program heard by a screen reader's client on the accessibility bus: a free arrangement
# done with keys alone (through the X server, as a keyboard would), each step arriving as a name
# change of the status bar, each focus on a part tile with the tile's role and name, and the
# verdict as an alert shown.
# usage: atspi_test.sh PROGRAM_DIR ZUNTA_TOOL   (run it inside reader_session.sh)
# Exits 77 (skipped) when the reader's client library is missing.
set -euo pipefail
program_dir=$1
tool=$2
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  2>/dev/null || { echo "SKIP: no AT-SPI client for Python (python3-gi, gir1.2-atspi-2.0)" >&2; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: no xdotool" >&2; exit 77; }

work=$(mktemp -d)
pid=
listener=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $listener ]] && kill "$listener" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
heard=$work/heard.txt
fail() {
  echo "FAIL: $*" >&2
  echo "--- what the reader heard:" >&2
  grep -v 'state-changed:showing' "$heard" >&2 || true
  exit 1
}
# Polls for up to `seconds` until `pattern` (a fixed string) is in what was heard after line `from`.
heard_after() {  # from, seconds, pattern
  local tries=$(( $2 * 5 ))
  for _ in $(seq "$tries"); do
    tail -n +"$(( $1 + 1 ))" "$heard" | grep -qF -- "$3" && return 0
    sleep 0.2
  done
  return 1
}
lines() { wc -l <"$heard"; }

mkdir -p "$work/program/Data/001-two" "$work/program/Sounds"
cp "$program_dir/zunta" "$work/program/"
cat >"$work/two.txt" <<'GAME'
ID = 0A110A110A110A110A110A110A110A11
Subtitle = Две части
Question = Соберите определение
Time = 5

Альфа
Бета
GAME
"$tool" game pack "$work/two.txt" "$work/program/Data/001-two/index.vlk" >/dev/null 2>&1 ||
  fail "the test game does not pack"
# Without the opening cue the window takes keys a quarter of a second after it opens, not after
# the cue's three seconds.
printf '[Sounds]\r\nSoundStart=0\r\n' >"$work/program/ZUNTA.ini"

"$python" "$(dirname "$0")/atspi_listen.py" "$heard" >"$work/listener.out" 2>&1 &
listener=$!
for _ in $(seq 50); do grep -q ready "$work/listener.out" && break; sleep 0.2; done
grep -q ready "$work/listener.out" || fail "the listener did not start"

(cd "$work/program" && ./zunta >"$work/run.out" 2>&1) &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "2008 Quarn ZUNTA" | head -n 1) ||
  fail "no main window"
# No window manager gives it the focus: the test does, as a click into it would.
xdotool windowfocus --sync "$window" 2>/dev/null || true
heard_after 0 20 $'state-changed:focused\t1' || fail "the window took no focus"

# Tab until a part tile that lies on no place has the focus: a reader meets it as a push button
# named by its part and where it lies.
tab_to_tile() {
  for _ in $(seq 30); do
    local from
    from=$(lines)
    xdotool key --window "$window" Tab
    heard_after "$from" 5 $'state-changed:focused\t1' || fail "Tab moved no focus"
    local focused
    focused=$(tail -n +"$(( from + 1 ))" "$heard" | grep -F $'state-changed:focused\t1' | tail -n 1)
    if [[ $focused == *$'push button\t'*', не на месте' ]]; then
      focused=${focused##*$'\t'}
      echo "${focused%, не на месте}"
      return 0
    fi
  done
  fail "Tab reached no part tile"
}
step() {  # key, what the status bar must say
  local from
  from=$(lines)
  xdotool key --window "$window" "$1"
  heard_after "$from" 10 $'accessible-name\t0\tstatus bar\t'"$2" || fail "after $1, no \"$2\""
}

first=$(tab_to_tile)
step space "взята, $first"
step Down "над местом 1 из 2"
step space "положена на место 1"
second=$(tab_to_tile)
step space "взята, $second"
step Down "над местом 1 из 2, на нём $first"
step Down "над местом 2 из 2"
from=$(lines)
step Return "положена на место 2"
verdict="Неправильно"
[[ $first == "Альфа" ]] && verdict="Верно"
heard_after "$from" 10 $'state-changed:showing\t1\talert\t'"$verdict" ||
  fail "the verdict \"$verdict\" was not shown as an alert"

# Esc with nothing lifted closes the program.
xdotool key --window "$window" Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Esc"
pid=
echo "heard: $first, $second, $verdict"
