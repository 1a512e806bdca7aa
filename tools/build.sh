#!/usr/bin/env bash
# Configures and builds both configurations: build/win32 (lattice.dll, its tests, the demo) and
# build/native (the portable core, its sanitized tests, the fuzz targets).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

what=${1:-all}
if [ "$what" = all ] || [ "$what" = win32 ]; then
  [ -f build/win32/CMakeCache.txt ] || cmake -S . -B build/win32 "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-mingw.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build/win32 -j "$jobs"
fi
if [ "$what" = all ] || [ "$what" = native ]; then
  [ -f build/native/CMakeCache.txt ] || cmake -S . -B build/native "${generator[@]}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
  cmake --build build/native -j "$jobs"
fi
