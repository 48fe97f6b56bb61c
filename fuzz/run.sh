#!/usr/bin/env bash
# Fuzzes one target for a number of minutes: installs clang when missing, builds the fuzz
# targets in build-fuzz/, writes the target's seeds and fuzzes from them and the committed
# corpus. New inputs go to build-fuzz/corpus/TARGET, anything found to build-fuzz/findings/.
# Usage: fuzz/run.sh TARGET MINUTES [more libFuzzer options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
    echo "Usage: $0 qvr|settings|cmdline|links|scrambler MINUTES [libFuzzer options...]" >&2
    exit 2
fi
target=$1
minutes=$2
shift 2
build=$root/build-fuzz

"$root/scripts/ensure-deps.sh" clang libclang-rt-14-dev
"$root/scripts/build.sh" "$build" -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON

seeds=$build/seeds/$target
work=$build/corpus/$target
mkdir -p "$work" "$build/findings"
"$build/fuzz/replay_$target" --write-seeds "$seeds"
# -timeout: an input that takes seconds is a hang; the memory limit is libFuzzer's own.
exec "$build/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -timeout=10 -print_final_stats=1 \
    -dict="$root/fuzz/$target.dict" -artifact_prefix="$build/findings/$target-" \
    "$@" "$work" "$root/fuzz/corpus/$target" "$seeds"
