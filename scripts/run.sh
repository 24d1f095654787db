#!/usr/bin/env bash
# The main job: installs what is missing, builds `quillory` (and `quillory-gui` where Qt 6 is
# installed), and previews the new names of the sample collection (nothing is renamed). Arguments, when given, go to `quillory` instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

"$root/scripts/install-deps.sh" build
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF >/dev/null
targets=(quillory_cli)
# The window's target exists only where Qt 6 was found.
if ninja -C "$build" -t targets all | grep -q '^quillory_qt:'; then
  targets+=(quillory_qt)
fi
cmake --build "$build" --target "${targets[@]}"

if [ $# -gt 0 ]; then
  exec "$build/apps/cli/quillory" "$@"
fi
exec "$build/apps/cli/quillory" preview "$root"/../shared/samples/*.spc
