#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lindar on a local default installation:
# the installation root is the programs' folder, the data lie in a private database server under
# the data path (default: /var/lib/lindar as root, else ~/.local/share/Lindar), and the installation
# serves one municipality (LINDAR_OBEC="code=name", default a small municipality of the code list).
# On the first start Lindar creates the code lists; the first login ("Admin", empty password)
# creates the municipality's register.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
"$here/tools/setup.sh" "$build"
bin="$build/bin"
if [ "$(id -u)" -eq 0 ]; then data="${LINDAR_DATA:-/var/lib/lindar}"; else data="${LINDAR_DATA:-$HOME/.local/share/Lindar}"; fi
obec="${LINDAR_OBEC:-500020=Alekšince}"
mkdir -p "$data"
chmod 755 "$data"
ini="$bin/Lindar.ini"
if ! grep -qi '^DataPath=' "$ini" 2>/dev/null; then
  printf '[Params]\r\nDataPath=%s\r\nConnType=0\r\n\r\n' "$data" >> "$ini"
fi
if ! grep -qi '^\[ZoznamObci\]' "$ini" 2>/dev/null; then
  printf '[ZoznamObci]\r\n%s;\r\n\r\n' "$obec" >> "$ini"
fi
exec "$bin/Lindar"
