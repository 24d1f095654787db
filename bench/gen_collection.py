#!/usr/bin/env python3
"""Makes a synthetic collection of sound files for the benchmarks, once.

usage: gen_collection.py COUNT FOLDER

The folder gets one subfolder per game, the files, `list.txt` (every file's absolute
path, one a line, in a fixed order) and `.stamp`. A folder whose stamp matches this
generator's version and count is left as it is. The sound data is never written: each
file is cut to its size with ftruncate and only the header and the chunk behind the sound
data are written, so 100,000 files cost about 8 KiB of disk each.
"""

import os
import random
import shutil
import struct
import sys

from gen_words import artist_name, dumper_name, game_title, song_title, comment_text

VERSION = 1
SEED = 0x5C700

SPC_SIGNATURE = b"SNES-SPC700 Sound File Data v0.30"
SAVE_STATE_SIGNATURE = b"ZSNES Save State File"
SOUND_END = 66048          # header (256) + sound data (65792)
SAVE_STATE_MIN = 266879


def pad(text, size):
    data = text.encode("latin-1", "replace")[:size]
    return data + b"\0" * (size - len(data))


def new_header(tag):
    """The signature, version and the fields both header forms share."""
    h = bytearray(256)
    h[0:33] = SPC_SIGNATURE
    h[33:36] = b"\x1a\x1a\x1a"
    h[36] = 30
    fill_common(h, tag)
    return h


def text_header(rng, tag):
    h = new_header(tag)
    y, m, d = tag["date"]
    h[158:169] = pad(f"{m:02d}/{d:02d}/{y}", 11) if rng.random() < 0.8 else pad("", 11)
    h[169:172] = pad(str(tag["seconds"]), 3)
    h[172:177] = pad(str(tag["fade"]), 5)
    h[177:209] = pad(tag["artist"], 32)
    h[209] = 0
    h[210] = ord(rng.choice("0012"))
    return bytes(h)


def binary_header(rng, tag):
    h = new_header(tag)
    y, m, d = tag["date"]
    h[158], h[159] = d, m
    h[160:162] = struct.pack("<H", y)
    h[169:172] = struct.pack("<I", tag["seconds"])[:3]
    h[172:176] = struct.pack("<I", tag["fade"])
    h[176:208] = pad(tag["artist"], 32)
    h[209] = rng.choice((0, 1, 2))
    h[210] = 0
    return bytes(h)


def fill_common(h, tag):
    h[37:39] = b"\x00\x04"  # program counter; the registers are not read
    h[46:78] = pad(tag["song"], 32)
    h[78:110] = pad(tag["game"], 32)
    h[110:126] = pad(tag["dumper"], 16)
    h[126:158] = pad(tag["comments"], 32)


def item_text(item_id, text):
    data = text.encode("latin-1", "replace")[:255] + b"\0"
    padded = data + b"\0" * (-len(data) % 4)
    return struct.pack("<BBH", item_id, 1, len(data)) + padded


def item_word(item_id, value):
    return struct.pack("<BBH", item_id, 0, value)


def item_int(item_id, value):
    return struct.pack("<BBHI", item_id, 4, 4, value & 0xFFFFFFFF)


def xid6_chunk(rng, tag, track):
    """A few items, in the kinds and sizes real extended tags carry."""
    choices = [
        lambda: item_text(0x01, tag["song"] + " " + song_title(rng)),  # the long title
        lambda: item_text(0x02, tag["game"]),
        lambda: item_text(0x03, tag["artist"]),
        lambda: item_text(0x10, tag["game"] + " Original Soundtrack"),
        lambda: item_word(0x11, rng.randint(1, 3)),
        lambda: item_word(0x12, (track << 8) | rng.choice((0, 0, 0, ord("a"), ord("b")))),
        lambda: item_text(0x13, rng.choice(("Lumen Soft", "Kestrel", "Tanabe Works", "Hollow Pine"))),
        lambda: item_word(0x14, rng.randint(1990, 1999)),
        lambda: item_int(0x30, tag["seconds"] * 64000),
        lambda: item_int(0x31, rng.randint(10, 90) * 64000),
        lambda: item_int(0x33, tag["fade"] * 64),
        lambda: item_word(0x35, rng.randint(1, 3)),
        lambda: item_int(0x05, (tag["date"][0] << 16) | (tag["date"][1] << 8) | tag["date"][2]),
    ]
    picked = rng.sample(range(len(choices)), rng.randint(3, 7))
    data = b"".join(choices[i]() for i in sorted(picked))
    return b"xid6" + struct.pack("<I", len(data)) + data


