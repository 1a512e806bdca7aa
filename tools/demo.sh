#!/usr/bin/env bash
# The demo command: sets up what is missing, builds lattice.dll and latticedemo.exe, and starts
# the demo under Wine on your display. Without a display it renders the demo window into
# build/demo.png on a virtual display instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/tools/setup.sh"
"$root/tools/build.sh" win32
exe=build/win32/bin/latticedemo.exe
if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != --screenshot ]; then
  LATTICE_USE_DISPLAY=1 tools/wine-env.sh run build/win32 "$exe"
else
  out=$root/build/demo.png
  rm -f "$out"
  tools/wine-env.sh run build/win32 "$exe" --screenshot "Z:${out//\//\\}"
  tools/wine-env.sh stop build/win32
  [ -s "$out" ] || { echo "the demo did not render $out" >&2; exit 1; }
  echo "no display: rendered the demo window into $out"
fi
