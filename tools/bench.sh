#!/usr/bin/env bash
# Builds the benchmarks without sanitizers (build/bench) and runs them; win32 benchmark programs
# (build/win32/bin/*_bench.exe) run under Wine. Pass a filter regex to run some of them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f build/bench/CMakeCache.txt ] || cmake -S . -B build/bench "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DLATTICE_SANITIZE=OFF -DLATTICE_FUZZ=OFF
cmake --build build/bench -j "$(nproc)"
filter=${1:-.}
shopt -s nullglob
for exe in build/bench/bench/bench_*; do
  [[ ${exe##*/} =~ $filter ]] && "$exe"
done
tools/build.sh win32
for exe in build/win32/bin/*_bench.exe; do
  [[ ${exe##*/} =~ $filter ]] && tools/wine-env.sh run build/win32 "$exe"
done
tools/wine-env.sh stop build/win32
