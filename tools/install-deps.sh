#!/usr/bin/env bash
# Installs the packages the build and the tests need, only those that are missing.
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libgtest-dev hershey-fonts-data
          console-setup-linux xvfb xdotool libx11-dev gzip)
if ! command -v dpkg >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian or Ubuntu system. Please install: a C++20 compiler, CMake,"
    echo "pkg-config, SDL2 (development files), GoogleTest, the Hershey fonts (.jhf files),"
    echo "the console font Uni2-VGA8.psf.gz, Xvfb, xdotool and the Xlib development files."
    exit 0
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