def new_tag(rng, game, artist, track):
    return {
        "song": song_title(rng),
        "game": game,
        "artist": artist,
        "dumper": dumper_name(rng),
        "comments": comment_text(rng) if rng.random() < 0.4 else "",
        "date": (rng.randint(1998, 2024), rng.randint(1, 12), rng.randint(1, 28)),
        "seconds": rng.choice((60, 90, 120, 150, 180, 240, 300)),
        "fade": rng.choice((5000, 8000, 10000)),
        "track": track,
    }


def file_name(rng, game_short, disc, track, song):
    form = rng.random()
    if form < 0.45:
        return f"{game_short}-{disc}-{track:02d}{rng.choice(('', '', '', 'a', 'b'))}.spc"
    if form < 0.75:
        return f"{track:02d} - {safe(song)}.spc"
    if form < 0.97:
        return f"{game_short}-{track:02d}.spc"
    return f"{track:02d} - {safe(song)} (caf\u00e9).spc"  # a name that is not ASCII


def safe(text):
    return "".join(c for c in text if c.isalnum() or c in " -'()!&,").strip() or "Untitled"


def write_sparse(path, size, parts):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        os.ftruncate(fd, size)
        for offset, data in parts:
            os.pwrite(fd, data, offset)
    finally:
        os.close(fd)


def make_file(rng, path, tag, track):
    """Writes one file; most are sound files, a few are something else."""
    kind = rng.random()
    if kind < 0.003:  # emulator save states: big, so few, and sparse
        head = SAVE_STATE_SIGNATURE + b"\x1av143" + bytes(rng.getrandbits(8) for _ in range(32))
        write_sparse(path, SAVE_STATE_MIN + rng.randint(0, 40000), [(0, head)])
        return
    if kind < 0.008:  # a text file dropped along
        with open(path, "wb") as f:
            f.write(b"Ripped by " + dumper_name(rng).encode() + b"\r\n" * 3)
        return
    if kind < 0.011:  # a cut-off dump
        write_sparse(path, rng.randint(1000, SOUND_END - 1), [(0, text_header(rng, tag))])
        return
    if kind < 0.013:  # big, but another format
        write_sparse(path, SOUND_END + 4096, [(0, b"NESM\x1a" + bytes(123))])
        return
    header = text_header(rng, tag) if rng.random() < 0.65 else binary_header(rng, tag)
    if rng.random() < 0.5:
        chunk = xid6_chunk(rng, tag, track)
        write_sparse(path, SOUND_END + len(chunk), [(0, header), (SOUND_END, chunk)])
    else:
        write_sparse(path, SOUND_END, [(0, header)])


def generate(count, folder):
    rng = random.Random(SEED + count)
    os.makedirs(folder)
    paths = []
    game_index = 0
    while len(paths) < count:
        game_index += 1
        game = game_title(rng)
        short = "".join(w[0] for w in game.split() if w[0].isalnum()).lower()[:6] or "g"
        artist = artist_name(rng)
        game_dir = os.path.join(folder, f"{game_index:05d} {safe(game)}")
        os.mkdir(game_dir)
        disc = rng.choice((1, 1, 1, 2))
        used = set()
        for track in range(1, min(rng.randint(8, 45), count - len(paths)) + 1):
            tag = new_tag(rng, game, artist, track)
            name = file_name(rng, short, disc, track, tag["song"])
            if name in used:
                name = f"{track:02d}-{len(used)}-{name}"
            used.add(name)
            path = os.path.join(game_dir, name)
            make_file(rng, path, tag, track)
            paths.append(path)
    with open(os.path.join(folder, "list.txt"), "w", encoding="utf-8") as f:
        f.write("".join(p + "\n" for p in paths))


def stamp_text(count):
    return f"quillory-bench-collection v{VERSION} count={count} seed={SEED}\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_collection.py COUNT FOLDER")
    count, folder = int(sys.argv[1]), os.path.abspath(sys.argv[2])
    stamp = os.path.join(folder, ".stamp")
    try:
        with open(stamp, encoding="utf-8") as f:
            if f.read() == stamp_text(count):
                print(f"collection {folder}: present")
                return
    except OSError:
        pass
    if os.path.exists(folder):
        shutil.rmtree(folder)  # an old version, or a run that stopped half-way
    print(f"collection {folder}: making {count} files", flush=True)
    generate(count, folder)
    with open(stamp, "w", encoding="utf-8") as f:  # written last: marks the folder complete
        f.write(stamp_text(count))


if __name__ == "__main__":
    main()
