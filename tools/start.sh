#!/usr/bin/env bash
# Installs what is missing, builds, and starts the suite on a local default installation:
# the installation root is the programs' folder, the data lie in a private cluster under the
# data path (default: /var/lib/lindar as root, else ~/.local/share/Lindar).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
"$here/tools/setup.sh" "$build"
bin="$build/bin"
if [ "$(id -u)" -eq 0 ]; then data="${LINDAR_DATA:-/var/lib/lindar}"; else data="${LINDAR_DATA:-$HOME/.local/share/Lindar}"; fi
mkdir -p "$data"
chmod 755 "$data"
ini="$bin/Lindar.ini"
if ! grep -qi '^DataPath=' "$ini" 2>/dev/null; then
  printf '[Params]\r\nDataPath=%s\r\nConnType=0\r\n' "$data" > "$ini"
fi
data="$(grep -i '^DataPath=' "$ini" | head -n1 | cut -d= -f2- | tr -d '\r')"
if [ -x "$bin/Lindar" ]; then
  exec "$bin/Lindar"
fi
exec "$bin/crKodrix14" "$data/Lindar-14/Kodrix.add;D" "0" "Lindar"
