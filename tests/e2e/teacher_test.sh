#!/usr/bin/env bash
# The teacher's window under Xvfb, driven as a teacher would with its keys and the desktop's
# dialogs: a game checked and published to the class folder given on the command line, a pupil
# added and renamed with her results, the report saved as HTML, and the folder remembered for the
# next start.
# usage: teacher_test.sh PROGRAM_DIR ZUNTA_TOOL
set -euo pipefail
program_dir=$1
tool=$2
work=$(mktemp -d)
source "$(dirname "$0")/x_session.sh"
start_x
export XDG_CONFIG_HOME="$work/config"

class=$work/class
mkdir -p "$class/Data"
"$tool" players add "$class/vusers.ctr" "Аня" >/dev/null
"$tool" players add "$class/vusers.ctr" "Борис" >/dev/null
"$tool" results add "$class/vgames.ctr" "Аня" 0E2E0E2E0E2E0E2E0E2E0E2E0E2E0E2F 6543 5 >/dev/null
# A win of a pupil the players file does not list yet: her results are waiting for her.
"$tool" results add "$class/vgames.ctr" "Vika" 0E2E0E2E0E2E0E2E0E2E0E2E0E2E0E2F 7000 4 >/dev/null

# A small game of the teacher's, as a text source.
cat >"$work/016-check-game.txt" <<'GAME'
ID = 0E2E0E2E0E2E0E2E0E2E0E2E0E2E0E2F
Subtitle = Проверочная игра учителя
Question = Соберите определение
Time = 6

Точка —
это фигура,
у которой нет
ни длины, ни ширины.

Прямая —
это линия,
которая не имеет
ни начала, ни конца.
GAME

listed() {  # pseudonym
  "$tool" players list "$class/vusers.ctr" 2>/dev/null | grep -qx "$1"
}
has_results() {  # pseudonym
  "$tool" results list "$class/vgames.ctr" 2>/dev/null | grep -q "^$1[[:space:]]"
}
dialog_shown() {  # title
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
# Waits for the dialog titled `title`, types `text` over what its box holds, and presses Enter.
answer() {  # title, text
  wait_for 20 dialog_shown "$1" || fail "no dialog \"$1\""
  # The keyboard to the dialog, whatever lies under the pointer.
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "$1" | head -n 1)" 2>/dev/null ||
    true
  xdotool key ctrl+a
  xdotool type --delay 80 "$2"
  xdotool key Return
  wait_for 20 bash -c "! xdotool search --onlyvisible --name '$1' >/dev/null 2>&1" ||
    fail "the dialog \"$1\" did not close"
}

start_teacher() {  # arguments...
  (cd "$work" && "$program_dir/zunta-teacher" "$@" >"$work/teacher.out" 2>&1) &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "ZUNTA — учитель" | head -n 1) ||
    fail "no teacher's window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
# Without a window manager nobody hands the keyboard back when a dialog closes: a press on the
# window's title bar takes it, as a teacher's click would.
keys() {  # keys...
  xdotool mousemove $(( X + 300 )) $(( Y + 10 )) click 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key "$@"
}

start_teacher "$class"
# The games' page: Ctrl+O checks the source, Ctrl+U publishes it under the class's first number.
keys ctrl+2 ctrl+o
answer "Проверить игру" "$work/016-check-game.txt"
keys ctrl+u
wait_for 30 test -f "$class/Data/001-check-game/index.vlk" || fail "the game was not published"
"$tool" game check "$class/Data" >"$work/check.out" 2>&1 || { cat "$work/check.out"; fail "the published game does not pass the check"; }
grep -q "1 game" "$work/check.out" || { cat "$work/check.out"; fail "the class's library does not list the game"; }
import -window root "$work/games.png"
# The pupils' page: Insert adds a pupil.
keys ctrl+1 Insert
answer "Новый ученик" "Vika"
wait_for 30 listed "Vika" || fail "the pupil was not added"
# The pupil just added is the one chosen: F2 renames her, and her results go along. What is typed
# is Latin: xdotool types Cyrillic by remapping a key for each letter, which a busy machine can
# lose.
keys F2
answer "Переименовать ученика" "Viktoria"
wait_for 30 listed "Viktoria" || fail "the pupil was not renamed"
! listed "Vika" || fail "the old name is still in the players file"
has_results "Viktoria" || fail "the results did not go to the new name"
! has_results "Vika" || fail "results were left under the old name"
import -window root "$work/pupils.png"

# The report's page: Ctrl+S saves the page where the save dialog says. The name is typed in
# ASCII: xdotool types a character outside the keymap by remapping a key, which a busy X server
# can lose, and the test is about the saving, not the typing.
keys ctrl+3 ctrl+s
answer "Сохранить отчёт" "$work/report.html"
wait_for 30 test -s "$work/report.html" || fail "the report was not saved"
grep -q "Viktoria" "$work/report.html" || fail "the saved report does not list the renamed pupil"
grep -q "Аня" "$work/report.html" || fail "the saved report does not list the class"
grep -q "Проверочная игра учителя" "$work/report.html" || fail "the saved report does not name the published game"
import -window root "$work/report.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# Started again without a folder, the window opens the one chosen last.
start_teacher
keys ctrl+3 ctrl+s
answer "Сохранить отчёт" "$work/again.html"
wait_for 30 test -s "$work/again.html" || fail "the second start has no class to report on"
grep -q "Viktoria" "$work/again.html" || fail "the second start opened another folder"
[[ -n ${ZUNTA_E2E_SHOTS:-} ]] && cp "$work"/*.png "$ZUNTA_E2E_SHOTS"/
echo "teacher: a game published, a pupil added and renamed with her results, the report saved, the class folder remembered"
