#!/usr/bin/env bash
# Starts the README's run command as a newcomer would (on the display xvfb-run gives),
# waits for the main window, ends the program with SIGTERM and expects a clean exit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"

HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" \
    "$root/scripts/run-program.sh" &
program=$!

# The window caption carries the version the build sets.
version=$(sed -n 's/^project(Quorvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if ! timeout 120 xdotool search --sync --onlyvisible --name "^Quorvane v${version//./\\.}\$" >/dev/null; then
    echo "run command: the main window did not appear" >&2
    kill -KILL "$program" 2>/dev/null || true
    exit 1
fi
kill -TERM "$program"
status=0
wait "$program" || status=$?
if [ "$status" -ne 0 ]; then
    echo "run command: exit status $status after SIGTERM, expected 0" >&2
    exit 1
fi
echo "run command: main window shown, clean exit on SIGTERM"
