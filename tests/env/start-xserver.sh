#!/usr/bin/env bash
# start-xserver.sh STATE_DIR DISPLAY_NUMBER: a private Xvfb on :DISPLAY_NUMBER.
source "$(dirname "$0")/common.sh"
state=$1
number=$2
require Xvfb xdpyinfo
mkdir -p "$state"
stop_pid_file "$state/xvfb.pid" Xvfb

free_display "$number"

# -noreset: the server would otherwise reset the lock keys whenever its last client leaves.
# The end-to-end tests time what the screen shows to a few milliseconds: the server runs ahead
# of the tests beside it where the system allows (nice only warns where not).
nice -n -10 Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset \
    </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >"$state/xvfb.pid"
wait_until "$!" "$state/xvfb.log" "Xvfb :$number" xdpyinfo -display ":$number"
