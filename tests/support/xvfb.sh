# Sourced by the scripts that run something under an X server of their own.
# start_xvfb FOLDER [SCREEN]: starts Xvfb on a display it picks free itself (-displayfd), so that
# parallel runs never meet, waits until it serves, and exports DISPLAY; xvfb_pid holds its process.
# Its output goes to FOLDER/xvfb.log. Answers 1 when the server did not start within 30 seconds.
start_xvfb() {  # folder [screen]
  local folder=$1 screen=${2:-1024x768x24} number=
  mkfifo "$folder/xvfb-display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/xvfb-display" \
    >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 30 number <"$folder/xvfb-display" || return 1
  export DISPLAY=":$number"
}
