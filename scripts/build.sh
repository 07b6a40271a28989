#!/usr/bin/env bash
# scripts/build.sh [preset]: configures and builds a preset of CMakePresets.json (dev by default,
# into build/dev/). Configuring each time keeps a folder configured by an older version of the
# presets in step with them.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
