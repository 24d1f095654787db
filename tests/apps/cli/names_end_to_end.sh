#!/bin/bash
# One table of names for the command line on every system: ASCII, accented, Japanese,
# Cyrillic and emoji file names in a folder "Música", read by relative names and as the
# current folder (every file: one ends in a dot), renamed, listed in the history and moved
# back, each exactly. The output must be the same on Linux and on Windows but for the form
# of a full name.
#   names_end_to_end.sh WORK-DIR PROGRAM [RUNNER]
# With a RUNNER (wine-run.sh) the program is a Windows one: its full names are "Z:\..."
# and are compared in their POSIX form, and its own forms ("\\?\", '/' from the drive's
# root) are tried too.
set -u
work=$1 program=$2 runner=${3:-}
failures=0
name=$(basename "$program" .exe)  # it names itself as it was called
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
run() { if [ -n "$runner" ]; then "$runner" "$program" "$@"; else "$program" "$@"; fi; }
# A Windows program's full names in POSIX form; its CR LF line ends as LF.
posix() {
  if [ -n "$runner" ]; then sed -e 's/\r$//' -e 's/Z:\\\\/\//g' -e 's/\\\\/\//g' -e 's/Z:\\/\//g' -e 's/\\/\//g'
  else cat; fi
}

# An SPC file whose song title is the bytes of printf's format $2.
spc() {
  { printf 'SNES-SPC700 Sound File Data v0.30'; head -c 13 /dev/zero; printf "$2"; } >"$1"
  truncate -s 66048 "$1"
}

rm -rf "$work"
folder=$work/Música
mkdir -p "$folder"
export HOME=$work  # the journal of the Linux program; Wine keeps its own in its profile
spc "$folder/ascii.spc" 'Plain'
spc "$folder/naïve café.spc" 'Cr\xe8me br\xfbl\xe9e \x80'
spc "$folder/日本語.spc" 'Nihon'
spc "$folder/Кино.spc" 'Kino'
spc "$folder/🎵.spc" 'Emoji'
spc "$folder/dup.spc." 'Dot'
# Look-alikes of one another: '＼' (U+FF3C) is no separator and 'ａ' no 'a'. Without -r the
# file in the subfolder x is no row, and nothing moves it.
spc "$folder/x＼y.spc" 'Wide'
mkdir "$folder/x"
spc "$folder/x/y.spc" 'Sub'
spc "$folder/ａ.spc" 'Wide a'
spc "$folder/a.spc" 'Narrow a'
cd "$folder" || exit 1
names_before=$(ls | sort)
sub_before=$(cat x/y.spc | md5sum)

table='Original        Renamed
a.spc           Narrow a.spc
ascii.spc       Plain.spc
dup.spc.        Dot.spc
naïve café.spc  Crème brûlée €.spc
x＼y.spc        Wide.spc
Кино.spc        Kino.spc
日本語.spc      Nihon.spc
ａ.spc          Wide a.spc
🎵.spc          Emoji.spc'
out=$(run preview --all-files . 2>&1 | posix)
[ "$out" = "$table" ] || fail "preview of the current folder:"$'\n'"$out"

json=$(printf '%s\n' \
  '{"original":"naïve café.spc","renamed":"Crème brûlée €.spc","file":"'"$folder"'/naïve café.spc","newFile":"'"$folder"'/Crème brûlée €.spc","status":"named","encoding":"WINDOWS-1252"}' \
  '{"original":"日本語.spc","renamed":"Nihon.spc","file":"'"$folder"'/日本語.spc","newFile":"'"$folder"'/Nihon.spc","status":"named","encoding":"ASCII"}' \
  '{"original":"dup.spc.","renamed":"Dot.spc","file":"'"$folder"'/dup.spc.","newFile":"'"$folder"'/Dot.spc","status":"named","encoding":"ASCII"}')
out=$(run preview --json 'naïve café.spc' 日本語.spc dup.spc. 2>&1 | posix)
[ "$out" = "$json" ] || fail "preview --json of relative names:"$'\n'"$out"$'\n'"wanted:"$'\n'"$json"

out=$(run rename --all-files . 2>&1 | posix)
grep -q "$name: 9 renamed, 0 left as they are, 0 failed" <<<"$out" || fail "rename:"$'\n'"$out"
names_after=$(ls | sort)
wanted_after=$(printf '%s\n' 'Crème brûlée €.spc' Dot.spc Emoji.spc Kino.spc 'Narrow a.spc' Nihon.spc \
                 Plain.spc 'Wide a.spc' Wide.spc x | sort)
[ "$names_after" = "$wanted_after" ] || fail "the renamed folder holds:"$'\n'"$names_after"

out=$(run history 2>&1 | posix)
grep -q "$folder  *9 moved  *no" <<<"$out" || fail "history:"$'\n'"$out"
out=$(run undo 2>&1 | posix)
grep -q "$name: 9 moved back, 0 left" <<<"$out" || fail "undo:"$'\n'"$out"
[ "$(ls | sort)" = "$names_before" ] || fail "after undo the folder holds:"$'\n'"$(ls)"
[ "$(ls x)" = y.spc ] && [ "$(cat x/y.spc | md5sum)" = "$sub_before" ] || fail "the subfolder's file was touched"

if [ -n "$runner" ]; then
  windows_folder="Z:${folder//\//\\}"
  out=$(run preview "\\\\?\\$windows_folder\\ascii.spc" 2>&1 | posix)
  wanted='Original   Renamed
ascii.spc  Plain.spc'
  [ "$out" = "$wanted" ] || fail "preview of a \\\\?\\ name:"$'\n'"$out"
  out=$(run preview "$folder/日本語.spc" 2>&1 | posix)
  wanted='Original    Renamed
日本語.spc  Nihon.spc'
  [ "$out" = "$wanted" ] || fail "preview of a name from the drive's root:"$'\n'"$out"
fi

[ $failures -eq 0 ] && echo "names_end_to_end: every name done right"
exit $((failures > 0))
