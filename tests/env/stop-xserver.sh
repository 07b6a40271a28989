#!/usr/bin/env bash
# stop-xserver.sh STATE_DIR
source "$(dirname "$0")/common.sh"
stop_pid_file "$1/xvfb.pid" Xvfb
