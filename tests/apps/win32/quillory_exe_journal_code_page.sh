#!/bin/bash
# Quillory.exe under Wine with an ANSI code page of its own (932 from a Japanese locale, or
# the default 1252): files with tags in that code page dropped over X and renamed by the
# dialog into names of the code page's characters, then quillory-cli.exe (whose names are
# UTF-8) lists the batch with every move and takes it back whole.
#   quillory_exe_journal_code_page.sh WINE-RUN QUILLORY-EXE QUILLORY-CLI-EXE DIALOG-REMOTE-EXE BUILD-DIR CODE-PAGE [LOCALES]
# Exit status 77 (skipped) where no C compiler with Xlib builds the drag's source.
set -u
run=$1 exe=$2 cli=$3 remote=$4 build=$5 codePage=$6 locales=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
work="$build/tests/apps/win32/exe-journal-$codePage"

case "$codePage" in
  # Each of the three names ends a character in the byte 0x5C, which is '\' in ASCII.
  932) charset=CP932 format='%3 - %2 曲'
       export LOCPATH="$locales" LC_ALL=ja_JP.UTF-8
       tags=("ソフト|表" "予定|能" "Clash|Same")
       expected=$'Clash - Same 曲.spc\nソフト - 表 曲.spc\n予定 - 能 曲.spc' ;;
  1252) charset=CP1252 format='%3 - %2 é'
        tags=("Œuvre|Ça" "Straße|Für" "Clash|Same")
        expected=$'Clash - Same é.spc\nStraße - Für é.spc\nŒuvre - Ça é.spc' ;;
  *) echo "unknown code page $codePage" >&2; exit 2 ;;
esac

fail() { echo "FAIL ($codePage): $*" >&2; exit 1; }

# A text field of the header: 32 bytes, the text in the code page, then zeros.
field() {
  printf '%s' "$1" | iconv -f UTF-8 -t "$charset" >"$work/field" || fail "iconv: $1"
  cat "$work/field"
  head -c $((32 - $(stat -c %s "$work/field"))) /dev/zero
}
# An SPC file of 66048 bytes whose text tag holds a song (offset 46) and a game (78).
spc() {
  { printf 'SNES-SPC700 Sound File Data v0.30\x1a\x1a\x1a\x1e'
    head -c 9 /dev/zero
    field "$2"
    field "$3"
    head -c $((66048 - 110)) /dev/zero; } >"$1"
}

rm -rf "$work"
mkdir -p "$work/files"
. "$here/x11_dialog_session.sh"
x11_start

files=()
for i in "${!tags[@]}"; do
  files+=("$work/files/f$((i + 1)).spc")
  spc "${files[$i]}" "${tags[$i]#*|}" "${tags[$i]%%|*}"
done

# The format goes in as the user types it: the dialog keeps it for its next start.
"$run" "$exe" &
program=$!
"$run" "$remote" "$format" >/dev/null || fail "the format could not be typed"
wait $program || fail "Quillory.exe ended with an error"

"$run" "$exe" &
program=$!
x11_drop "${files[@]}"
"$run" "$remote" --rename-and-close || fail "the dialog was not driven"
wait $program || fail "Quillory.exe ended with an error"
[ "$(ls "$work/files")" = "$expected" ] || fail "the folder holds: $(ls "$work/files" | tr '\n' ',')"

history=$("$run" "$cli" history --json)
echo "$history"
grep -q '"moved":3,' <<<"$history" && grep -q '"undone":false' <<<"$history" || fail "history: $history"
"$run" "$cli" undo || fail "quillory-cli.exe undo failed"
[ "$(ls "$work/files")" = $'f1.spc\nf2.spc\nf3.spc' ] ||
  fail "after undo the folder holds: $(ls "$work/files" | tr '\n' ',')"
grep -q '"undone":true' <<<"$("$run" "$cli" history --json)" || fail "history: not undone"
echo "renamed in code page $codePage, in the history whole and undone"
