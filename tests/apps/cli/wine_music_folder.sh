# Sourced by the command line's scripts under Wine, with wine_run and exe set: a music
# folder of its own (the current one, removed at the end), fail, a maker of SPC files,
# the folder's tree and the journal of the batch run in it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
music="$work/music"
mkdir "$music"
cd "$music" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# spc NAME SONG [GAME] [CODEC]: a text-form header with a song and a game, the rest zeros.
# CODEC (UTF-8 unless given) makes the fields' bytes; "bytes": their \xNN escapes are the bytes.
spc() {
  python3 - "$1" "$2" "${3:-}" "${4:-utf-8}" <<'PY'
import sys
name, song, game, codec = sys.argv[1:]
b = bytearray(66048)
b[0:33] = b"SNES-SPC700 Sound File Data v0.30"
b[33:37] = bytes([26, 26, 26, 30])
def field(text):
    return text.encode().decode("unicode_escape").encode("latin-1") if codec == "bytes" else text.encode(codec)
song, game = field(song), field(game)  # a field's bytes, not its characters
b[46:46 + len(song)] = song
b[78:78 + len(game)] = game
b[169:172] = b"120"
open(name, "wb").write(bytes(b))
PY
}

tree() { (cd "$music" && find . -mindepth 1 -printf '%y %p\n' | sort && find . -type f -exec sha256sum {} + | sort); }

# The journal of the batch run in this folder: other tests share the prefix's journal folder.
journal_of_this_folder() {
  "$wine_run" "$exe" history --json 2>/dev/null | python3 -c '
import json, sys
for line in sys.stdin:
    row = json.loads(line)
    if row["folder"].lower().rstrip("\\").endswith(sys.argv[1].lower()):
        print(row["journal"]); break' "$(basename "$work")\\music"
}
