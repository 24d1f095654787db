#!/usr/bin/env bash
# quillory-cli.exe writing to a console (a terminal for Wine) under code pages 932 and 1252:
# Japanese and accented names and messages come out as their characters, as they do into a
# pipe; then, with no option, Shift_JIS, UTF-8 and Windows-1252 tags renamed side by side.
#   console_wine_test.sh WINE-RUN QUILLORY-CLI-EXE
set -uo pipefail
wine_run=$1 exe=$2
. "$(dirname "$0")/wine_music_folder.sh"
export LC_ALL=C.UTF-8  # the terminal Wine's console writes to
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }  # every check runs

spc 'テイルズ 03.spc' 'オープニング' '' cp932
spc 'café.spc' 'Crème' '' cp1252
spc '森.spc' 'ab\x81' '' bytes  # fits no code page: said on standard error
spc 'utf8.spc' 'ゆめ' '' utf-8

windows_exe="Z:${exe//\//\\}"
# Through cmd in a console of its own, on a terminal; Wine's CRs taken out.
in_console() {
  script -qec "$wine_run cmd /c 'chcp $1 >nul & $windows_exe preview --format %2 .'" /dev/null </dev/null | tr -d '\r'
}

for page in 932 1252; do
  out=$(in_console "$page")
  for line in 'テイルズ 03.spc  オープニング.spc' 'café.spc         Crème.spc' \
              "森.spc: the tag's texts fit no code page; read as WINDOWS-1252"; do
    grep -qF "$line" <<<"$out" || fail "code page $page: no line '$line' in:"$'\n'"$out"
  done
done
piped=$("$wine_run" "$exe" preview --format %2 . 2>/dev/null | tr -d '\r')
grep -qF 'テイルズ 03.spc  オープニング.spc' <<<"$piped" || fail "a pipe gets:"$'\n'"$piped"

"$wine_run" "$exe" rename --format %2 . >/dev/null 2>&1
names=$(ls | sort)
wanted=$(printf '%s\n' 'ab_.spc' 'Crème.spc' 'オープニング.spc' 'ゆめ.spc' | sort)
[ "$names" = "$wanted" ] || fail "the renamed folder holds:"$'\n'"$names"

[ $failures -eq 0 ] && echo "console_wine_test: the console shows every name as it is"
exit $((failures > 0))
