# Helpers for the end-to-end tests: an X server of the test's own, the program's temporary folders,
# and waits that poll for what the program shows instead of sleeping for a fixed time.
# Sourced by the tests; they set `work` (a fresh folder) first.

xvfb_pid=
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -n ${DISPLAY:-} ]] && import -window root "$work/failure.png" 2>/dev/null &&
    cp "$work/failure.png" "${TMPDIR:-/tmp}/zunta-e2e-failure-$$.png" &&
    echo "screen at the failure: ${TMPDIR:-/tmp}/zunta-e2e-failure-$$.png" >&2
  exit 1
}

# Polls `command...` every 0.2 s for up to `seconds`; true as soon as it succeeds.
wait_for() {  # seconds, command...
  local tries=$(( $1 * 5 ))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.2; done
  return 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

start_x() {
  start_xvfb "$work" || fail "Xvfb did not start"
  # The program runs in the X server above, whatever the caller's environment chose.
  unset QT_QPA_PLATFORM
  export XDG_DATA_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$work/xdg-system"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

make_program_folder() {  # folder, program dir, with-games (yes/no/FOLDER of a Data folder)
  mkdir -p "$1"
  cp "$2/zunta" "$2/zunta.png" "$1/"
  cp -r "$2/modules" "$1/"
  cp -r "$2/Sounds" "$1/"
  case $3 in
    yes) cp -r "$2/Data" "$1/" ;;
    no) mkdir -p "$1/Data/001-empty" ;;
    *) cp -r "$3" "$1/Data" ;;
  esac
}

# The id of the program's main window once it is mapped.
main_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "2008 Quarn ZUNTA" | head -n 1
}

# The colour of one screen pixel as "r,g,b", 0 to 255 each: without -depth 8, import gives 16 bits
# a channel on a 24-bit screen, and every threshold below would pass on any colour.
pixel() {  # x, y
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 | sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

program_ended() {
  ! kill -0 "$pid" 2>/dev/null
}
