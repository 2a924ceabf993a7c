#!/usr/bin/env bash
# A play from start to end with the real program under Xvfb, as a pupil would: F5, then a press on
# the one tile of each definition of a small game; the play is won and stored, in the program
# folder and, on a second run with the network switch on, in the shared folder.
# usage: play_test.sh PROGRAM_DIR ZUNTA_TOOL
set -euo pipefail
program_dir=$1
tool=$2
work=$(mktemp -d)
source "$(dirname "$0")/x_session.sh"
start_x

# A game of three definitions of one part each: every press is a right one.
mkdir -p "$work/games/001-one-part"
cat >"$work/one-part.txt" <<'GAME'
ID = 0E2E0E2E0E2E0E2E0E2E0E2E0E2E0E2E
Subtitle = Проверочная игра
Question = Нажмите на часть
Time = 5

Альфа

Бета

Гамма
GAME
"$tool" game pack "$work/one-part.txt" "$work/games/001-one-part/index.vlk" >/dev/null 2>&1 ||
  fail "the test game does not pack"

lamp_on() {  # window x, y: the first try lamp lit
  local colour
  colour=$(pixel $(( $1 + 36 )) $(( $2 + 525 )))
  local g=${colour#*,}
  g=${g%,*}
  [[ $g -gt 200 ]]
}

stored() {  # results file, pseudonym
  "$tool" results list "$1" 2>/dev/null | grep "0E2E0E2E0E2E0E2E0E2E0E2E0E2E0E2E" | grep -q "$2"
}

listed() {  # players file, pseudonym
  "$tool" players list "$1" 2>/dev/null | grep -qx "$2"
}

play_once() {  # program folder, results file that must get the win, pseudonym, [add it first]
  (cd "$work" && "$1/zunta" >"$work/run.out" 2>&1) &
  pid=$!
  local window
  window=$(main_window) || fail "no main window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [[ -n ${4:-} ]]; then choose_pseudonym "$1" "$3"; fi
  # F5 starts a play once the window has finished opening; the lit lamps tell it has begun.
  local started=no
  for _ in $(seq 30); do
    xdotool key --window "$window" F5 2>/dev/null || true
    if wait_for 1 lamp_on "$X" "$Y"; then started=yes; break; fi
  done
  [[ $started == yes ]] || fail "F5 started no play"
  import -window root "$work/playing.png"
  # The tile of each definition stands in the first row of the table; a press there is always the
  # right one, so pressing until the win is stored needs no knowledge of how far the play is.
  xdotool mousemove $(( X + 22 + 22 + 6 )) $(( Y + 108 + 22 + 6 ))
  local won=no
  for _ in $(seq 60); do
    xdotool click 1
    if wait_for 1 stored "$2" "$3"; then won=yes; break; fi
  done
  [[ $won == yes ]] || fail "the won play was not stored in $2"
  import -window root "$work/won.png"
  for _ in $(seq 40); do
    xdotool key --window "$window" Escape 2>/dev/null || true
    wait_for 1 program_ended && break
  done
  program_ended || fail "the program did not end on Esc"
  pid=
}

# F8 in the main window, the players dialog, a new pseudonym typed and added, OK.
choose_pseudonym() {  # program folder, pseudonym
  local dialog=
  # A press on the title bar gives the window the keyboard, as a pupil's first click does.
  xdotool mousemove $(( X + 400 )) $(( Y + 15 )) click 1
  for _ in $(seq 20); do
    xdotool key F8
    dialog=$(timeout 2 xdotool search --sync --onlyvisible --name "Псевдонимы" 2>/dev/null | head -n 1) && break
  done
  [[ -n $dialog ]] || fail "F8 opened no players dialog"
  eval "$(xdotool getwindowgeometry --shell --prefix D "$dialog")"
  xdotool mousemove $(( DX + 40 )) $(( DY + 66 )) click --repeat 3 1
  xdotool type --delay 80 "$2"
  # "Добавить", then OK.
  xdotool mousemove $(( DX + 216 + 40 )) $(( DY + 81 + 15 )) click 1
  wait_for 10 listed "$1/vusers.ctr" "$2" || fail "the pseudonym was not added"
  xdotool mousemove $(( DX + 216 + 40 )) $(( DY + 237 + 15 )) click 1
  wait_for 10 bash -c "! xdotool search --onlyvisible --name Псевдонимы >/dev/null 2>&1" ||
    fail "the players dialog did not close on OK"
  import -window root "$work/pseudonym.png"
}

make_program_folder "$work/local" "$program_dir" "$work/games"
play_once "$work/local" "$work/local/vgames.ctr" "Зунта"

# A pseudonym added and chosen in the players dialog: the next win is stored under it.
play_once "$work/local" "$work/local/vgames.ctr" "Ученик" add

# The network switch on and a shared folder: the result goes there, not to the program folder.
make_program_folder "$work/net" "$program_dir" "$work/games"
mkdir -p "$work/share"
printf '[2008 Quarn ZUNTA]\r\nNetPath=%s\r\n[Sounds]\r\nUseNetPath=1\r\n' "$work/share/" \
  >"$work/net/ZUNTA.ini"
play_once "$work/net" "$work/share/vgames.ctr" "Зунта"
! stored "$work/net/vgames.ctr" "Зунта" || fail "the network play was stored in the program folder"
grep -q $'^UseNetPath=1\r$' "$work/net/ZUNTA.ini" || fail "the network switch was not kept on"
[[ -n ${ZUNTA_E2E_SHOTS:-} ]] && cp "$work"/*.png "$ZUNTA_E2E_SHOTS"/
echo "play: local and network plays won and stored, also under a pseudonym chosen in its dialog"
