#!/usr/bin/env bash
# Runs every fuzz target of build/native/fuzz for a bounded time (LATTICE_FUZZ_SECONDS, default
# 30) on its seed corpus; any crash or sanitizer report fails the run. New inputs found go to a
# scratch corpus under build/, never into the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${LATTICE_FUZZ_SECONDS:-30}
status=0
shopt -s nullglob
targets=("$root"/build/native/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
pids=()
for exe in "${targets[@]}"; do
  name=${exe##*/fuzz_}
  seeds=$root/fuzz/corpus/$name
  work=$root/build/native/fuzz-work/$name
  mkdir -p "$work" "$seeds"
  ( "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$work/" "$work" "$seeds" >"$work.log" 2>&1 \
    && echo "fuzz $name: ok ($seconds s)" \
    || { echo "fuzz $name: FAILED (see $work.log)"; tail -n 40 "$work.log"; exit 1; } ) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
