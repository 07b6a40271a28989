#!/usr/bin/env bash
# start-xserver.sh STATE_DIR DISPLAY_NUMBER: a private Xvfb on :DISPLAY_NUMBER.
source "$(dirname "$0")/common.sh"
state=$1
number=$2
require Xvfb xdpyinfo
mkdir -p "$state"
stop_pid_file "$state/xvfb.pid" Xvfb

# A lock file left by a server that has gone is removed; a live foreign server is not ours.
lock=/tmp/.X$number-lock
if [ -e "$lock" ]; then
    owner=$(tr -d ' \n' <"$lock")
    alive "$owner" && fail "display :$number is taken by process $owner"
    rm -f "$lock" "/tmp/.X11-unix/X$number"
fi

# -noreset: the server would otherwise reset the lock keys whenever its last client leaves.
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset \
    </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >"$state/xvfb.pid"
wait_until "$!" "$state/xvfb.log" "Xvfb :$number" xdpyinfo -display ":$number"
