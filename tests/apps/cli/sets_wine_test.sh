#!/usr/bin/env bash
# quillory-cli.exe under Wine, named a set: it says that sets are read by the Linux programs
# and should be unpacked first, and goes on with the other files; the set stays as it was.
#   sets_wine_test.sh WINE-RUN QUILLORY-CLI-EXE
set -uo pipefail
wine_run=$1 exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

python3 - <<'PY'
import zipfile
b = bytearray(66048)
b[0:33] = b"SNES-SPC700 Sound File Data v0.30"
b[46:51] = b"Title"
open("song.spc", "wb").write(bytes(b))
for name in ("Game.rsn", "Game.zip"):
    with zipfile.ZipFile(name, "w") as z:
        z.writestr("ct-101.spc", bytes(b))
PY
before=$(sha256sum Game.rsn Game.zip)

"$wine_run" "$exe" preview --format %2 Game.rsn song.spc Game.zip >out 2>err
grep -q "^Game.rsn *\* Set cannot be read" out || fail "no row of the set: $(cat out)"
grep -q "^song.spc *Title.spc" out || fail "the other file was not previewed: $(cat out)"
[ "$(grep -c 'sets are read by the Linux programs; unpack it first (7-Zip reads them)' err)" = 2 ] ||
  fail "not said of each set: $(cat err)"

"$wine_run" "$exe" rename --format %2 Game.rsn song.spc Game.zip >out 2>err
[ -f Title.spc ] && [ ! -e song.spc ] || fail "the other file was not renamed: $(cat out err)"
[ "$(sha256sum Game.rsn Game.zip)" = "$before" ] || fail "a set changed"
[ "$(ls | sort | tr '\n' ' ')" = "Game.rsn Game.zip Title.spc err out " ] || fail "files made: $(ls)"
echo "sets under Wine: ok"
