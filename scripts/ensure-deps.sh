#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvane needs to build and run, when missing; with --tests
# also those its tests need.
# Usage: ensure-deps.sh [--tests] [more packages...]
set -euo pipefail

# The compiler and build tools, Qt (its X11 platform comes with it), the OpenGL and fontconfig
# headers the build looks for, and DejaVu Sans, the stand-in for the windows' Verdana.
packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev
          fonts-dejavu-core)

# poppler-utils reads printed reports back; cups-daemon and cups-client give the printing
# tests a print server of their own; xvfb, xauth and xdotool give the X11-only tests and the
# run-command check a virtual display; the desktop tools check the desktop entry, the file
# type and the AppStream metadata (appstream-util as GNOME Software reads it); dpkg-dev and
# file let cpack work out the Debian package's dependencies; lintian checks the package,
# and man-db reads its manual page back; adwaita-qt6 is a dark desktop style the windows
# are checked under; the screen-reader test listens to Orca under openbox, with a D-Bus
# session and accessibility bus of its own and speech-dispatcher's dummy voice, which
# writes to an ALSA device the test points at nothing.
test_packages=(poppler-utils cups-daemon cups-client xvfb xauth xdotool shared-mime-info
               desktop-file-utils appstream appstream-util dpkg-dev file lintian man-db
               adwaita-qt6
               orca speech-dispatcher openbox dbus-daemon at-spi2-core libasound2 procps python3)

if [ "${1:-}" = "--tests" ]; then
    shift
    packages+=("${test_packages[@]}")
fi
packages+=("$@")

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
