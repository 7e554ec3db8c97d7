#!/usr/bin/env bash
# Two builds of one benchmark side by side in one run: each run of the first is followed by a
# run of the second, so both see the same load on the machine, and only each program's summary
# is kept: its headings (a line ending in ":") and the indented lines under them.
#
# Usage: bench/side-by-side.sh RUNS BEFORE AFTER [ARGS...]
#   e.g. bench/side-by-side.sh 5 /tmp/bench-menu-main build/bin/bench-menu
#        bench/side-by-side.sh 2 /tmp/bench-seeding-main build/bin/bench-seeding --quick
#   A program that finds its files beside itself (bench-seeding and the sample catalogue in
#   share/plumvale/catalogue) must stay in its build tree's bin/.
set -euo pipefail
[[ $# -ge 3 ]] || { sed -n 2,10p "$0" >&2; exit 2; }
runs=$1 before=$2 after=$3
shift 3
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for ((i = 1; i <= runs; i++)); do
  for program in "$before" "$after"; do
    echo "=== run $i: $program"
    "$program" "$@" 2>/dev/null | grep -E '^[A-Z][^ ].*:$|^  ' || true
  done
done
