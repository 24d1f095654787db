#!/usr/bin/env bash
# quillory-cli.exe filing a download folder whole under Wine: --folders into a library that
# is not there yet, with the companions, a fresh playlist, a stale one rewritten and a copy
# told; undone byte for byte.
#   collection_wine_test.sh WINE-RUN QUILLORY-CLI-EXE
set -uo pipefail
wine_run=$1 exe=$2
. "$(dirname "$0")/wine_music_folder.sh"
run() { "$wine_run" "$exe" "$@" 2>"$work/err"; }

mkdir -p dl/ct dl/ff
spc dl/ct/Chrono-1-02.spc "Game Over" "Chrono Trigger"
spc dl/ct/Chrono-1-01.spc "Wind Scene" "Chrono Trigger"
printf 'cover' > dl/ct/cover.jpg
printf 'Chrono-1-01.spc\r\nChrono-1-02.spc\r\n' > dl/ct/ct.m3u
spc dl/ff/terra.spc "Terra" "Final Fantasy VI"
cp dl/ff/terra.spc "dl/ff/zz copy.spc"
mkdir -p dl/jp
spc dl/jp/01.spc "テスト" "日本"  # a UTF-8 tag: Japanese names and playlist lines
before=$(tree)

out=$(run rename --folders --into 'LIB\new' --companions --playlist --json --format '%3\%2' -r dl) ||
  fail "rename: $(cat "$work/err") $out"
game="LIB/new/Chrono Trigger"
[ -f "$game/Wind Scene.spc" ] && [ -f "$game/cover.jpg" ] || fail "not filed: $(tree)"
[ "$(cat "$game/ct.m3u")" = $'Wind Scene.spc\r\nGame Over.spc\r' ] || fail "stale playlist: $(od -c "$game/ct.m3u")"
expected=$'#EXTM3U\n#EXTINF:120,Wind Scene\nWind Scene.spc\n#EXTINF:120,Game Over\nGame Over.spc'
[ "$(cat "$game/Chrono Trigger.m3u8")" = "$expected" ] || fail "fresh playlist: $(cat "$game/Chrono Trigger.m3u8")"
grep -q '"status":"duplicate"' <<<"$out" || fail "the copy not told: $out"
[ "$(cat "LIB/new/日本/日本.m3u8")" = $'#EXTM3U\n#EXTINF:120,テスト\nテスト.spc' ] ||
  fail "Japanese playlist: $(cat LIB/new/日本/*.m3u8 2>&1)"
[ -f "dl/ff/zz copy.spc" ] || fail "the copy moved"

journal=$(journal_of_this_folder)
[ -n "$journal" ] || fail "no journal of the batch"
run undo "$journal" >/dev/null || fail "undo: $(cat "$work/err")"
[ "$(tree)" = "$before" ] || fail "undo left: $(tree)"
echo "ok"
