# Waits on what the screen reader said, for tests run inside speech_session.sh: every utterance
# is one line of $ZUNTA_SPOKEN. Each wait polls the file and gives up only after a generous time,
# so that a slow or busy machine is waited for, never raced. Sourced; the test defines `fail`.

# The number of lines said so far: a mark to wait from.
spoken_mark() {
  wc -l <"$ZUNTA_SPOKEN"
}

# The lines said after mark `from`.
spoken_since() {  # from
  tail -n +"$(( $1 + 1 ))" "$ZUNTA_SPOKEN"
}

# True as soon as the lines said after mark `from` hold every `text` (fixed strings, case
# sensitive), each in a line after the one that held the text before it; false after `seconds`.
heard_in_order() {  # from, seconds, text...
  local from=$1 tries=$(( $2 * 5 ))
  shift 2
  for _ in $(seq "$tries"); do
    if spoken_since "$from" | awk -v n=$# '
        BEGIN { for (i = 1; i <= n; i++) want[i] = ARGV[i]; ARGC = 1; k = 1 }
        k <= n && index($0, want[k]) > 0 { k++ }
        END { exit !(k > n) }' "$@"; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# The first line after mark `from` that holds `text`, once one is said; false after `seconds`.
line_heard() {  # from, seconds, text
  local tries=$(( $2 * 5 ))
  for _ in $(seq "$tries"); do
    local line
    line=$(spoken_since "$1" | grep -F -m 1 -- "$3") && { printf '%s\n' "$line"; return 0; }
    sleep 0.2
  done
  return 1
}

# Presses `key` (an xdotool key name) and waits until the reader has said every `text` in order.
say_after_key() {  # key, text...
  local from
  from=$(spoken_mark)
  local key=$1
  shift
  xdotool key "$key"
  heard_in_order "$from" 60 "$@" || {
    echo "--- said after $key:" >&2
    spoken_since "$from" >&2
    fail "after $key, not heard in order: $*"
  }
}
