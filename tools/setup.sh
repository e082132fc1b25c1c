#!/usr/bin/env bash
# Installs the Debian packages the suite needs (only those that are missing) and builds it.
# Usage: tools/setup.sh [build-dir]
# With LINDAR_TIMINGS set to a file, appends the wall time of the installation and of the build
# to it ("setup <s>", "build <s>").
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
started=$(date +%s)

mapfile -t wanted < <(grep -v '^#' "$here/tools/packages.txt" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The Debian package starts a cluster of its own; the suite runs private clusters and needs none.
if command -v pg_lsclusters >/dev/null && [ "$(id -u)" -eq 0 ]; then
  pg_lsclusters -h 2>/dev/null | awk '$4=="online"{print $1, $2}' | while read -r v c; do pg_ctlcluster "$v" "$c" stop || true; done
fi
installed=$(date +%s)

# The build arrangement (shared libraries, precompiled header, no debug information) is described
# in docs/build.md.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)"
built=$(date +%s)

if [ -n "${LINDAR_TIMINGS:-}" ]; then
  printf 'setup %d\nbuild %d\n' $((installed - started)) $((built - installed)) >> "$LINDAR_TIMINGS"
fi
