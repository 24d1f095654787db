#!/usr/bin/env bash
# Installs, from Debian's packages, whatever a set of the project's jobs needs and is missing.
# Usage: scripts/install-deps.sh [build] [test] [windows] [package] [bench] [qt] [screenshot]
#        (default: build)
set -euo pipefail

# Sets in archives: unarr reads RAR (solid too), libarchive 7z and zip; their headers here,
# the libraries loaded when a set is first read.
build=(cmake ninja-build g++ pkg-config libcli11-dev nlohmann-json3-dev scdoc libunarr-dev libarchive-dev)
# 7zip and python3 make the tests' sets.
test=(googletest libgtest-dev clang libclang-rt-14-dev zsh fish man-db 7zip python3)
windows=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
         wine64 xvfb xauth xdotool imagemagick locales)
package=(dpkg-dev lintian man-db zsh fish)
bench=(libbenchmark-dev libgme-dev hyperfine time python3 7zip)
# The Qt window: Widgets and QTest, the offscreen platform its tests run on, fonts to draw
# Latin and Japanese with, and an X server of its own with a mouse to drag with and Xlib to
# close the window with for the drop test.
qt=(qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6 fonts-dejavu-core fonts-ipafont-gothic xvfb xdotool
    libx11-dev)

# The window's picture in doc/, taken under an X server of its own.
screenshot=(xvfb xdotool imagemagick fonts-ipafont-gothic)

wanted=()
for set in "${@:-build}"; do
  case "$set" in
    build) wanted+=("${build[@]}") ;;
    test) wanted+=("${build[@]}" "${test[@]}" "${qt[@]}") ;;
    windows) wanted+=("${windows[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    bench) wanted+=("${build[@]}" "${bench[@]}" "${qt[@]}") ;;
    qt) wanted+=("${build[@]}" "${qt[@]}") ;;
    screenshot) wanted+=("${build[@]}" "${qt[@]}" "${screenshot[@]}") ;;
    *) echo "install-deps: unknown set '$set'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
