#!/usr/bin/env bash
# Every test of the project: the native suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a bounded time, and the Windows build under Wine.
# Usage: scripts/test.sh [native] [sanitize] [fuzz] [windows]   (default: all of them)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
stages=("${@:-native sanitize fuzz windows}")
read -r -a stages <<<"${stages[*]}"

needs=(test)
for s in "${stages[@]}"; do [ "$s" = windows ] && needs+=(windows); done
"$root/scripts/install-deps.sh" "${needs[@]}" || exit 1

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen  # the window's tests need no display

suite() {  # build folder, then cmake arguments
  local build="$1"; shift
  cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null &&
    cmake --build "$build" -j "$jobs" &&
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
}

failed=()
for stage in "${stages[@]}"; do
  echo "=== $stage"
  case "$stage" in
    native) suite "$root/build-test" -DCMAKE_BUILD_TYPE=Debug ;;
    sanitize) suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON ;;
    fuzz) CC=clang CXX=clang++ suite "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUILLORY_FUZZ=ON -DQUILLORY_TESTS=OFF ;;
    windows) "$root/scripts/test-windows.sh" ;;
    *) echo "test.sh: unknown stage '$stage'" >&2; false ;;
  esac || failed+=("$stage")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test stages passed: ${stages[*]}"
