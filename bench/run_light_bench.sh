#!/usr/bin/env bash
# The light reader on encoded clips: decoding and detection speed against real time on one core
# (blinkora-read, and the ffmpeg command's decoding alone for comparison), and per difficulty and
# speed the characters read wrong (blinkora-read) and the detector's worst change time error
# (light_edge_bench), and a hand's keying: 8 wpm with every mark and dark up to 22 % off.
#     bench/run_light_bench.sh [BUILD_DIR] [--speed-only|--accuracy-only|--hand-only]
# Needs ffmpeg, taskset and python3. Clips go to a temporary folder removed at the end.
set -euo pipefail

build=${1:-build/dev}
mode=${2:-all}
maker=$build/tests/support/light_clip_maker
reader=$build/cli/blinkora-read
edges=$build/bench/light_edge_bench
for program in "$maker" "$reader" "$edges"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
work=$(mktemp -d /tmp/blinkora-light-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

# encode SIZE OUT MAKER-ARGUMENTS...: one clip, H.264 in MP4 as a phone records it.
encode() {
    local size=$1 out=$2
    shift 2
    "$maker" --size "$size" "$@" |
        ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt gray -s "$size" -r 30 -i - \
            -c:v libx264 -preset veryfast -pix_fmt yuv420p "$out"
}

# cpu_seconds COMMAND...: user + system time of a command pinned to one core.
cpu_seconds() {
    /usr/bin/time -o "$work/time" -f '%U %S' taskset -c 0 "$@" >/dev/null 2>&1
    awk '{print $1 + $2}' "$work/time"
}

# Random groups of five of the letters and digits, from a fixed seed.
groups() {
    python3 -c "
import random
random.seed($1)
chars = 'abcdefghijklmnopqrstuvwxyz0123456789'
print(' '.join(''.join(random.choice(chars) for _ in range(5)) for _ in range($2)))"
}

speed() {
    local clip=$work/speed.mp4 duration reading decoding
    encode 640x480 "$clip" --wpm 15 --noise 6 --blur 4 --shake 1 --exposure 0.3 --steady \
        "$(groups 7 10)"
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$clip")
    reading=$(cpu_seconds "$reader" "$clip")
    decoding=$(cpu_seconds ffmpeg -nostdin -v error -threads 1 -i "$clip" -f null -)
    awk -v d="$duration" -v r="$reading" -v f="$decoding" 'BEGIN {
        printf "640x480 30 fps clip of %.1f s, one core (taskset -c 0):\n", d
        printf "  blinkora-read (decode + detect + read): %.2f s CPU, %.1fx real time\n", r, d / r
        printf "  ffmpeg -threads 1 decode only:          %.2f s CPU, %.1fx real time\n", f, d / f
    }'
}

# Characters wrong: the edit distance between the text sent and the text read.
wrong_count() {
    python3 -c "
import sys
a, b = sys.argv[1], sys.argv[2]
d = list(range(len(b) + 1))
for i, x in enumerate(a, 1):
    prev, d[0] = d[0], i
    for j, y in enumerate(b, 1):
        prev, d[j] = d[j], min(d[j] + 1, d[j - 1] + 1, prev + (x != y))
print(d[len(b)])" "$1" "$2"
}

# ... per character, in %.
wrong_percent() {
    awk -v e="$(wrong_count "$1" "$2")" -v n="${#1}" 'BEGIN { printf "%.1f", 100 * e / n }'
}

# A hand keying at 8 wpm, every mark and dark up to 22 % off, six texts of eight groups.
hand() {
    local seed text read clip=$work/hand.mp4 wrong=0 total=0
    for seed in 1 2 3 4 5 6; do
        text=$(groups $((20 + seed)) 8)
        encode 320x240 "$clip" --wpm 8 --jitter 0.22 --seed "$seed" --noise 4 "$text"
        read=$("$reader" "$clip" || true)
        wrong=$((wrong + $(wrong_count "$text" "$read")))
        total=$((total + ${#text}))
    done
    awk -v w="$wrong" -v t="$total" \
        'BEGIN { printf "hand at 8 wpm, 22 %% jitter: %d of %d characters wrong (%.1f %%)\n", w, t, 100 * w / t }'
}

accuracy() {
    local difficulties=("clean:" "noise:--noise 10" "blur:--blur 10" "shake:--shake 2"
        "exposure:--exposure 0.35" "steady lamp:--steady"
        "all:--noise 6 --blur 4 --shake 1 --exposure 0.3 --steady" "slow lamp:--fade 200")
    local speeds=("5 wpm:--wpm 5:4" "12 wpm:--wpm 12:8" "20 wpm:--wpm 20:10"
        "Speed 6:--speed 6:4" "Speed 10:--speed 10:6" "Speed 15:--speed 15:8")
    printf '%-12s' ""
    for s in "${speeds[@]}"; do printf '%10s' "${s%%:*}"; done
    printf '\n(characters wrong in %% / the worst error of a change time in ms)\n'
    local d s text read clip options worst
    for d in "${difficulties[@]}"; do
        printf '%-12s' "${d%%:*}"
        for s in "${speeds[@]}"; do
            IFS=: read -r _ options count <<<"$s"
            text=$(groups 11 "$count")
            clip=$work/accuracy.mp4
            # shellcheck disable=SC2086 # the options are words
            encode 320x240 "$clip" ${d#*:} $options "$text"
            read=$("$reader" "$clip" || true)
            # shellcheck disable=SC2086
            worst=$("$edges" "$clip" $options "$text" | sed 's/.*max \([0-9.]*\) ms/\1/')
            printf '%10s' "$(wrong_percent "$text" "$read")/$worst"
        done
        printf '\n'
    done
}

case $mode in
--speed-only) speed ;;
--accuracy-only) accuracy ;;
--hand-only) hand ;;
*) speed && accuracy && hand ;;
esac
