#!/bin/bash
# Quillory.exe under Wine with a real drop: files dragged over X (XDND, as a Linux file
# manager drags them) onto its list under an Xvfb of the test's own, which Wine hands to
# the dialog as WM_DROPFILES; Rename is clicked from another process. The batch is then in
# quillory-cli.exe's history and its undo takes it back whole.
#   quillory_exe_drop.sh WINE-RUN QUILLORY-EXE QUILLORY-CLI-EXE DIALOG-REMOTE-EXE BUILD-DIR SAMPLES-DIR
# Exit status 77 (skipped) where no C compiler with Xlib builds the drag's source.
set -u
run=$1 exe=$2 cli=$3 remote=$4 build=$5 samples=$6
[ -d "$samples" ] || { echo "SKIPPED: no folder $samples beside the checkout"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
work="$build/tests/apps/win32/exe-drop"

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/files"
. "$here/x11_dialog_session.sh"
x11_start

cp "$samples/spctag-xid6.spc" "$samples/test_usability_base_tag.spc" "$work/files/"
chmod u+w "$work/files/"*
"$run" "$exe" &
program=$!
x11_drop "$work/files/spctag-xid6.spc" "$work/files/test_usability_base_tag.spc"
"$run" "$remote" --rename-and-close || fail "the dialog was not driven"
wait $program || fail "Quillory.exe ended with an error"
expected=$'Hotaru no Hikari.spc\nUsability test.spc'
[ "$(ls "$work/files")" = "$expected" ] || fail "the folder holds: $(ls "$work/files" | tr '\n' ',')"

history=$("$run" "$cli" history --json | tr -d '\r')
echo "$history"
[ "$(grep -c . <<<"$history")" = 1 ] || fail "history lists $(grep -c . <<<"$history") batches"
grep -q '"moved":2,' <<<"$history" && grep -q '"undone":false' <<<"$history" ||
  fail "history: $history"
"$run" "$cli" undo | tr -d '\r' || fail "quillory-cli.exe undo failed"
expected=$'spctag-xid6.spc\ntest_usability_base_tag.spc'
[ "$(ls "$work/files")" = "$expected" ] || fail "after undo the folder holds: $(ls "$work/files" | tr '\n' ',')"
grep -q '"undone":true' <<<"$("$run" "$cli" history --json | tr -d '\r')" || fail "history: not undone"
echo "dropped over X, renamed, in the history and undone"
