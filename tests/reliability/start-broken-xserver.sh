#!/usr/bin/env bash
# start-broken-xserver.sh STATE_DIR DISPLAY_NUMBER KIND: a private Xvfb whose keyboard the
# program cannot use. KIND is "no-xtest" (the server lacks the XTEST extension) or
# "no-lock-keys" (its keyboard map has no Caps Lock and no Num Lock key). Stop it with
# tests/env/stop-xserver.sh STATE_DIR.
source "$(dirname "$0")/../env/common.sh"
state=$1
number=$2
kind=$3
require Xvfb xdpyinfo xmodmap
case $kind in
no-xtest) extension=(-extension XTEST) ;;
no-lock-keys) extension=() ;;
*) fail "unknown kind of X server: $kind" ;;
esac
mkdir -p "$state"
stop_pid_file "$state/xvfb.pid" Xvfb

free_display "$number"

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset "${extension[@]}" \
    </dev/null >"$state/xvfb.log" 2>&1 &
echo $! >"$state/xvfb.pid"
wait_until "$!" "$state/xvfb.log" "Xvfb :$number" xdpyinfo -display ":$number"
if [ "$kind" = no-lock-keys ]; then
    xmodmap -display ":$number" -e "keysym Caps_Lock =" -e "keysym Num_Lock ="
fi
