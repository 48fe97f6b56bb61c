#!/usr/bin/env bash
# Builds Quorvane and its tests (installing what the program and the tests need, when
# missing) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh" --tests
"$root/scripts/build.sh" "$root/build"
cd "$root/build"
ctest --output-on-failure "$@"
