#!/usr/bin/env python3
"""Times `quillory rename` over a collection with its journal and without (--no-journal).

usage: rename_bench.py --build DIR --collections DIR [--runs N] [--sizes 10000] [--out FILE]

Every run renames a fresh copy of the collection made of hard links (the collection itself
never changes), with the default format and the files passed with --files-from; the journal
goes to a state folder beside the copy, on the same disk. Each figure is the median of --runs
runs after one warm-up, the two taking turns run by run.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys

from run_bench import collection_name, run_once


def link_copy(collection, copy):
    """The collection's files as hard links under `copy`, and the list of their new paths."""
    if os.path.exists(copy):
        shutil.rmtree(copy)
    subprocess.run(["cp", "-al", collection, copy], check=True)
    with open(os.path.join(collection, "list.txt")) as f:
        names = [line.rstrip("\n") for line in f if line.strip()]
    listed = os.path.join(copy, "rename-list.txt")
    with open(listed, "w") as f:
        for name in names:
            f.write(copy + name[len(collection):] + "\n")
    return listed


def run_rename(measure, quillory, collection, work, journal):
    copy = os.path.join(work, "copy")
    state = os.path.join(work, "state")
    shutil.rmtree(state, ignore_errors=True)
    listed = link_copy(collection, copy)
    os.sync()  # the copy's own metadata is not the rename's to write
    argv = [quillory, "rename", "--json", "--files-from", listed]
    if not journal:
        argv.insert(2, "--no-journal")
    os.environ["XDG_STATE_HOME"] = state
    result = run_once(measure, argv)
    if journal and not os.listdir(os.path.join(state, "quillory", "journal")):
        sys.exit("rename wrote no journal")
    shutil.rmtree(copy)
    shutil.rmtree(state, ignore_errors=True)
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--collections", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", default="10000")
    ap.add_argument("--out")
    args = ap.parse_args()
    args.build, args.collections = os.path.abspath(args.build), os.path.abspath(args.collections)

    measure = os.path.join(args.build, "bench", "bench_measure")
    quillory = os.path.join(args.build, "apps", "cli", "quillory")
    work = os.path.join(args.build, "rename-work")
    os.makedirs(work, exist_ok=True)
    report = {"runs": args.runs, "sizes": {}}
    for count in (int(s) for s in args.sizes.split(",")):
        collection = os.path.join(args.collections, collection_name(count))
        print(f"rename of {count} files, with and without the journal ({args.runs} runs each) ...",
              file=sys.stderr, flush=True)
        runs = {"with journal": [], "without journal": []}
        for journal in (True, False):  # warm-up
            run_rename(measure, quillory, collection, work, journal)
        for _ in range(args.runs):
            for name, journal in (("with journal", True), ("without journal", False)):
                runs[name].append(run_rename(measure, quillory, collection, work, journal))
        figures = {}
        for name, results in runs.items():
            walls = [r["wall_s"] for r in results]
            figures[name] = {
                "wall_ms": statistics.median(walls) * 1e3,
                "wall_ms_min": min(walls) * 1e3,
                "wall_ms_max": max(walls) * 1e3,
                "user_ms": statistics.median(r["user_s"] for r in results) * 1e3,
                "sys_ms": statistics.median(r["sys_s"] for r in results) * 1e3,
                "statuses": sorted({r["status"] for r in results}),
            }
        ratio = figures["with journal"]["wall_ms"] / figures["without journal"]["wall_ms"]
        report["sizes"][str(count)] = {"figures": figures, "journal_over_none": ratio}
    shutil.rmtree(work, ignore_errors=True)

    print("\nrename, median wall time")
    print(f"{'Files':>8}  {'without journal ms':>18}  {'with journal ms':>15}  {'ratio':>6}")
    for count, size in report["sizes"].items():
        f = size["figures"]
        print(f"{int(count):>8,}  {f['without journal']['wall_ms']:>18.1f}  "
              f"{f['with journal']['wall_ms']:>15.1f}  {size['journal_over_none']:>6.3f}")
    if args.out:
        with open(args.out, "w") as f:
            json.dump(report, f, indent=2)
        print(f"written: {args.out}")


if __name__ == "__main__":
    main()
