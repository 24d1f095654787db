#!/usr/bin/env python3
"""Times unpacking a set of 100 SPC files: `quillory rename` of the set beside `7zz x` of the
same set.

usage: set_bench.py --build DIR [--runs N] [--members 100] [--out FILE]

The set's members are complete SPC files (66,048 bytes) with text tags and sound data that
differ a little from one member to the next, as a game's dumps do, so that a solid archive
compresses them together. The set is made twice: as a solid 7z (7zz a -ms=on, LZMA2) and as a
solid RAR 4 of stored members (written here from the header layout, as the tests write it:
no RAR compressor is at hand). Every run unpacks into a fresh folder; quillory journals to a
state folder of its own there (and once without a journal, for what its flushes cost). Each figure is the median of --runs runs after one warm-up,
the programs taking turns run by run.
"""

import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import zlib

from run_bench import run_once

SPC_SIZE = 66048


def spc_bytes(index, sound):
    b = bytearray(SPC_SIZE)
    b[0:33] = b"SNES-SPC700 Sound File Data v0.30"
    b[33:37] = bytes([26, 26, 26, 30])
    song = f"Song {index:03d}".encode()
    b[46:46 + len(song)] = song
    b[78:78 + 14] = b"Benchmark Game"
    b[169:172] = b"120"
    b[256:] = sound[:SPC_SIZE - 256]
    b[256 + (index * 131) % 60000] = index & 0xFF  # each dump a little different
    return bytes(b)


def rar4_stored(members):
    """A solid RAR 4 archive of stored members: marker, archive header, file headers."""
    def block(kind, flags, body):
        head = bytes([kind]) + flags.to_bytes(2, "little") + (7 + len(body)).to_bytes(2, "little") + body
        return (zlib.crc32(head) & 0xFFFF).to_bytes(2, "little") + head

    out = bytearray(b"Rar!\x1a\x07\x00")
    out += block(0x73, 0x0008, bytes(6))
    for i, (name, data) in enumerate(members):
        body = (len(data).to_bytes(4, "little") * 2 + bytes([3]) + zlib.crc32(data).to_bytes(4, "little") +
                (0x5A210000).to_bytes(4, "little") + bytes([29, 0x30]) + len(name).to_bytes(2, "little") +
                (0o100644).to_bytes(4, "little") + name)
        out += block(0x74, 0x8000 | (0x10 if i else 0), body) + data
    out += block(0x7B, 0x4000, b"")
    return bytes(out)


def make_sets(folder, count):
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(31)
    sound = bytes(rng.getrandbits(8) for _ in range(SPC_SIZE))
    members = [(f"bm-{i + 1:03d}.spc".encode(), spc_bytes(i, sound)) for i in range(count)]
    with open(os.path.join(folder, "Bench.rsn"), "wb") as f:
        f.write(rar4_stored(members))
    source = os.path.join(folder, "members")
    os.makedirs(source, exist_ok=True)
    for name, data in members:
        with open(os.path.join(source, name.decode()), "wb") as f:
            f.write(data)
    seven = os.path.join(folder, "Bench.7z")
    if os.path.exists(seven):
        os.remove(seven)
    subprocess.run(["7zz", "a", "-t7z", "-ms=on", "-bso0", "-bsp0", seven] +
                   [name.decode() for name, _ in members], cwd=source, check=True)
    shutil.rmtree(source)
    return {"7z": seven, "rsn": os.path.join(folder, "Bench.rsn")}


def unpack(measure, argv, work):
    """One run in the folder `work`, its journal there too."""
    os.environ["XDG_STATE_HOME"] = os.path.join(work, "state")
    cwd = os.getcwd()
    os.chdir(work)
    try:
        return run_once(measure, argv)
    finally:
        os.chdir(cwd)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--members", type=int, default=100)
    ap.add_argument("--out")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)
    measure = os.path.join(args.build, "bench", "bench_measure")
    quillory = os.path.join(args.build, "apps", "cli", "quillory")
    folder = os.path.join(args.build, "set-bench")
    sets = make_sets(folder, args.members)
    work = os.path.join(folder, "work")
    # quillory unpacks beside the set: each run gets a copy of the set in its fresh folder.
    def quillory_of(kind, *options):
        def argv():
            copy = os.path.join(work, os.path.basename(sets[kind]))
            shutil.copyfile(sets[kind], copy)
            return [quillory, "rename", "--json", "--format", "%2", *options, copy]
        return argv
    programs = {
        "quillory rename .7z": quillory_of("7z"),
        "quillory rename .7z --no-journal": quillory_of("7z", "--no-journal"),
        "7zz x .7z": lambda: [shutil.which("7zz"), "x", "-y", "-bso0", "-bsp0", "-o" + os.path.join(work, "out"), sets["7z"]],
        "quillory rename .rsn (stored)": quillory_of("rsn"),
    }

    def run(name):
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        argv = programs[name]()
        return unpack(measure, argv, work)

    print(f"unpacking a set of {args.members} members ({args.runs} runs each) ...", file=sys.stderr, flush=True)
    for name in programs:  # warm-up
        run(name)
    results = {name: [] for name in programs}
    for _ in range(args.runs):
        for name in programs:
            results[name].append(run(name))
    shutil.rmtree(work, ignore_errors=True)
    report = {"members": args.members, "runs": args.runs, "bytes": {k: os.path.getsize(v) for k, v in sets.items()},
              "figures": {}}
    for name, runs in results.items():
        walls = [r["wall_s"] for r in runs]
        report["figures"][name] = {
            "wall_ms": statistics.median(walls) * 1e3,
            "wall_ms_min": min(walls) * 1e3,
            "wall_ms_max": max(walls) * 1e3,
            "user_ms": statistics.median(r["user_s"] for r in runs) * 1e3,
            "sys_ms": statistics.median(r["sys_s"] for r in runs) * 1e3,
            "peak_kib": statistics.median(r.get("maxrss_kib", 0) for r in runs),
            "statuses": sorted({r["status"] for r in runs}),
        }
    print(f"\nunpacking a set of {args.members} SPC files, median wall time")
    print(f"{'Program':<32}  {'wall ms':>9}  {'user ms':>9}  {'sys ms':>8}  {'peak KiB':>9}")
    for name, f in report["figures"].items():
        print(f"{name:<32}  {f['wall_ms']:>9.1f}  {f['user_ms']:>9.1f}  {f['sys_ms']:>8.1f}  {f['peak_kib']:>9.0f}")
    if args.out:
        with open(args.out, "w") as f:
            json.dump(report, f, indent=2)


if __name__ == "__main__":
    main()
