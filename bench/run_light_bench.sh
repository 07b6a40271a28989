#!/usr/bin/env bash
# The light reader on encoded clips: decoding and detection speed against real time on one core
# (blinkora-read, and the ffmpeg command's decoding alone for comparison), and per difficulty and
# speed the characters read wrong (blinkora-read) and the detector's worst change time error
# (light_edge_bench), and a hand's keying and a slow lamp at 8 and 12 wpm.
#     bench/run_light_bench.sh [BUILD_DIR] [--speed-only|--accuracy-only|--hand-only]
#                              [--compare=OTHER_BUILD_DIR]
# --compare reads every clip with OTHER_BUILD_DIR's blinkora-read too, side by side: each
# figure is then "other -> this build".
# Needs ffmpeg, taskset and python3. Clips go to a temporary folder removed at the end.
set -euo pipefail

build=build/dev
mode=all
other=
for argument in "$@"; do
    case $argument in
    --compare=*) other=${argument#--compare=}/cli/blinkora-read ;;
    --*) mode=$argument ;;
    *) build=$argument ;;
    esac
done
maker=$build/tests/support/light_clip_maker
reader=$build/cli/blinkora-read
edges=$build/bench/light_edge_bench
for program in "$maker" "$reader" "$edges" ${other:+"$other"}; do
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

# speed_line LABEL DURATION COMMAND...: CPU time of a command against the clip's length.
speed_line() {
    local label=$1 duration=$2 cpu
    shift 2
    cpu=$(cpu_seconds "$@")
    awk -v l="$label" -v d="$duration" -v c="$cpu" \
        'BEGIN { printf "  %-40s %.2f s CPU, %.1fx real time\n", l ":", c, d / c }'
}

speed() {
    local clip=$work/speed.mp4 duration
    encode 640x480 "$clip" --wpm 15 --noise 6 --blur 4 --shake 1 --exposure 0.3 --steady \
        "$(groups 7 10)"
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$clip")
    printf '640x480 30 fps clip of %.1f s, one core (taskset -c 0):\n' "$duration"
    speed_line "blinkora-read (decode + detect + read)" "$duration" "$reader" "$clip"
    if [ -n "$other" ]; then
        speed_line "the other build's blinkora-read" "$duration" "$other" "$clip"
    fi
    speed_line "ffmpeg -threads 1 decode only" "$duration" \
        ffmpeg -nostdin -v error -threads 1 -i "$clip" -f null -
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

# wrong_read TEXT CLIP [READER]: characters READER (this build's by default) reads wrong.
wrong_read() {
    wrong_count "$1" "$("${3:-$reader}" "$2" || true)"
}

# A hand's keying and a slow lamp, six texts of eight groups each at 320 x 240, noise 4.
hand() {
    local rows=("8 wpm, every mark and dark up to 22 % off (uniform):--wpm 8 --jitter 0.22"
        "8 wpm, normal spread of 22 % (standard deviation):--wpm 8 --jitter 0.22 --gaussian"
        "8 wpm, normal 22 %, letter gaps 4 dots, word gaps 9:--wpm 8 --jitter 0.22 --gaussian --char-gap 4 --word-gap 9"
        "8 wpm, a slow lamp dying away over 200 ms:--wpm 8 --fade 200"
        "12 wpm, the same slow lamp:--wpm 12 --fade 200")
    local row seed text clip=$work/hand.mp4 wrong otherWrong total
    for row in "${rows[@]}"; do
        wrong=0 otherWrong=0 total=0
        for seed in 1 2 3 4 5 6; do
            text=$(groups $((20 + seed)) 8)
            # shellcheck disable=SC2086 # the options are words
            encode 320x240 "$clip" ${row#*:} --seed "$seed" --noise 4 "$text"
            wrong=$((wrong + $(wrong_read "$text" "$clip")))
            if [ -n "$other" ]; then
                otherWrong=$((otherWrong + $(wrong_read "$text" "$clip" "$other")))
            fi
            total=$((total + ${#text}))
        done
        if [ -n "$other" ]; then
            awk -v r="${row%%:*}" -v o="$otherWrong" -v w="$wrong" -v t="$total" 'BEGIN {
                printf "%s: %d -> %d of %d characters wrong (%.1f %% -> %.1f %%)\n",
                    r, o, w, t, 100 * o / t, 100 * w / t }'
        else
            awk -v r="${row%%:*}" -v w="$wrong" -v t="$total" \
                'BEGIN { printf "%s: %d of %d characters wrong (%.1f %%)\n", r, w, t, 100 * w / t }'
        fi
    done
}

accuracy() {
    local difficulties=("clean:" "noise:--noise 10" "blur:--blur 10" "shake:--shake 2"
        "exposure:--exposure 0.35" "steady lamp:--steady"
        "all:--noise 6 --blur 4 --shake 1 --exposure 0.3 --steady" "slow lamp:--fade 200")
    local speeds=("5 wpm:--wpm 5:4" "12 wpm:--wpm 12:8" "20 wpm:--wpm 20:10"
        "Speed 6:--speed 6:4" "Speed 10:--speed 10:6" "Speed 15:--speed 15:8")
    local width=10
    [ -z "$other" ] || width=16
    printf '%-12s' ""
    for s in "${speeds[@]}"; do printf "%${width}s" "${s%%:*}"; done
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
            if [ -n "$other" ]; then
                printf '%16s' "$(wrong_percent "$text" "$("$other" "$clip" || true)")->$(
                    wrong_percent "$text" "$read")/$worst"
            else
                printf '%10s' "$(wrong_percent "$text" "$read")/$worst"
            fi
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
