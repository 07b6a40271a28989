#!/usr/bin/env bash
# accessibility_test.sh PROGRAM PROBE: the program on a private accessibility bus, read by the
# probe as a screen reader reads it. Needs the test X server (DISPLAY). Every daemon started
# here is stopped by its PID, whatever the probe's result.
set -euo pipefail
program=$1
probe=$2
for tool in dbus-launch xdotool /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
# Ends a process and the helpers it started (the bus launcher starts the bus and the registry).
stop_tree() {
    local pid=$1 child
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
        stop_tree "$child"
    done
    kill -TERM "$pid" 2>/dev/null || true
}
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        stop_tree "$pid"
    done
    rm -rf "$work"
}
trap cleanup EXIT

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=("$!")
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
# The practice store of a test copy is its own, never the user's.
export XDG_DATA_HOME=$work/data
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids=("$!" "${pids[@]}")
if ! /usr/bin/python3 "$probe"; then
    echo "--- the program's output" >&2
    cat "$work/program.log" >&2
    exit 1
fi
