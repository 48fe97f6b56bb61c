#!/usr/bin/env bash
# Builds Quorvane and its tests (installing what the program and the tests need, when
# missing) and runs every test; arguments go to ctest (-L orca runs the screen-reader test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh" --tests
"$root/scripts/build.sh" "$root/build"
cd "$root/build"
# Every test, the screen-reader one (label orca) included: it passed 20 runs in a row before it
# joined; -L orca runs it alone.
ctest --output-on-failure "$@"
