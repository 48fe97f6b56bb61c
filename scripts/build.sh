#!/usr/bin/env bash
# Configures (once) and builds incrementally into the given build directory.
# Usage: build.sh BUILD_DIR [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja "$@"
fi
cmake --build "$build_dir"
