#!/usr/bin/env bash
# run_timing_bench.sh [TIMING_BENCH] [OPTIONS...]: the lamp timing bench offscreen, then on a
# private X server that this script starts and stops. TIMING_BENCH defaults to
# build/dev/bench/timing_bench; OPTIONS go to the bench (--idle-only, --busy-only, --speed=N,
# --naive, --trace-late=MS). Every run of the bench plays all its texts idle and with one core
# busy, about six minutes per platform.
set -euo pipefail

bench=${1:-build/dev/bench/timing_bench}
shift || true
[ -x "$bench" ] || { echo "no timing bench at '$bench'; build the target timing_bench" >&2; exit 1; }
for program in Xvfb xdpyinfo; do
    command -v "$program" >/dev/null ||
        { echo "$program is needed (apt-get install xvfb x11-utils)" >&2; exit 1; }
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" "$@"

# The first display number with no server (and no lock file) on it.
display=
for number in $(seq 901 999); do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
        display=$number
        break
    fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset \
    </dev/null >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    xdpyinfo -display ":$display" >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$runtime/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
xdpyinfo -display ":$display" >/dev/null 2>&1 || { echo "Xvfb :$display did not start" >&2; exit 1; }

echo "== Xvfb :$display"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bench" "$@"
