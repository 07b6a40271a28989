#!/usr/bin/env bash
# Configures and builds into build/ (or $BLINKORA_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BLINKORA_BUILD_DIR:-build}
# Line tables are enough for backtraces and profiles; full debug information makes each file
# take about a third longer to compile.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BLINKORA_BUILD_TYPE:-RelWithDebInfo} \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
