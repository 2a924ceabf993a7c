#!/bin/sh
# The "synthesiser" of the test voice: speech-dispatcher runs it for every utterance with the text
# as its second argument; it appends the text to FILE as one line, line breaks turned into blanks,
# and returns at once, as a voice that has finished speaking.
# usage: speech_record.sh FILE TEXT
text=$(printf '%s' "$2" | tr '\n\r' '  ')
printf '%s\n' "$text" >>"$1"
