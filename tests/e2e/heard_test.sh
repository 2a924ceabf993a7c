#!/usr/bin/env bash
# The real program as the Orca screen reader speaks it, driven by keys alone through the X server,
# as a blind pupil drives it: the games browsed with Page Down and Up, a free arrangement mended by
# swapping tiles, a play won with the digit keys, a play lost, and the statistics, the game list
# and the settings opened. Every step waits for what Orca says, and each ends in the lines a
# pupil must hear.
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

# Two games: the first of two definitions (three parts, then two), the second of one. The time
# allowed is long, so that no range but the first passes however slow the machine is.
mkdir -p "$work/program/Data/001-hear" "$work/program/Data/002-second" "$work/program/Sounds"
cp "$program_dir/zunta" "$work/program/"
cat >"$work/hear.txt" <<'GAME'
ID = 0A110A110A110A110A110A110A110A13
Subtitle = Проверка слуха
Question = Соберите фразу
Time = 300

Альфа
Бета
Гамма

Дельта
Эпсилон
GAME
cat >"$work/second.txt" <<'GAME'
ID = 0A110A110A110A110A110A110A110A14
Subtitle = Вторая игра
Question = Другой вопрос
Time = 300

Один
Два
GAME
for game in hear:001-hear second:002-second; do
  "$tool" game pack "$work/${game%%:*}.txt" "$work/program/Data/${game#*:}/index.vlk" \
    >/dev/null 2>&1 || fail "the test game ${game%%:*} does not pack"
done
# Without the opening cue the window takes keys a quarter of a second after it opens, not after
# the cue's three seconds.
printf '[Sounds]\r\nSoundStart=0\r\n' >"$work/program/ZUNTA.ini"
definition_1=(Альфа Бета Гамма)
definition_2=(Дельта Эпсилон)

# Presses Tab and prints what the reader says of the control the focus came to: the line that
# names it with its role (a container entered on the way is said before it).
tab_once() {
  local from
  from=$(spoken_mark)
  xdotool key Tab
  for _ in $(seq 300); do
    local line
    line=$(spoken_since "$from" |
      grep -E -m 1 ' (push button|label|combo box|check box|text|list|list item)( |\.|$)' || true)
    [[ -n $line ]] && { printf '%s\n' "$line"; return 0; }
    sleep 0.2
  done
  fail "Tab said nothing"
}

# Presses Tab until the reader says `text` of the control the focus came to.
tab_to() {  # text
  for _ in $(seq 40); do
    local line
    line=$(tab_once) || exit 1
    [[ $line == *"$1"* ]] && return 0
  done
  fail "Tab reached nothing said with \"$1\""
}

# In a play, from the stop button: Tab round the part tiles, which come in the order of the rows
# of the layout, and back to the stop button. Prints their captions, top row first.
rows_by_tab() {
  local rows=()
  for _ in $(seq 40); do
    local line
    line=$(tab_once) || exit 1
    if [[ $line == *", не на месте push button"* ]]; then
      rows+=("${line%%, не на месте push button*}")
    elif [[ $line == "Стоп push button"* && ${#rows[@]} -gt 0 ]]; then
      printf '%s\n' "${rows[@]}"
      return 0
    fi
  done
  fail "Tab did not go round the tiles"
}

# The definition whose parts the rows show: its parts, in their order.
parts_of() {  # a caption
  case $1 in
    Альфа | Бета | Гамма) printf '%s\n' "${definition_1[@]}" ;;
    *) printf '%s\n' "${definition_2[@]}" ;;
  esac
}

# Closes dialog `name` with Esc and, as a window manager would, gives the main window the focus
# back: the reader is there again, at the start button.
close_dialog() {  # name
  local from
  from=$(spoken_mark)
  xdotool key Escape
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || break
    sleep 0.2
  done
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  heard_in_order "$from" 60 "Старт push button" || fail "after $1 the reader did not come back"
}

# Presses `key` until the reader says `text`: for keys the window takes only once it is idle.
retry_key() {  # key, text
  for _ in $(seq 20); do
    local from
    from=$(spoken_mark)
    xdotool key "$1"
    heard_in_order "$from" 5 "$2" && return 0
  done
  fail "$1 never brought \"$2\""
}

from=$(spoken_mark)
(cd "$work/program" && exec ./zunta >"$work/run.out" 2>&1) &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "2008 Quarn ZUNTA" | head -n 1) ||
  fail "no main window"
# No window manager gives it the focus: the test does, as a click into it would.
xdotool windowfocus --sync "$window" 2>/dev/null || true
heard_in_order "$from" 60 "2008 Quarn ZUNTA, Зунта frame" "Старт push button" ||
  fail "the opened window was not heard"

# --- The games by Page Down and Up, each said by its subtitle.
retry_key Next "notification Вторая игра"
say_after_key Next "notification это последняя игра"
say_after_key Prior "notification Проверка слуха"
say_after_key Prior "notification это первая игра"

# --- A free arrangement: every tile one place on (all wrong), then mended by two swaps.
for part in 1 2 3; do
  caption=${definition_1[$(( part - 1 ))]}
  tab_to "$caption, не на месте push button"
  say_after_key space "взята, $caption"
  wrong=$(( part % 3 + 1 ))
  for place in $(seq "$wrong"); do say_after_key Down "над местом $place из 3"; done
  say_after_key space "положена на место $wrong"
