#!/usr/bin/env bash
# Builds Quorvane (installing what is missing) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/src/quorvane"
"$root/scripts/ensure-deps.sh"
"$root/scripts/build.sh" "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Quorvane is built ($program) but needs a graphical desktop to run:" >&2
    echo "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec "$program" "$@"
