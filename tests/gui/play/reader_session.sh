#!/usr/bin/env bash
# Runs a command where a screen reader could listen: an X server of its own, a session bus, the
# accessibility bus, and Qt told to speak to it. Qt hands accessibility events on only there, so
# the tests of what readers hear run this way rather than under the offscreen platform.
# usage: reader_session.sh COMMAND [ARG...]
# Exits 77 (skipped) when the machine lacks one of the pieces, saying which.
set -euo pipefail
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [[ -x $candidate ]] && launcher=$candidate && break
done
for tool in Xvfb dbus-run-session xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool" >&2; exit 77; }
done
[[ -n $launcher ]] || { echo "SKIP: no at-spi-bus-launcher (at-spi2-core)" >&2; exit 77; }

if [[ ${ZUNTA_READER_SESSION:-} != inner ]]; then
  work=$(mktemp -d)
  source "$(dirname "$0")/../../support/xvfb.sh"
  xvfb_pid=
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
  start_xvfb "$work" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  # The bus daemon complains that it may not raise its file limit; that is harmless here.
  ZUNTA_READER_SESSION=inner dbus-run-session -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
  exit $?
fi

"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
trap 'kill "$bus" 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
