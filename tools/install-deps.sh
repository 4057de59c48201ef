#!/usr/bin/env bash
# Installs the packages that a group of make targets needs, only those that are missing.
# Usage: install-deps.sh [GROUP...]; GROUP is build (the game: make run, make install), test
# (make, make test, make format), lint (make lint), package (make deb, make deb-check), web
# (make web: the page) or bench (make bench-web's playing, heard through a sound server); with
# none, build and test.
set -euo pipefail
declare -A packages=(
    [build]="g++ cmake make pkg-config libsdl2-dev libpng-dev hershey-fonts-data console-setup-linux gzip"
    [test]="libgtest-dev xvfb xdotool libx11-dev desktop-file-utils bsdutils clang-format"
    [lint]="clang-tidy"
    [package]="dpkg-dev file lintian appstream"
    [web]="emscripten chromium nodejs npm"
    [bench]="pulseaudio"
)
declare -A needs=(
    [build]="a C++20 compiler, CMake, pkg-config, SDL2 and libpng (development files), the
  Hershey fonts (.jhf files), the console font Uni2-VGA8.psf.gz and gzip"
    [test]="GoogleTest, Xvfb, xdotool, the Xlib development files, desktop-file-validate, script
  and clang-format"
    [lint]="clang-tidy"
    [package]="dpkg-shlibdeps, file, lintian and appstreamcli"
    [web]="emscripten, chromium, Node.js and npm"
    [bench]="PulseAudio"
)
groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(build test)
for g in "${groups[@]}"; do
    [ -n "${packages[$g]:-}" ] || { echo "install-deps.sh: unknown group $g (build, test, lint, package, web, bench)" >&2; exit 2; }
done
case " ${groups[*]} " in *" build "*) ;; *) groups=(build "${groups[@]}") ;; esac  # each builds the game

if ! command -v dpkg >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian or Ubuntu system. Please install:"
    for g in "${groups[@]}"; do echo "  ${needs[$g]}"; done
    exit 0
fi
# A Node.js installed from elsewhere brings its own npm, which Debian's npm package conflicts
# with: these count as present when their command is.
declare -A commands=([nodejs]=node [npm]=npm)
missing=()
for g in "${groups[@]}"; do
    for p in ${packages[$g]}; do
        [ -n "${commands[$p]:-}" ] && command -v "${commands[$p]}" >/dev/null 2>&1 && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
