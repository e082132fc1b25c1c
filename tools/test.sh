#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (database tests against a private cluster
# that the run starts and stops itself; window tests offscreen). Ends with the wall time of each step.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
mkdir -p "$build"
timings="$build/timings.txt"
: > "$timings"
LINDAR_TIMINGS="$timings" "$here/tools/setup.sh" "$build"
cd "$build"
started=$(date +%s)
rc=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 900 || rc=$?
printf 'tests %d\n' $(($(date +%s) - started)) >> "$timings"

echo
echo "Wall time (s):"
awk '{ printf "  %-6s %6d\n", $1, $2; total += $2 } END { printf "  %-6s %6d\n", "total", total }' "$timings"
exit "$rc"
