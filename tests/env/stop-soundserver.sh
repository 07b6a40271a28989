#!/usr/bin/env bash
# stop-soundserver.sh STATE_DIR
source "$(dirname "$0")/common.sh"
stop_pid_file "$1/pulseaudio.pid" pulseaudio
rm -f "$1/pulse.sock"
