#!/usr/bin/env bash
# Runs a command where the program is heard as a blind pupil hears it: an X server of its own, a
# session bus, the accessibility bus, speech-dispatcher with one voice that writes every utterance
# as a line of the file $ZUNTA_SPOKEN instead of sounding it, and the Orca screen reader with the
# settings a new user has. The command reads what was said from that file; speech_helpers.sh has
# the waits for it.
# usage: speech_session.sh COMMAND [ARG...]
# Exits 77 (skipped) when the machine lacks one of the pieces, saying which.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [[ -x $candidate ]] && launcher=$candidate && break
done
module=
for candidate in /usr/lib/speech-dispatcher-modules/sd_generic \
  /usr/libexec/speech-dispatcher-modules/sd_generic; do
  [[ -x $candidate ]] && module=$candidate && break
done
for tool in Xvfb dbus-run-session xdpyinfo xdotool orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool" >&2; exit 77; }
done
[[ -n $launcher ]] || { echo "SKIP: no at-spi-bus-launcher (at-spi2-core)" >&2; exit 77; }
[[ -n $module ]] || { echo "SKIP: no generic output module of speech-dispatcher" >&2; exit 77; }

if [[ ${ZUNTA_SPEECH_SESSION:-} != inner ]]; then
  work=$(mktemp -d)
  xvfb=
  finish() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
  }
  trap finish EXIT
  # The server picks a free display itself, so that parallel sessions never meet.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 150); do [[ -s $work/display ]] && break; sleep 0.2; done
  [[ -s $work/display ]] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  for _ in $(seq 150); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  xdpyinfo >/dev/null 2>&1 || { echo "FAIL: Xvfb did not answer" >&2; exit 1; }
  # Everything the reader and its services keep or write stays in the session's own folder.
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
  export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  # The reader speaks English words around the program's own Russian texts: its messages, role
  # names and punctuation, whatever the caller's locale.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset LANGUAGE
  export ZUNTA_SPEECH_WORK=$work
  set +e
  # The bus daemon complains that it may not raise its file limit; that is harmless here.
  ZUNTA_SPEECH_SESSION=inner dbus-run-session -- "$0" "$@" 2> >(grep -v 'fd limit' >&2)
  status=$?
  set -e
  exit "$status"
fi

work=$ZUNTA_SPEECH_WORK
export ZUNTA_SPOKEN="$work/spoken.txt"
: >"$ZUNTA_SPOKEN"
bus= speech= reader=
stop_services() {
  for p in $reader $speech $bus; do kill "$p" 2>/dev/null || true; done
  # ZUNTA_SPOKEN_KEEP=FILE keeps what was said, to read at leisure.
  [[ -n ${ZUNTA_SPOKEN_KEEP:-} ]] && cp "$ZUNTA_SPOKEN" "$ZUNTA_SPOKEN_KEEP" || true
}
trap stop_services EXIT

"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!

# speech-dispatcher with one output module: the generic module, whose "synthesis" is the script
# that writes the text down. Messages are passed whole (no splitting at punctuation); audio goes to
# ALSA's null device, as the module opens a sound device though it never plays.
mkdir -p "$work/speech/modules" "$work/speech/log"
cat >"$work/speech/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speech/log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule "record"
AddModule "record" "sd_generic" "record.conf"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
CONF
cat >"$work/speech/modules/record.conf" <<CONF
GenericExecuteSynth "\'$here/speech_record.sh\' \'$ZUNTA_SPOKEN\' \'\$DATA\'"
GenericMaxChunkLength 100000
GenericDelimiters "^"
GenericLanguage "c" "c" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "en-US" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
AddVoice "en" "MALE1" "record"
AddVoice "ru" "MALE1" "record"
DefaultVoice "record"
CONF
export SPEECHD_ADDRESS="unix_socket:$work/runtime/speechd.sock"
speech-dispatcher --run-single --config-dir "$work/speech" --module-dir "$(dirname "$module")" \
  --communication-method unix_socket --socket-path "$work/runtime/speechd.sock" --timeout 0 \
  --pid-file "$work/speech/pid" >"$work/speech/out.txt" 2>&1 &
speech=$!
for _ in $(seq 150); do [[ -S $work/runtime/speechd.sock ]] && break; sleep 0.2; done
[[ -S $work/runtime/speechd.sock ]] || {
  echo "FAIL: speech-dispatcher did not start" >&2
  cat "$work/speech/out.txt" "$work/speech/log/"* >&2 2>/dev/null || true
  exit 1
}

# Orca with the settings of a first start, kept in a folder of the session's own, started past the
# launcher's check for other readers of this user on the machine (orca_run.py says why). It
# greets once it listens; until then nothing that the program says would be heard.
/usr/bin/python3 "$here/orca_run.py" "$work/orca" >"$work/orca.out" 2>&1 &
reader=$!
for _ in $(seq 600); do [[ -s $ZUNTA_SPOKEN ]] && break; sleep 0.2; done
[[ -s $ZUNTA_SPOKEN ]] || {
  echo "FAIL: Orca said nothing on starting" >&2
  cat "$work/orca.out" >&2
  exit 1
}

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
