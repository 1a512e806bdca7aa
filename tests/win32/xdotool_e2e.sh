#!/usr/bin/env bash
# End to end through the X server: starts the test dialog of interaction_input_test (a grid and a
# button run by the dialog manager) under Wine, then clicks a cell and presses Down and Tab with
# xdotool, so that the input travels X, Wine's driver and the dialog manager into the grid. The
# dialog answers 0 when the click made the cell current, Down moved it and Tab left the grid.
#   xdotool_e2e.sh BUILD_DIR TEST_EXE
set -uo pipefail
build=$(cd "${1:?build dir}" && pwd)
exe=${2:?test program}
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v xdotool >/dev/null || { echo "xdotool is not installed (tools/setup.sh installs it)" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$root/tools/wine-env.sh" run "$build" "$exe" --child xdotool_dialog >"$out" 2>&1 &
pid=$!
if [ "${LATTICE_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then :; else
  for _ in $(seq 100); do [ -s "$build/wine/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$build/wine/display")"
fi

# Waits until the dialog printed a line, at most $2 tenths of a second.
await() {
  for _ in $(seq "$2"); do
    grep -q "^$1" "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "^$1" "$out"
}

fail() { echo "$1"; cat "$out"; kill "$pid" 2>/dev/null; exit 1; }

await ready 300 || fail "the dialog did not come up"
read -r _ x y < <(grep '^ready' "$out")
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click 1
await clicked 100 || fail "the click did not reach the grid"
xdotool key Down
await moved 100 || fail "Down did not reach the grid"
xdotool key Tab
wait "$pid"
rc=$?
cat "$out"
exit $rc
