# shellcheck shell=bash disable=SC2154
# What the start-up scripts share: an X server of their own, a program folder with a generated
# library, and the summary of a column of figures. Sourced; the caller sets `build` (the build
# folder), `games`, `definitions` and `bench_name` (for messages) first.

work=$(mktemp -d)
xvfb_pid=
cleanup_hooks=()
cleanup() {
  local hook
  for hook in "${cleanup_hooks[@]}"; do "$hook"; done
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

bench_fail() {
  echo "$bench_name: $*" >&2
  if [[ -n $xvfb_pid ]] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "$bench_name: the X server has ended; its output ends with" >&2
    tail -n 5 "$work/xvfb.log" >&2
  fi
  exit 1
}

# -displayfd picks a free display and tells it once the server is ready. The user's folders are
# temporary ones, so that nothing of the caller's own settings or caches takes part.
start_x() {
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t 30 number <"$work/display" || bench_fail "Xvfb did not start"
  export DISPLAY=":$number"
  export QT_QPA_PLATFORM=xcb
  export XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config"
  export XDG_CACHE_HOME="$work/xdg/cache" XDG_RUNTIME_DIR="$work/xdg/runtime"
  export XDG_DATA_DIRS=/usr/local/share:/usr/share
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# $work/program: the program, its icon and sounds, and a library of `games` games packed from
# generated sources. Every game has its own identifier and subtitle, so that the scan lists all
# of them, and `definitions` definitions of five parts.
make_program_folder() {
  local sources=$work/sources data=$work/program/Data
  mkdir -p "$sources" "$data"
  awk -v games="$games" -v definitions="$definitions" -v dir="$sources" 'BEGIN {
    for (g = 1; g <= games; g++) {
      file = sprintf("%s/%03d-bench.txt", dir, g)
      printf "ID = B0%030X\nSubtitle = Проверочная игра %03d\n", g, g > file
      printf "Question = Соберите определение\nTime = 13.5\n" > file
      for (d = 1; d <= definitions; d++) {
        printf "\nПонятие %d игры %d —\nпервая часть определения %d,\nвторая его часть,\n", d, g, d > file
        printf "третья часть\nи последняя часть %d\n", d > file
      }
      close(file)
    }
  }'
  seq -f '%03g-bench' 1 "$games" |
    xargs -P "$(nproc)" -I{} "$build/zunta-tool" game pack "$sources/{}.txt" "$data/{}/index.vlk" \
      >/dev/null 2>>"$work/pack.log"
  local packed
  packed=$(find "$data" -name index.vlk | wc -l)
  [[ $packed -eq $games ]] || bench_fail "only $packed of $games games packed; see below
$(tail -n 5 "$work/pack.log")"
  cp "$build/zunta" "$build/zunta.png" "$work/program/"
  cp -r "$build/modules" "$work/program/"
  cp -r "$build/Sounds" "$work/program/"
}

# Prints min, median and max of the numbers on standard input.
summary() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "       -        -        -"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%8.1f %8.1f %8.1f\n", v[1], m, v[NR] }'
}
median() {
  summary | awk '{ print $2 }'
}
