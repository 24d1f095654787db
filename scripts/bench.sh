#!/usr/bin/env bash
# Benchmarks: builds Release with the benchmarks, makes the synthetic collections once
# (10,000 and 100,000 files), runs the I/O floor on one thread and on a pool,
# `quillory preview` (also with --jobs 1) and `tags`, the peer, each on a warm and on a cold
# cache, `quillory rename` with its journal and without, a set of 100 SPC files unpacked
# beside `7zz x`, the in-process figures and the drop
# on the Qt window; prints the table and writes
# build-bench/bench-results.json (the Qt drop: build-bench/bench-qt-drop.json).
#
# Environment: QUILLORY_BENCH_COLLECTIONS  where the collections live (default build-bench/collections)
#              QUILLORY_BENCH_RUNS         runs per figure (default 5)
#              QUILLORY_BENCH_SIZES        collection sizes (default 10000,100000)
#              QUILLORY_BENCH_MODES        cache modes (default warm,cold)
#              QUILLORY_BENCH_JOBS         threads of the parallel floor (default: quillory's own)
#              QUILLORY_BENCH_WINE=0       skip the drop on the real dialog under Wine
#              QUILLORY_BENCH_RENAME_SIZES rename with its journal and without (default: the smallest size)
#              QUILLORY_BENCH_BUILD        the Release build folder (default build-bench)
#              QUILLORY_BENCH_BEFORE       another build whose previews take turns with this one's
#              QUILLORY_BENCH_ONLY         the whole-process programs to run, comma-separated names
#              QUILLORY_BENCH_MICRO=0      skip the in-process figures
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUILLORY_BENCH_BUILD:-$root/build-bench}"
collections="${QUILLORY_BENCH_COLLECTIONS:-$build/collections}"
runs="${QUILLORY_BENCH_RUNS:-5}"
sizes="${QUILLORY_BENCH_SIZES:-10000,100000}"
modes="${QUILLORY_BENCH_MODES:-warm,cold}"

"$root/scripts/install-deps.sh" bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORY_BENCH=ON \
  -DQUILLORY_TESTS=OFF >/dev/null
cmake --build "$build" --target quillory bench_floor bench_evict bench_measure bench_peer_gme bench_micro

# Sparse files: about 8 KiB of disk each, so 100,000 files take some 800 MB.
mkdir -p "$collections"
df -h "$collections" | tail -1 | awk '{print "disk for the collections: " $4 " free"}'
IFS=, read -ra counts <<<"$sizes"
for n in "${counts[@]}"; do
  name=$n; [ $((n % 1000)) -eq 0 ] && name="$((n / 1000))k"
  python3 "$root/bench/gen_collection.py" "$n" "$collections/$name"
done

# The drop of the smallest collection on the real dialog, when the cross tools are here.
rm -f "$build/bench-wine-drop.json"
if [ "${QUILLORY_BENCH_WINE:-1}" != 0 ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
   [ -x /usr/lib/wine/wine64 ]; then
  winbuild="$root/build-win-bench"
  cmake -S "$root" -B "$winbuild" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUILLORY_BENCH=ON -DQUILLORY_TESTS=OFF >/dev/null
  cmake --build "$winbuild" --target bench_drop
  "$winbuild/wine-run.sh" --stop  # a server an earlier run left behind
  "$winbuild/wine-run.sh" --setup
  smallest="${counts[0]}"; [ $((smallest % 1000)) -eq 0 ] && smallest="$((smallest / 1000))k"
  list="$collections/$smallest/list.txt"
  echo "drop of $list on the dialog under Wine ..."
  # Wine itself, not the wrapper's pipe: Wine's background processes would hold a pipe open.
  # The environment is the wrapper's, so the same prefix and server are used.
  (
    export WINEPREFIX="$winbuild/wineprefix" WINEARCH=win64 WINEDEBUG=-all \
      WINEDLLOVERRIDES="mscoree,mshtml=" TMPDIR="$winbuild/wine-tmp"
    /usr/lib/wine/wine64 "$winbuild/bench/win32/bench_drop.exe" "Z:${list//\//\\}" "$runs" \
      "Z:${build//\//\\}\\bench-wine-drop.json" </dev/null >"$build/bench-wine-drop.log" 2>&1
  ) || echo "the drop under Wine failed; the table goes without it" >&2
  tr -d '\r' <"$build/bench-wine-drop.log"
  "$winbuild/wine-run.sh" --stop
fi

# The drop of each collection on the Qt window (offscreen), when Qt 6 is here: the time
# until every row shows and the longest stall of its event loop (bench-qt-drop-10k.json...;
# bench-qt-drop.json is the smallest's).
rm -f "$build"/bench-qt-drop*.json
if cmake --build "$build" --target bench_qt_drop >/dev/null 2>&1; then
  for n in "${counts[@]}"; do
    name=$n; [ $((n % 1000)) -eq 0 ] && name="$((n / 1000))k"
    QT_QPA_PLATFORM=offscreen "$build/bench/qt/bench_qt_drop" "$collections/$name/list.txt" \
      "$runs" "$build/bench-qt-drop-$name.json" 2>/dev/null || echo "the drop of $name on the Qt window failed" >&2
  done
  first="${counts[0]}"; [ $((first % 1000)) -eq 0 ] && first="$((first / 1000))k"
  cp "$build/bench-qt-drop-$first.json" "$build/bench-qt-drop.json" 2>/dev/null || true
fi

# rename with its journal and without, each run over a fresh copy of hard links.
python3 "$root/bench/rename_bench.py" --build "$build" --collections "$collections" --runs "$runs" \
  --sizes "${QUILLORY_BENCH_RENAME_SIZES:-${counts[0]}}" --out "$build/bench-rename.json"

# A set of 100 SPC files unpacked by rename, beside 7zz x of the same set.
python3 "$root/bench/set_bench.py" --build "$build" --runs "$runs" --out "$build/bench-sets.json"

exec python3 "$root/bench/run_bench.py" --build "$build" --collections "$collections" \
  --runs "$runs" --sizes "$sizes" --modes "$modes" ${QUILLORY_BENCH_JOBS:+--jobs "$QUILLORY_BENCH_JOBS"} --out "$build/bench-results.json" \
  --wine-result "$build/bench-wine-drop.json" ${QUILLORY_BENCH_BEFORE:+--before "$QUILLORY_BENCH_BEFORE"} \
  ${QUILLORY_BENCH_ONLY:+--only "$QUILLORY_BENCH_ONLY"} $([ "${QUILLORY_BENCH_MICRO:-1}" = 0 ] && echo --no-micro)
