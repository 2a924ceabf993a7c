#!/bin/sh
# Runs a Windows program under Wine, in a Wine prefix of its own that the first run makes: the
# emulator of the Windows cross build. No display is needed nor used.
# usage: wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
# No debugging channels (they write to the program's error output), and no offer to install .NET
# or a browser engine into the prefix.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Test programs start in parallel: one makes the prefix, the others wait for it.
  (
    flock 9
    if [ ! -f "$prefix/.made" ]; then
      wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$prefix/.made"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
