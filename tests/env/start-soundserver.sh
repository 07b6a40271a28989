#!/usr/bin/env bash
# start-soundserver.sh STATE_DIR: a private PulseAudio on STATE_DIR/pulse.sock whose default
# sink, testsink, plays into nothing; record it from testsink.monitor.
source "$(dirname "$0")/common.sh"
state=$1
socket=$state/pulse.sock
require pulseaudio pactl parec
check_socket_path "$socket"
mkdir -p "$state/home" "$state/runtime" "$state/config"
chmod 700 "$state/runtime"
stop_pid_file "$state/pulseaudio.pid" pulseaudio
rm -f "$socket"

# norewinds and the small latency of the recorder keep short sounds in the monitor. The
# private home and runtime folders keep it away from any other PulseAudio on the machine.
HOME=$state/home XDG_RUNTIME_DIR=$state/runtime XDG_CONFIG_HOME=$state/config \
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --disable-shm=yes \
    -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
    -L "module-null-sink sink_name=testsink norewinds=1 rate=44100 channels=1" \
    </dev/null >"$state/pulseaudio.log" 2>&1 &
echo $! >"$state/pulseaudio.pid"
export PULSE_SERVER=unix:$socket
wait_until "$!" "$state/pulseaudio.log" "PulseAudio" pactl info
pactl set-default-sink testsink
