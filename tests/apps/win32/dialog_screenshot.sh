#!/bin/bash
# Shows the dialog after a drop of real SPC files under an Xvfb of its own and writes a
# screenshot of it into the build folder.
#   dialog_screenshot.sh WINE-RUN SCREENSHOT-HOST-EXE BUILD-DIR SAMPLES-DIR
set -u
run=$1 host=$2 build=$3 samples=$4
[ -d "$samples" ] || { echo "SKIPPED: no folder $samples beside the checkout"; exit 77; }
work="$build/tests/apps/win32/screenshot"
shot="$build/dialog-after-drop.png"

fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/x11_dialog_session.sh"

rm -rf "$work" "$shot"
mkdir -p "$work/files"
x11_display

names=()
for sample in spctag-bar.spc spctag-xid6.spc test_usability_base_tag.spc \
              test_808_extended_tag_1.spc spctag-text.spc; do
  cp "$samples/$sample" "$work/files/"
  names+=("Z:${work//\//\\}\\files\\$sample")
done
"$run" "$host" "Z:${work//\//\\}\\stop" "${names[@]}" &
shown=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory 3\.2$' | head -1)
[ -n "$window" ] || fail "no window named 'Quillory 3.2' appeared"
sleep 1  # let it paint
import -window "$window" "$shot" || fail "import could not take the screenshot"
touch "$work/stop"
wait "$shown" || fail "the dialog's host ended with an error"

size=$(identify -format '%w %h' "$shot") || fail "no image written"
read -r width height <<<"$size"
colours=$(convert "$shot" -format '%k' info:)
echo "screenshot $shot: ${width}x${height}, $colours colours"
[ "$width" -ge 300 ] && [ "$height" -ge 300 ] || fail "the dialog is ${width}x${height}"
[ "$colours" -ge 8 ] || fail "the picture is nearly blank"