done
heard_in_order "$(( $(spoken_mark) - 1 ))" 60 "положена на место 1. Неправильно" ||
  fail "the wrong arrangement was not judged"
# Альфа lies on place 2, Бета on 3, Гамма on 1.
tab_to "Альфа, на месте 2 push button"
say_after_key space "взята, Альфа"
say_after_key Down "над местом 1 из 3, на нём Гамма"
say_after_key space "положена на место 1, Гамма на месте 2"
tab_to "Бета, на месте 3 push button"
say_after_key space "взята, Бета"
say_after_key Down "над местом 1 из 3, на нём Альфа"
say_after_key Down "над местом 2 из 3, на нём Гамма"
say_after_key space "положена на место 2, Гамма на месте 3. Верно"

# --- A play won with the digit keys: F5 says the question and how many definitions come; each
# definition, each right choice and the win with its time and grade follow; T says time and tries.
play_from=$(spoken_mark)
retry_key F5 "notification Соберите фразу, 2 определения"
heard_in_order "$play_from" 60 "Стоп push button" "notification Определение 1 из 2" ||
  fail "the first definition was not said"
say_after_key t "notification прошло"
heard_in_order "$play_from" 60 "осталось 3 попытки" || fail "T did not say the tries"
for definition in 1 2; do
  layout=$(rows_by_tab) || exit 1
  mapfile -t rows <<<"$layout"
  mapfile -t parts < <(parts_of "${rows[0]}")
  for k in $(seq ${#parts[@]}); do
    for row in $(seq ${#rows[@]}); do
      [[ ${rows[$(( row - 1 ))]} == "${parts[$(( k - 1 ))]}" ]] && break
    done
    say_after_key "$row" "notification верно, место $k из ${#parts[@]}"
  done
  if [[ $definition == 1 ]]; then
    heard_in_order "$play_from" 60 "Определение 2 из 2" || fail "the second definition was not said"
  fi
done
heard_in_order "$play_from" 60 "notification верно, место" "Вы выиграли, " ||
  fail "the win was not said"
won=$(spoken_since "$play_from" | grep -F -m 1 "Вы выиграли, ")
[[ $won =~ Вы\ выиграли,\ .*(секунд|минут).*,\ оценка\ [2-6] ]] ||
  fail "the win did not say its time and grade: $won"
heard_in_order "$play_from" 60 "Вы выиграли, " "Старт push button" ||
  fail "the window did not return to free arrangement"
play_end=$(spoken_mark)

# --- A play lost: three wrong choices, each said with the tries left, then the loss.
lost_from=$(spoken_mark)
retry_key F5 "notification Соберите фразу, 2 определения"
heard_in_order "$lost_from" 60 "notification Определение 1 из 2" || fail "the lost play did not start"
for left in "осталось 2 попытки" "осталась 1 попытка" "Вы проиграли, "; do
  layout=$(rows_by_tab) || exit 1
  mapfile -t rows <<<"$layout"
  mapfile -t parts < <(parts_of "${rows[0]}")
  # The first part is due: the last row that does not show it is a wrong choice.
  wrong_row=${#rows[@]}
  [[ ${rows[$(( wrong_row - 1 ))]} == "${parts[0]}" ]] && wrong_row=$(( wrong_row - 1 ))
  say_after_key "$wrong_row" "$left"
done
heard_in_order "$lost_from" 60 "неправильно, осталось 2 попытки" "неправильно, осталась 1 попытка" \
  "notification Вы проиграли, " "Старт push button" || fail "the lost play was not said in order"

# --- F9: the statistics, each figure with its caption, the one win among them.
from=$(spoken_mark)
xdotool key F9
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "Статистика" | head -n 1) ||
  fail "F9 opened no statistics"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
opened=$(line_heard "$from" 60 "Статистика dialog") || fail "the statistics were not heard"
[[ $opened == *"Сыграно, данная игра, 1"*"Лучшая оценка игры, "[2-6]*"Абсолютный результат, "* ]] ||
  fail "the statistics were not read with their figures: $opened"
tab_to "OK push button"
close_dialog "Статистика"

# --- F4: the game list says the game on the table.
from=$(spoken_mark)
xdotool key F4
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "Список игр" | head -n 1) ||
  fail "F4 opened no game list"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
heard_in_order "$from" 60 "Список игр dialog" "Проверка слуха" ||
  fail "the game list did not say the current game"
close_dialog "Список игр"

# --- F12: Tab reaches the settings' folder box, and the reader names it.
from=$(spoken_mark)
xdotool key F12
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name "Настройки" | head -n 1) ||
  fail "F12 opened no settings"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
heard_in_order "$from" 60 "Настройки dialog" || fail "the settings were not heard"
tab_to "Сетевой путь к данным программы text"
close_dialog "Настройки"

xdotool key Escape
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Esc"
pid=
echo "--- heard from F5 to the grade:"
sed -n "$(( play_from + 1 )),${play_end}p" "$ZUNTA_SPOKEN"
