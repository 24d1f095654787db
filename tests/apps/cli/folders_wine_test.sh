#!/usr/bin/env bash
# quillory-cli.exe --folders under Wine: a flat collection filed into game folders by '\'
# and by '/', undone byte for byte, and a folder of dots refused.
#   folders_wine_test.sh WINE-RUN QUILLORY-CLI-EXE
set -uo pipefail
wine_run=$1 exe=$2
. "$(dirname "$0")/wine_music_folder.sh"
run() { "$wine_run" "$exe" "$@" 2>"$work/err"; }

for separator in '\' '/'; do
  spc 01.spc "Wind Scene" "Chrono Trigger"
  spc 02.spc "Game Over" "Chrono Trigger"
  spc 03.spc "Terra" "Final Fantasy VI"
  spc 04.spc "Dire Docks" "Donkey Kong Country 2"
  before=$(tree)
  out=$(run rename --folders --json --format "%3${separator}%2" .) || fail "rename with '$separator': $(cat "$work/err")"
  [ -f "Chrono Trigger/Game Over.spc" ] && [ -f "Final Fantasy VI/Terra.spc" ] &&
    [ -f "Donkey Kong Country 2/Dire Docks.spc" ] || fail "not filed with '$separator': $out"
  grep -q '"folders":\[' <<<"$out" || fail "no folders in the rows: $out"
  journal=$(journal_of_this_folder)
  [ -n "$journal" ] || fail "no journal of the batch"
  run undo "$journal" >/dev/null || fail "undo: $(cat "$work/err")"
  [ "$(tree)" = "$before" ] || fail "undo with '$separator' left: $(tree)"
  rm -f ./*.spc
done

# Dots from the format or a tag would leave the folder: refused, nothing moved.
spc a.spc "Song" ".."
before=$(tree)
out=$(run preview --folders --json --format '%3\%2' a.spc)
grep -q '"status":"folderInvalid"' <<<"$out" || fail "a tag's '..' not refused: $out"
out=$(run rename --folders --json --format '..\%2' a.spc)
grep -q '"status":"folderInvalid"' <<<"$out" || fail "the format's '..' not refused: $out"
[ "$(tree)" = "$before" ] || fail "a refused row changed the folder: $(tree)"
echo "ok"
