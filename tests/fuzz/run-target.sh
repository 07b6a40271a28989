#!/usr/bin/env bash
# run-target.sh <fuzz binary> <seconds> <seed corpus> <work folder>
# Fuzzes one target for the given time, starting from the committed seeds. New inputs go to
# <work folder>/corpus, a finding to <work folder>/artifacts/ (add it to the seeds with a
# regression test once fixed); the seeds themselves are never written to.
set -euo pipefail
binary=$1 seconds=$2 seeds=$3 work=$4
mkdir -p "$work/corpus" "$work/artifacts"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
