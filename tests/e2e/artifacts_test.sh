#!/usr/bin/env bash
# artifacts_test.sh PROBE: a failing end-to-end test (PROBE fails on purpose) leaves the
# screen, the recorded sound and the program's output in its artifacts folder.
set -euo pipefail
probe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BLINKORA_ARTIFACTS_DIR=$work/artifacts

fail() {
    echo "FAIL: $*" >&2
    sed -e 's/^/probe: /' "$work/probe.log" >&2 || true
    exit 1
}

if "$probe" >"$work/probe.log" 2>&1; then
    fail "the probe passed"
fi
folder=$BLINKORA_ARTIFACTS_DIR/EndToEndTest.FailsOnPurpose
[ -d "$folder" ] || fail "no artifacts folder $folder"
file "$folder/screen.png" | grep -q 'PNG image data, 1024 x 768' || fail "no screenshot"
file "$folder/sound.wav" | grep -q 'WAVE audio' || fail "no recorded sound"
# More than the header: the recording ran while the test did.
[ "$(stat -c %s "$folder/sound.wav")" -gt 4410 ] || fail "the recorded sound is empty"
[ -f "$folder/copy1.log" ] || fail "no output of the program"
echo "artifacts: $(cd "$folder" && echo *)"
