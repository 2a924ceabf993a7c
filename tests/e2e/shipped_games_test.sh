#!/usr/bin/env bash
# Every shipped game is usable, and printing it back to its source form and packing that again
# gives the game file back byte for byte: a teacher can edit any shipped game from its dump.
# usage: shipped_games_test.sh ZUNTA_TOOL PROGRAM_DIR
set -euo pipefail
tool=$1
data="$2/Data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count=0
for game in "$data"/*/index.vlk; do
  name=$(basename "$(dirname "$game")")
  "$tool" game dump "$game" >"$work/$name.txt"
  "$tool" game pack "$work/$name.txt" "$work/$name.vlk"
  cmp "$game" "$work/$name.vlk" || { echo "FAIL: $name does not round-trip" >&2; exit 1; }
  count=$((count + 1))
done
[[ $count -ge 12 ]] || { echo "FAIL: only $count games shipped" >&2; exit 1; }
"$tool" game check "$data" || { echo "FAIL: game check found problems" >&2; exit 1; }
echo "$count shipped games round-trip and check clean"
