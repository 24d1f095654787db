#!/usr/bin/env bash
# The Windows build: Quillory.exe and quillory-cli.exe cross-compiled with mingw-w64, then
# every test (the portable ones and the Windows program's own) run under Wine by CTest.
# Usage: scripts/test-windows.sh [BUILD-DIR]   (default: build-win); exit status is ctest's.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build-win}"
jobs=$(nproc)

"$root/scripts/install-deps.sh" test windows || exit 1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null || exit 1
cmake --build "$build" -j "$jobs" || exit 1
# The first boot of a prefix takes a while: done here, not inside a test's discovery.
"$build/wine-run.sh" --setup || exit 1
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300
