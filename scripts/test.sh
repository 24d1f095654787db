#!/usr/bin/env bash
# Every test of the project: the native suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests that load files on several threads under
# ThreadSanitizer, the fuzzers for a bounded time, the Windows build under Wine, and the
# packages (made, installed, run and removed again).
# Usage: scripts/test.sh [native] [sanitize] [thread] [fuzz] [windows] [package]
#        (default: all of them)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
stages=("${@:-native sanitize thread fuzz windows package}")
read -r -a stages <<<"${stages[*]}"

needs=(test)
for s in "${stages[@]}"; do [ "$s" = windows ] && needs+=(windows); done
"$root/scripts/install-deps.sh" "${needs[@]}" || exit 1

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen  # the window's tests need no display
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

suite() {  # build folder, then cmake arguments
  local build="$1"; shift
  cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null &&
    cmake --build "$build" -j "$jobs" &&
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600
}

# The file list's tests, the command's pieces and the command run whole, all of which load
# drops, make new names or check clashes on worker threads, and the journal, which writes
# its intents on a thread of its own while the files move, under ThreadSanitizer. It needs
# a fixed address layout on kernels that randomise mappings widely.
thread_suite() {
  local build="$root/build-tsan" runner=()
  setarch "$(uname -m)" -R true 2>/dev/null && runner=(setarch "$(uname -m)" -R)
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUILLORY_THREAD_SANITIZE=ON >/dev/null &&
    cmake --build "$build" -j "$jobs" --target quillory_core_tests quillory_cli_tests \
      quillory_journal_tests quillory_cli_end_to_end_tests &&
    "${runner[@]}" "$build/tests/core/quillory_core_tests" --gtest_brief=1 &&
    "${runner[@]}" "$build/tests/apps/cli/quillory_cli_tests" --gtest_brief=1 &&
    "${runner[@]}" "$build/tests/journal/quillory_journal_tests" --gtest_brief=1 &&
    "${runner[@]}" "$build/tests/apps/cli/quillory_cli_end_to_end_tests" --gtest_brief=1
}

failed=()
for stage in "${stages[@]}"; do
  echo "=== $stage"
  case "$stage" in
    native) suite "$root/build-test" -DCMAKE_BUILD_TYPE=Debug ;;
    sanitize) suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON ;;
    thread) thread_suite ;;
    fuzz) CC=clang CXX=clang++ suite "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUILLORY_FUZZ=ON -DQUILLORY_TESTS=OFF ;;
    windows) "$root/scripts/test-windows.sh" ;;
    package) "$root/scripts/test-package.sh" ;;
    *) echo "test.sh: unknown stage '$stage'" >&2; false ;;
  esac || failed+=("$stage")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test stages passed: ${stages[*]}"
