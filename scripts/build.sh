#!/usr/bin/env bash
# Configures (once) and builds incrementally into the given build directory.
# Usage: build.sh BUILD_DIR [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
if [ ! -f "$build_dir/build.ninja" ]; then
    launcher=()
    # Rebuilds in several checkouts share one compiler cache where the developer has one.
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$build_dir" -G Ninja "${launcher[@]}" "$@"
fi
cmake --build "$build_dir"
