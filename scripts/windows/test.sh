#!/usr/bin/env bash
# Builds the Windows program (scripts/windows/build.sh) and runs its whole test suite under
# Wine, on an Xvfb display for the tests that need Qt's Windows platform; ends with CTest's
# summary. ZAVLIN_JOBS sets the parallel tests (default 4); the window tests run one at a
# time whatever it says.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
"$root/scripts/windows/build.sh"
jobs=${ZAVLIN_JOBS:-4}
export WINEDEBUG=-all
run="$root/build/windows/wine-run"
trap '[ ! -x "$run" ] || "$run" --stop' EXIT
xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --test-dir build/windows --parallel "$jobs" --output-on-failure
