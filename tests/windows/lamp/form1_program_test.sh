#!/usr/bin/env bash
# form1_program_test.sh PROGRAM: the built program starts on the test X server with its real
# devices and shows the lamp window alone, at its place and size, with the program's icon,
# drawn in the fonts it is laid out for, its pixels sent through the X connection.
set -euo pipefail
program=$1
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
# The practice store of a test copy is its own, never the user's.
export XDG_DATA_HOME=$work/data

fail() {
    echo "FAIL: $*" >&2
    sed -e 's/^/program: /' "$work/program.log" >&2 || true
    exit 1
}

"$program" >"$work/program.log" 2>&1 &
pid=$!
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Blinkora 3\.03$' | head -n 1) ||
    fail "the lamp window did not appear"

info=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
[ "$(field 'Absolute upper-left X')" = 179 ] || fail "x is $(field 'Absolute upper-left X')"
[ "$(field 'Absolute upper-left Y')" = 95 ] || fail "y is $(field 'Absolute upper-left Y')"
[ "$(field Width)" = 792 ] || fail "width is $(field Width)"
# The client area is 610 high; the menu bar adds its own height above it.
height=$(field Height)
[ "$height" -gt 610 ] && [ "$height" -lt 660 ] || fail "height is $height"

# Qt sets the icon property only when the window's icon could be read from the resources.
xprop -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) =' ||
    fail "the window has no icon"

for hidden in 'Control Panel' 'Network QSO'; do
    if xdotool search --onlyvisible --name "^$hidden\$" >/dev/null; then
        fail "'$hidden' is shown at start"
    fi
done
# The window has been drawn once it shows more than one colour; by then the program has loaded
# its fonts and, had it used MIT-SHM, mapped the segment the X server shares with it.
drawn=false
for _ in $(seq 200); do
    colours=$(import -window "$window" -format '%k' info: 2>/dev/null || echo 0)
    if [ "${colours:-0}" -gt 1 ]; then
        drawn=true
        break
    fi
    sleep 0.1
done
$drawn || fail "the lamp window was never drawn"
maps=$(cat "/proc/$pid/maps")
# "MS Sans Serif" and "Tahoma" are drawn in Liberation Sans, which has their widths; the
# default fallback (DejaVu Sans) is wide enough to clip captions.
grep -q 'LiberationSans' <<<"$maps" || fail "the windows are not drawn in Liberation Sans"
# Pixels go through the X connection: a segment shared with the X server would be mapped.
if grep -qE 'memfd:xorg|SYSV' <<<"$maps"; then
    fail "the program shares memory with the X server (MIT-SHM)"
fi

kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
echo "lamp window $window: 792x$height at 179,95"
