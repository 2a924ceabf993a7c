#!/usr/bin/env bash
# The installed program, started through its launcher under Xvfb by a user who may not write its
# folder, as pupils start it: it comes up with its window, leaves the program folder as it was,
# and registers the game file type for the user only while no system data folder has the package.
# usage: installed_run_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb_pid=
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
chmod -R a-w "$prefix/lib/zunta"
chmod 755 "$work"
listing() { (cd "$prefix/lib/zunta" && find . -printf '%p %s %m\n' | sort); }
listing >"$work/before"

# As root the rights would not bind: the program then runs as nobody.
as_user=()
if [[ $(id -u) -eq 0 ]]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
own() { [[ $(id -u) -eq 0 ]] && chown -R 65534:65534 "$@" || true; }

source "$(dirname "$0")/../tests/support/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start"
unset QT_QPA_PLATFORM

# Starts the launcher as the user with the given XDG_DATA_DIRS, waits for its window, ends it.
start() {  # name, XDG_DATA_DIRS
  local home=$work/$1
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime" && own "$home"
  (cd "$home" && exec env HOME="$home" XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DATA_DIRS="$2" "${as_user[@]}" "$prefix/bin/zunta" >"$home/out" 2>"$home/err") &
  pid=$!
  timeout 30 xdotool search --sync --name "2008 Quarn ZUNTA" >/dev/null ||
    { cat "$home/err"; fail "$1: no window"; }
  kill -0 "$pid" 2>/dev/null || fail "$1: the program ended early"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

# The installed prefix is not among the system's data folders: the user gets the same package.
start user-entry "$work/no-such-folder"
package=$work/user-entry/share/mime/packages/x-zunta-game.xml
cmp -s "$package" "$prefix/share/mime/packages/x-zunta-game.xml" ||
  fail "the user's entry differs from the installed package"
[[ -f $work/user-entry/share/icons/hicolor/64x64/mimetypes/application-x-zunta-game.png ]] ||
  fail "the user's entry has no icon"

# The installed prefix is one of them: nothing of the file type is written for the user.
start system-entry "/usr/share:$prefix/share"
[[ ! -e $work/system-entry/share/mime ]] || fail "a user entry beside the system's package"

# A game file opened with the program (as from the file manager) is put on the table and played;
# the settings and the result land in the user's folder, and the window comes back where it was.
home=$work/player
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
printf 'ID = 1D1D1D1D1D1D1D1D1D1D1D1D1D1D1D1D\nSubtitle = Игра ученика\nQuestion = Нажмите\nTime = 5\n\nАльфа\n\nБета\n' \
  >"$home/one.txt"
"$prefix/bin/zunta-tool" game pack "$home/one.txt" "$home/one.vlk" >/dev/null 2>&1 ||
  fail "the test game does not pack"
own "$home"
play_start() {  # what the run must do: play or look
  (cd "$home" && exec env HOME="$home" XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_DATA_DIRS="$work/no-such-folder" "${as_user[@]}" "$prefix/bin/zunta" "$home/one.vlk" \
    >"$home/out" 2>"$home/err") &
  pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "2008 Quarn ZUNTA" | head -n 1) ||
    { cat "$home/err"; fail "player: no window"; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [[ $1 == play ]]; then
    local won=no
    xdotool mousemove $(( X + 50 )) $(( Y + 136 ))
    for _ in $(seq 60); do
      xdotool key --window "$window" F5 2>/dev/null || true
      xdotool click 1
      if "$prefix/bin/zunta-tool" results list "$home/share/zunta/vgames.ctr" 2>/dev/null |
        grep -q 1D1D1D1D; then won=yes; break; fi
      sleep 0.5
    done
    [[ $won == yes ]] || fail "player: the opened game was not played and stored"
  fi
  for _ in $(seq 40); do
    xdotool key --window "$window" Escape 2>/dev/null || true
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || break
  done
  kill -0 "$pid" 2>/dev/null && fail "player: the program did not end on Esc"
  pid=
}
play_start play
grep -q $'^Left=' "$home/share/zunta/ZUNTA.ini" || fail "player: no settings in the user's folder"
sed -i -e $'s/^Left=.*/Left=1200\r/' -e $'s/^Top=.*/Top=600\r/' "$home/share/zunta/ZUNTA.ini"
[[ -d $home/share/zunta/Data ]] || fail "player: the opened game was not added to the user's games"
play_start look
[[ $X -eq 80 && $Y -eq 40 ]] || fail "player: window at $X,$Y, not at the saved 80,40"

listing >"$work/after"
diff "$work/before" "$work/after" || fail "the program folder changed"
echo "installed run: 4 starts by a user who may not write the program folder, one with a won play"
