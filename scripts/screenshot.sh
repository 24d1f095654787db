#!/usr/bin/env bash
# The window's picture in doc/quillory-gui.png: quillory-gui under an X server of its own
# (Xvfb) over a mixed collection made here (Japanese tags in Shift_JIS and UTF-8, files of
# two folders, a clash, a file gone before the Rename, a file that is no SPC file), after a
# Rename: the clashing rows skipped and marked, the failed row with its mark, the status line
# summing the batch up.
# Usage: scripts/screenshot.sh [OUT.png]   (default: doc/quillory-gui.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/doc/quillory-gui.png}")
build=$root/build

"$root/scripts/install-deps.sh" screenshot
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF >/dev/null
cmake --build "$build" --target quillory_qt >/dev/null
gui=$build/apps/qt/quillory-gui

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
await() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t SHIFT_JIS; }

# The collection: a Japanese game's folder and a Western one's.
source "$root/tests/install/make_spc.sh"
mana=$work/music/聖剣伝説2 chrono="$work/music/Chrono Trigger"
mkdir -p "$mana" "$chrono"
make_spc "$mana/01.spc" "$(sjis 聖剣伝説2)" "$(sjis 天使の怖れ)"
make_spc "$mana/02.spc" 聖剣伝説2 天使の怖れ  # the same tags in UTF-8: the same new name
make_spc "$mana/03.spc" "$(sjis 聖剣伝説2)" "$(sjis 子午線の祀り)"
make_spc "$mana/雨.spc" "" "$(sjis 雨)"      # no game: keeps its name
cp "$mana/01.spc" "$mana/聖剣伝説2 - 天使の怖れ.spc"  # renamed before: both rows clash with it
make_spc "$chrono/01.spc" "Chrono Trigger" "Wind Scene"
make_spc "$chrono/02.spc" "Chrono Trigger" "Corridors of Time"  # gone before the Rename
make_spc "$chrono/03.spc" "Chrono Trigger" "Schala's Theme"
echo "track list" >"$chrono/info.txt"
files=("$mana/01.spc" "$mana/02.spc" "$mana/03.spc" "$mana/雨.spc"
       "$chrono/01.spc" "$chrono/02.spc" "$chrono/03.spc" "$chrono/info.txt")

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
await '[ -s "$work/display" ]' || { echo "Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
mkdir -p "$work/home/.config/Quillory"
printf '[General]\nVersion=800\nFormat=%%3 - %%2\n' >"$work/home/.config/Quillory/Quillory.conf"
unset XDG_CONFIG_HOME XDG_STATE_HOME
export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb HOME=$work/home \
  XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8

"$gui" "${files[@]}" >"$work/gui.log" 2>&1 &
pids+=($!)
window=$(timeout 10 xdotool search --sync --name '^Quillory ' | head -1)
[ -n "$window" ] || { echo "the window did not open: $(cat "$work/gui.log")" >&2; exit 1; }
sleep 1  # loaded and drawn
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT, at the template's size
# The Rename button keeps to the bottom right corner (its centre 27 and 10 of the template's
# 231 x 240 units from it) as the window grows.
right=$((WIDTH * 27 / 231)) bottom=$((HEIGHT * 10 / 240))
xdotool windowsize "$window" 860 $((HEIGHT + 140))  # wider and taller: the list takes the room
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
rm "$chrono/02.spc"
xdotool mousemove $((X + WIDTH - right)) $((Y + HEIGHT - bottom)) click 1
await '[ -e "$chrono/Chrono Trigger - Wind Scene.spc" ]' || { echo "the Rename did not happen" >&2; exit 1; }
xdotool mousemove $((X + WIDTH + 100)) $((Y + HEIGHT + 100))  # no tooltip over the picture
sleep 1
import -window "$window" "$out"
echo "wrote $out"
