#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvane needs to build, run and test, when missing.
set -euo pipefail

# poppler-utils reads printed reports back in the tests; xvfb, xauth and xdotool give the
# X11-only tests and the run-command check a virtual display; the desktop tools check the
# desktop entry, the file type, the AppStream metadata and the Debian package.
packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
          poppler-utils xvfb xauth xdotool shared-mime-info desktop-file-utils appstream dpkg-dev file "$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
