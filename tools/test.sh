#!/usr/bin/env bash
# The test command: sets up what is missing, builds both configurations and runs every test
# (native core tests with sanitizers, fuzzing for a bounded time, win32 tests under Wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/tools/setup.sh"
"$root/tools/build.sh" all

jobs=$(nproc)
status=0
echo "== native tests (AddressSanitizer, UBSan)"
(cd build/native && ctest --output-on-failure -j "$jobs") || status=1
if [ -x tools/fuzz.sh ]; then
  echo "== fuzzing"
  tools/fuzz.sh || status=1
fi
echo "== win32 tests (Wine)"
# The Windows programs spend most of their time waiting on Wine and the X server: twice as many
# at once as there are cores keeps the cores busy.
(cd build/win32 && ctest --output-on-failure -j "$((jobs * 2))" --timeout 600) || status=1
if [ $status -eq 0 ]; then echo "all tests passed"; else echo "SOME TESTS FAILED"; fi
exit $status
