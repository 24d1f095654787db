#!/bin/bash
# quillory-gui under a real X server of its own (Xvfb): files dragged from another program,
# as a file manager drags them, are dropped on its list, previewed with the format of
# ~/.config/Quillory/Quillory.conf and renamed; the drag is answered as a copy, so the source
# deletes nothing. The batch is in quillory's history; Ctrl+Z takes it back, and so does
# quillory undo once it is renamed again. A format typed then is in that file once the
# window has been closed.
#   x11_drop_test.sh QUILLORY-GUI DRAG-SOURCE X11-CLOSE SAMPLES-DIR QUILLORY
set -u
gui=$1 source=$2 close=$3 samples=$4 cli=$5
[ -d "$samples" ] || { echo "SKIPPED: no folder $samples beside the checkout"; exit 77; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits up to 10 s for a shell test to hold.
await() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

mkdir "$work/files"
cp "$samples/spctag-xid6.spc" "$samples/test_usability_base_tag.spc" "$work/files/"
chmod u+w "$work/files/"*

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
await '[ -s "$work/display" ]' || fail "Xvfb did not start"
mkdir -m 700 "$work/runtime"
mkdir -p "$work/home/.config/Quillory"
conf=$work/home/.config/Quillory/Quillory.conf
printf '[General]\nVersion=800\nFormat=X %%2\n' >"$conf"
unset XDG_CONFIG_HOME XDG_STATE_HOME
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb HOME=$work/home \
  XDG_RUNTIME_DIR=$work/runtime

"$gui" >"$work/gui.log" 2>&1 &
gui_pid=$!
pids+=($gui_pid)
"$source" "$work/files/spctag-xid6.spc" "$work/files/test_usability_base_tag.spc" \
  >"$work/source.log" 2>"$work/source.err" &
pids+=($!)
window=$(timeout 10 xdotool search --sync --name '^Quillory 3.2$' | head -1)
[ -n "$window" ] || fail "the window did not open: $(cat "$work/gui.log")"
timeout 10 xdotool search --sync --name '^drag source$' >/dev/null || fail "no drag source"
sleep 0.5  # both mapped and drawn
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT

# Pressed on the source, moved over the list in steps, released there.
xdotool mousemove 800 100 mousedown 1
for x in 760 600 400 $((X + WIDTH / 2)); do
  sleep 0.2
  xdotool mousemove "$x" $((Y + HEIGHT / 8))
done
sleep 0.3
xdotool mouseup 1
await 'grep -q . "$work/source.log"' || fail "the drag did not end"
[ "$(cat "$work/source.log")" = copy ] || fail "the drop was answered '$(cat "$work/source.log")'"

# The Rename button, where the template puts it (180, 223, 48 x 15 of 231 x 240).
sleep 0.5
xdotool mousemove $((X + WIDTH * 204 / 231)) $((Y + HEIGHT * 230 / 240)) click 1
renamed=$'X Hotaru no Hikari.spc\nX Usability test.spc'
original=$'spctag-xid6.spc\ntest_usability_base_tag.spc'
await '[ "$(ls "$work/files")" = "$renamed" ]' ||
  fail "the folder holds: $(ls "$work/files" | tr '\n' ',')"
history=$("$cli" history --json)
[ "$(grep -c . <<<"$history")" = 1 ] && grep -q '"moved":2,' <<<"$history" ||
  fail "history: $history"
[ -n "$(ls "$work/home/.local/state/quillory/journal")" ] || fail "no journal under ~/.local/state"

# Ctrl+Z in the window takes the batch back and previews the files again.
xdotool key --window "$window" ctrl+z
await '[ "$(ls "$work/files")" = "$original" ]' ||
  fail "after Ctrl+Z the folder holds: $(ls "$work/files" | tr '\n' ',')"
grep -q '"undone":true' <<<"$("$cli" history --json)" || fail "history: not undone"

# Renamed again from the refreshed list, then taken back by the command line.
sleep 0.3
xdotool mousemove $((X + WIDTH * 204 / 231)) $((Y + HEIGHT * 230 / 240)) click 1
await '[ "$(ls "$work/files")" = "$renamed" ]' ||
  fail "the second rename left: $(ls "$work/files" | tr '\n' ',')"
(cd "$work/files" && "$cli" undo >/dev/null) || fail "quillory undo in the files' folder failed"
[ "$(ls "$work/files")" = "$original" ] || fail "after undo: $(ls "$work/files" | tr '\n' ',')"

# A new format typed in the box (8, 200, 216 x 14), then the window closed as a window
# manager closes it.
xdotool mousemove $((X + WIDTH * 116 / 231)) $((Y + HEIGHT * 207 / 240)) click 1
sleep 0.2
xdotool key ctrl+a BackSpace
xdotool type --delay 20 'Y %3'
sleep 0.3
"$close" "$window" || fail "could not ask the window to close"
await '! kill -0 $gui_pid 2>/dev/null' || fail "the window did not close"
grep -qx 'Version=800' "$conf" && grep -qx 'Format=Y %3' "$conf" ||
  fail "the settings hold: $(tr '\n' ',' <"$conf")"
echo "dropped, previewed, renamed, undone and the format kept under X11"
