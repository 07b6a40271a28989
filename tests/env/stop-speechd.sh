#!/usr/bin/env bash
# stop-speechd.sh STATE_DIR
source "$(dirname "$0")/common.sh"
# The service can wedge without a sound server and ignore SIGTERM; stop_pid_file then kills it.
stop_pid_file "$1/speechd.pid" speech-dispatcher
rm -f "$1/speechd.sock"
