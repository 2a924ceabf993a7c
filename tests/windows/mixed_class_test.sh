#!/usr/bin/env bash
# A computer class of Linux and Windows machines on one shared folder. Two Linux instances of the
# tool and two Windows instances under Wine add, all at the same time, 100 pseudonyms each to one
# players file and 100 wins each to one record of one results file, plus a record of their own.
# Wine turns every LockFileEx into a POSIX lock of the host, so no change can be lost only when
# the Windows half locks the very bytes the Linux half locks. Afterwards every change is there,
# both systems read both files alike, and the class report of a results file written by either
# system alone is the same byte for byte from the other.
# usage: mixed_class_test.sh LINUX_TOOL WINDOWS_TOOL.exe WINE_RUN WINE_PREFIX
set -euo pipefail

linux_tool=$1
windows_tool=$2
wine_run=$3
wine_prefix=$4
changes=100

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Windows instances see the host's folders through drive Z:, with Windows separators.
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

linux() { "$linux_tool" "$@"; }
windows() { "$wine_run" "$wine_prefix" "$windows_tool" "$@"; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

class="$work/Класс"
mkdir -p "$class"
players="$class/vusers.ctr"
results="$class/vgames.ctr"
game="5F3A9C0D1E2B4A6F8C7D9E0A1B2C3D4E"

# One instance: `changes` pseudonyms of its own, and as many wins on the record all share.
instance() {
  local side=$1 name=$2 players_path=$3 results_path=$4
  local i
  for ((i = 1; i <= changes; i++)); do
    "$side" players add "$players_path" "$(printf '%s-%03d' "$name" "$i")" >/dev/null
    "$side" results add "$results_path" "Общий" "$game" $((1000 + i)) 4 >/dev/null
  done
  "$side" results add "$results_path" "$name" "$game" 777 5 >/dev/null
}

# The prefix is made before the clock starts, so that both Windows instances find it ready.
windows players list "$(windows_path "$work/none.ctr")" >/dev/null 2>&1 || true

pids=()
instance linux "Ёлка" "$players" "$results" &
pids+=($!)
instance linux "Linux" "$players" "$results" &
pids+=($!)
instance windows "Жук" "$(windows_path "$players")" "$(windows_path "$results")" &
pids+=($!)
instance windows "Windows" "$(windows_path "$players")" "$(windows_path "$results")" &
pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid" || fail "an instance failed (exit $?)"
done

written_players=$((4 * changes))
written_results=$((4 * (changes + 1)))

# Every pseudonym, as each system lists the file.
linux players list "$players" >"$work/players.linux"
windows players list "$(windows_path "$players")" >"$work/players.windows"
cmp -s "$work/players.linux" "$work/players.windows" ||
  fail "the players file reads otherwise on Windows: $(diff "$work/players.linux" "$work/players.windows" | head -5)"
found_players=0
for name in "Ёлка" "Linux" "Жук" "Windows"; do
  for ((i = 1; i <= changes; i++)); do
    grep -qx "$(printf '%s-%03d' "$name" "$i")" "$work/players.linux" && found_players=$((found_players + 1))
  done
done

# Every win: the shared record counts all 400, and each instance's own record is there.
linux results list "$results" --csv-plain >"$work/results.linux"
windows results list "$(windows_path "$results")" --csv-plain >"$work/results.windows"
cmp -s "$work/results.linux" "$work/results.windows" ||
  fail "the results file reads otherwise on Windows: $(diff "$work/results.linux" "$work/results.windows" | head -5)"
shared_wins=$(grep '^Общий,' "$work/results.linux" | awk -F',' '{print $NF}' | tr -d '\r')
own_records=$(grep -cE '^(Ёлка|Linux|Жук|Windows),' "$work/results.linux" || true)
found_results=$((shared_wins + own_records))

echo "players changes written: $written_players, found: $found_players"
echo "results changes written: $written_results, found: $found_results (shared record: $shared_wins wins)"
[[ $found_players -eq $written_players ]] || fail "pseudonyms lost"
[[ $shared_wins -eq $((4 * changes)) ]] || fail "wins lost on the shared record"
[[ $own_records -eq 4 ]] || fail "an instance's own record is missing"

# A results file written by one system alone is reported alike by the other, byte for byte.
for writer in linux windows; do
  folder="$work/written-by-$writer"
  mkdir -p "$folder"
  if [[ $writer == linux ]]; then
    side_players="$folder/vusers.ctr" side_results="$folder/vgames.ctr"
  else
    side_players=$(windows_path "$folder/vusers.ctr") side_results=$(windows_path "$folder/vgames.ctr")
  fi
  for nick in "Аня" "Борис" "ёжик" "O'Brien"; do
    "$writer" players add "$side_players" "$nick" >/dev/null
    "$writer" results add "$side_results" "$nick" "$game" 1234 5 >/dev/null
    "$writer" results add "$side_results" "$nick" "$game" 999 6 >/dev/null
  done
  linux report "$folder" --csv "$work/report-$writer.linux" >/dev/null
  windows report "$(windows_path "$folder")" --csv "$(windows_path "$work/report-$writer.windows")" >/dev/null
  diff -r "$work/report-$writer.linux" "$work/report-$writer.windows" >/dev/null ||
    fail "the report of a file written by $writer differs between the systems"
  [[ -n $(ls "$work/report-$writer.linux") ]] || fail "no report written for $writer's file"
done
# Both systems wrote the same bytes for the same changes.
cmp -s "$work/written-by-linux/vgames.ctr" "$work/written-by-windows/vgames.ctr" ||
  fail "the same wins make other bytes on the two systems"
cmp -s "$work/written-by-linux/vusers.ctr" "$work/written-by-windows/vusers.ctr" ||
  fail "the same pseudonyms make other bytes on the two systems"
echo "reports of files written by either system: identical on both"
