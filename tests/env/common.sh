# shellcheck shell=bash
# Helpers of the test environment's start-*.sh and stop-*.sh scripts (sourced, not run).
# Every daemon runs with its standard streams on files, so that CTest does not wait for it, and
# is stopped through the PID file its start script wrote.

set -euo pipefail

fail() {
    echo "test environment: $*" >&2
    exit 1
}

require() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 ||
            fail "'$program' is missing; scripts/install-deps.sh installs it"
    done
}

# True while the process runs (a zombie waiting to be reaped counts as ended).
alive() {
    local pid=$1 state
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || return 1
    state=$(sed -e 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [ "$state" != Z ] && [ "$state" != X ]
}

# wait_gone PID TENTHS: true once the process has ended, false when the time ran out first.
wait_gone() {
    local pid=$1 i
    for ((i = 0; i < $2; i++)); do
        alive "$pid" || return 0
        sleep 0.1
    done
    ! alive "$pid"
}

# stop_pid_file FILE NAME: ends the process the file names if it still is NAME (a PID from an
# earlier run may have been reused): SIGTERM, then after three seconds SIGKILL for it and the
# helpers it started, which it had no chance to stop itself.
stop_pid_file() {
    local file=$1 name=$2 pid
    local -a children
    [ -f "$file" ] || return 0
    pid=$(cat "$file")
    if alive "$pid" && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "${name:0:15}" ]; then
        read -ra children <<<"$(cat /proc/"$pid"/task/*/children 2>/dev/null || true)"
        kill -TERM "$pid" 2>/dev/null || true
        if ! wait_gone "$pid" 30; then
            echo "test environment: $name ($pid) ignored SIGTERM, killing it" >&2
            kill -KILL "$pid" "${children[@]}" 2>/dev/null || true
            wait_gone "$pid" 30 || fail "$name ($pid) does not end"
        fi
    fi
    rm -f "$file"
}

# free_display NUMBER: removes the lock of X display :NUMBER left by a server that has gone; a
# live foreign server there is not ours to take over.
free_display() {
    local lock=/tmp/.X$1-lock owner
    [ -e "$lock" ] || return 0
    owner=$(tr -d ' \n' <"$lock")
    alive "$owner" && fail "display :$1 is taken by process $owner"
    rm -f "$lock" "/tmp/.X11-unix/X$1"
}

# wait_until PID LOG DESCRIPTION COMMAND...: polls COMMAND for up to 30 seconds; fails with
# the daemon's log when the daemon dies or the time runs out.
wait_until() {
    local pid=$1 log=$2 what=$3 i
    shift 3
    for ((i = 0; i < 600; i++)); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        if ! alive "$pid"; then
            cat "$log" >&2 || true
            fail "$what exited before it was ready"
        fi
        sleep 0.05
    done
    cat "$log" >&2 || true
    fail "$what was not ready within 30 seconds"
}

# A Unix socket path must fit in sockaddr_un.
check_socket_path() {
    [ ${#1} -lt 100 ] || fail "socket path too long for a Unix socket: $1 (use a shorter build folder)"
}
