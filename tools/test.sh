#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (database tests against a private cluster
# that the run starts and stops itself; window tests offscreen).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
"$here/tools/setup.sh" "$build"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
