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
export QUILLORY_WINEPREFIX="$build/wineprefix-x11" QUILLORY_WINE_GRAPHICS=x11

fail() { echo "FAIL: $*" >&2; exit 1; }
await() { for _ in $(seq 150); do eval "$1" && return 0; sleep 0.2; done; return 1; }

xvfb=""
cleanup() {
  "$run" --stop
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
}
rm -rf "$work"
mkdir -p "$work/files"
cc -o "$work/xdnd_source" "$here/xdnd_source.c" -lX11 2>"$work/cc.log" || {
  echo "SKIPPED: no C compiler with Xlib for the drag's source: $(head -1 "$work/cc.log")"
  exit 77
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
"$run" --setup || fail "the X11 prefix could not be prepared"
rm -rf "$QUILLORY_WINEPREFIX"/drive_c/users/*/AppData/Local/Quillory  # journals of runs before

cp "$samples/spctag-xid6.spc" "$samples/test_usability_base_tag.spc" "$work/files/"
chmod u+w "$work/files/"*
"$run" "$exe" &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory 3\.2$' | head -1)
[ -n "$window" ] || fail "no window named 'Quillory 3.2' appeared"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT: the list is on top
"$work/xdnd_source" "$window" $((X + WIDTH / 2)) $((Y + HEIGHT / 5)) \
  "$work/files/spctag-xid6.spc" "$work/files/test_usability_base_tag.spc" ||
  fail "the files could not be dropped"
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
