#!/usr/bin/env bash
# The program's start, side by side for several builds of it: the time from starting it to its
# lamp window being mapped, its resident memory two seconds later, and its wake-ups (context
# switches of all its threads) over the next ten seconds while nothing happens.
#     bench/run_start_bench.sh [--runs=N] [--watch=START_WATCH] [--no-sound-server] LABEL=PROGRAM...
# e.g. bench/run_start_bench.sh previous=../old/build/release/blinkora now=build/release/blinkora
# Each run starts the programs one after the other, N runs (default 7); it prints the median of
# each figure and their range. Everything runs on a private Xvfb without a window manager and a
# private PulseAudio server with a null sink (as a desktop has a sound server; the click connects
# to it at start), both started here and stopped by their PIDs; --no-sound-server leaves the
# sound server out. Needs Xvfb, xdpyinfo and pulseaudio; start_watch is built with the
# benchmarks (default build/dev/bench/start_watch).
set -euo pipefail

runs=7
watch=build/dev/bench/start_watch
sound=yes
programs=()
for argument; do
    case $argument in
        --runs=*) runs=${argument#--runs=} ;;
        --watch=*) watch=${argument#--watch=} ;;
        --no-sound-server) sound=no ;;
        *=*) programs+=("$argument") ;;
        *)
            echo "usage: $0 [--runs=N] [--watch=START_WATCH] LABEL=PROGRAM..." >&2
            exit 2
            ;;
    esac
done
[ ${#programs[@]} -gt 0 ] || { echo "usage: $0 [--runs=N] LABEL=PROGRAM..." >&2; exit 2; }
[ -x "$watch" ] || { echo "missing $watch: build the target start_watch first" >&2; exit 1; }
for entry in "${programs[@]}"; do
    [ -x "${entry#*=}" ] || { echo "missing ${entry#*=}" >&2; exit 1; }
done

work=$(mktemp -d /tmp/blinkora-start-bench-XXXXXX)
chmod 700 "$work"
# Each start opens a practice store of its own, never the user's progress.
export XDG_DATA_HOME=$work/data
pids=()
stop() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

display=:$((400 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
if [ $sound = yes ]; then
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        --disable-shm=yes -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
        -L "module-null-sink sink_name=benchsink rate=44100 channels=1" >"$work/pulse.log" 2>&1 &
    pids+=($!)
fi
# Without the sound server the socket stays missing, and the click finds no server.
export DISPLAY=$display PULSE_SERVER=unix:$work/pulse.sock XDG_RUNTIME_DIR=$work LANG=C.UTF-8
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && { [ $sound = no ] || [ -S "$work/pulse.sock" ]; } && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

for run in $(seq "$runs"); do
    for entry in "${programs[@]}"; do
        label=${entry%%=*}
        echo "$label $("$watch" 'Blinkora 3.03' 2 10 "${entry#*=}")" >>"$work/results"
    done
    echo "run $run of $runs done" >&2
done

# The median and range of each figure per label.
for entry in "${programs[@]}"; do
    label=${entry%%=*}
    grep "^$label " "$work/results" | sed 's/[a-z_]*=//g' | sort -n -k2 |
        awk -v label="$label" '
            { mapped[NR] = $2; rss[NR] = $3 / 1024; wake[NR] = $4; threads[NR] = $5 }
            function median(a, n,   i, j, t) {
                for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
                    if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
            }
            function low(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
            function high(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
            END {
                printf "%-10s start to lamp window %6.0f ms (%.0f-%.0f), resident %5.1f MiB (%.1f-%.1f), ", label, median(mapped, NR), low(mapped, NR), high(mapped, NR), median(rss, NR), low(rss, NR), high(rss, NR)
                printf "idle wake-ups in 10 s %d (%d-%d), threads %d\n", median(wake, NR), low(wake, NR), high(wake, NR), median(threads, NR)
            }'
done
