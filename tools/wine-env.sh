#!/usr/bin/env bash
# Wine environment for the win32 tests and the demo: one Xvfb display and one persistent
# wineserver per build tree, with a 32-bit Wine prefix inside the build tree, created once and
# reused. Nothing of the user's own display or prefix is touched.
#
#   wine-env.sh start BUILD_DIR          start Xvfb and the wineserver, create the prefix if needed
#   wine-env.sh stop BUILD_DIR           stop both
#   wine-env.sh run BUILD_DIR PROG ARGS  run a Windows program there (starts the environment first
#                                        when it is not running; LATTICE_USE_DISPLAY=1 uses $DISPLAY)
set -euo pipefail

cmd=${1:?usage: wine-env.sh start|stop|run BUILD_DIR [PROG ARGS...]}
build=$(cd "${2:?build dir}" && pwd)
shift 2
state=$build/wine
mkdir -p "$state"

# The wineserver and its services outlive this script: they must not inherit any descriptor of
# the caller (a test runner waits until every copy of its pipes is closed).
for fd in /proc/$$/fd/*; do
  fd=${fd##*/}
  [ "$fd" -gt 2 ] 2>/dev/null && eval "exec $fd>&-" 2>/dev/null || true
done

export WINEPREFIX=$state/prefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

xvfb_running() {
  [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null
}

start_xvfb() {
  xvfb_running && return 0
  rm -f "$state/display"
  # -displayfd picks a free display number and writes it once the server is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" \
    </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do
    [ -s "$state/display" ] && break
    sleep 0.1
  done
  [ -s "$state/display" ] || { echo "Xvfb did not start (see $state/xvfb.log)" >&2; exit 1; }
}

use_display() {
  if [ "${LATTICE_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  start_xvfb
  export DISPLAY=":$(head -n1 "$state/display")"
}

start() {
  use_display
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating the Wine prefix in $WINEPREFIX (once)" >&2
    wineboot -i </dev/null >"$state/wineboot.log" 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
  fi
  # Detached from the caller's output: a test runner waits for every process holding its pipes.
  wineserver -p </dev/null >>"$state/wineserver.log" 2>&1 || true
  # The first Windows program of a session starts Wine's services, which keep its standard
  # handles: start them here, detached, rather than from a test.
  wine cmd.exe /c exit 0 </dev/null >>"$state/wineserver.log" 2>&1 || true
}

case $cmd in
  start) start ;;
  stop)
    wineserver -k 2>/dev/null || true
    if xvfb_running; then kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true; fi
    rm -f "$state/xvfb.pid" "$state/display"
    ;;
  run)
    start
    exec wine "$@"
    ;;
  *) echo "unknown command $cmd" >&2; exit 2 ;;
esac
