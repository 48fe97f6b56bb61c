#!/usr/bin/env bash
# Builds Quorvane and its tests (installing what the program and the tests need, when
# missing) and runs every test; arguments go to ctest (-L orca runs the screen-reader test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh" --tests
"$root/scripts/build.sh" "$root/build"
cd "$root/build"
# The screen-reader test runs only when asked for by its label (-L orca): it stays out of the
# default run until it has proved steady.
select_default=(-LE orca)
for arg in "$@"; do
    case "$arg" in
        -L|-L*|--label-regex|--label-regex=*) select_default=() ;;
    esac
done
ctest --output-on-failure "${select_default[@]}" "$@"
