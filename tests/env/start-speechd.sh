#!/usr/bin/env bash
# start-speechd.sh STATE_DIR SOUND_SOCKET: speech-dispatcher with espeak-ng on
# STATE_DIR/speechd.sock, speaking into the test sound server at SOUND_SOCKET.
source "$(dirname "$0")/common.sh"
state=$1
sound=$2
socket=$state/speechd.sock
require speech-dispatcher
modules=$(pkg-config --variable=modulebindir speech-dispatcher 2>/dev/null || true)
[ -x "${modules:-/usr/lib/speech-dispatcher-modules}/sd_espeak-ng" ] ||
    fail "the espeak-ng module of speech-dispatcher is missing (speech-dispatcher-espeak-ng)"
[ -S "$sound" ] || fail "the test sound server is not running ($sound)"
check_socket_path "$socket"
mkdir -p "$state/home" "$state/runtime" "$state/config" "$state/log"
chmod 700 "$state/runtime"
stop_pid_file "$state/speechd.pid" speech-dispatcher
rm -f "$socket"

# A locale that is surely installed: the service fails to start under one that is not.
HOME=$state/home XDG_RUNTIME_DIR=$state/runtime XDG_CONFIG_HOME=$state/config \
    PULSE_SERVER=unix:$sound LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" --log-dir "$state/log" --pid-file "$state/speechd.own.pid" \
    </dev/null >"$state/speechd.log" 2>&1 &
echo $! >"$state/speechd.pid"
wait_until "$!" "$state/speechd.log" "speech-dispatcher" test -S "$socket"
