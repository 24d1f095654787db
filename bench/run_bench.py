#!/usr/bin/env python3
"""Runs the whole-process and in-process benchmarks, prints the table, writes the JSON.

usage: run_bench.py --build DIR --collections DIR [--runs N] [--sizes 10000,100000]
                    [--modes warm,cold] [--jobs N] [--out FILE] [--no-micro]
                    [--wine-result FILE] [--before DIR] [--only NAME,NAME]

--before DIR adds the previews and tags of another build (its quillory at DIR/apps/cli/quillory),
taking turns with this one's, so that the two are compared run by run; --only keeps the
named programs alone (the floor, the parallel floor and preview are always kept).

Every whole-process figure is the median of --runs runs after one warm-up run; the
programs take turns run by run, so drift hits them alike. On a warm cache the files stay
cached from run to run; on a cold one every file's pages are evicted (bench_evict,
posix_fadvise DONTNEED) before each run. Peak memory is the child's own maxrss (wait4, in
the small bench_measure), and the base is the same program over an empty list.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

from bench_report import print_report
from machine_info import machine_info

GOALS = {
    "preview_over_parallel_floor_max": 1.3,
    "preview_over_parallel_floor_warm_max": 1.5,
    "preview_over_parallel_floor_cold_max": 1.3,
    "peer_over_preview_min": 5.0,
    "scaling_max_drift": 0.20,
    "kib_per_file_max": 3.0,
    "wine_drop_max_ms": 1860 / 2,  # half of the drop loaded one file after another
}


def default_jobs():
    """What quillory takes by default: the hardware threads, 1 to 64."""
    return max(1, min(os.cpu_count() or 1, 64))


ALWAYS = ("floor", "parallel floor", "quillory preview")


def programs(build, jobs, before=None, only=None):
    quillory = os.path.join(build, "apps", "cli", "quillory")
    floor = os.path.join(build, "bench", "bench_floor")
    progs = {
        "floor": lambda lst: [floor, lst],
        "parallel floor": lambda lst: [floor, "-j", str(jobs), lst],
        "quillory preview": lambda lst: [quillory, "preview", "--json", "--files-from", lst],
        "preview --jobs 1": lambda lst: [quillory, "preview", "--json", "--jobs", "1",
                                         "--files-from", lst],
        "quillory tags": lambda lst: [quillory, "tags", "--json", "--files-from", lst],
        "peer (libgme)": lambda lst: [os.path.join(build, "bench", "bench_peer_gme"), lst],
    }
    if before:
        old = os.path.join(before, "apps", "cli", "quillory")
        progs["preview (before)"] = lambda lst: [old, "preview", "--json", "--files-from", lst]
        progs["--jobs 1 (before)"] = lambda lst: [old, "preview", "--json", "--jobs", "1",
                                                  "--files-from", lst]
        progs["tags (before)"] = lambda lst: [old, "tags", "--json", "--files-from", lst]
    if only:
        progs = {k: v for k, v in progs.items() if k in ALWAYS or k in only}
    return progs


def run_once(measure, argv):
    """Wall time, CPU times and peak memory of one run, stdout to /dev/null."""
    with tempfile.TemporaryFile() as err:
        done = subprocess.run([measure] + argv, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=err, check=True)
        err.seek(0)
        message = err.read(400).decode(errors="replace").strip()
    result = json.loads(done.stdout)
    result["stderr"] = message
    return result


def measure_size(measure, progs, folder, count, runs, evict):
    """`evict`: a command that empties the cache of the list's files before every run."""
    lst = os.path.join(folder, "list.txt")
    empty = os.path.join(folder, "empty.txt")
    open(empty, "w").close()

    def run(argv):
        if evict:
            subprocess.run(evict + [lst], check=True, stdout=subprocess.DEVNULL)
        return run_once(measure, argv)

    result = {}
    for name, argv in progs.items():
        base = run_once(measure, argv(empty))  # zero files: the process's own memory
        warm = run(argv(lst))
        if warm["status"] != 0:
            sys.exit(f"{name} failed on {lst}: status {warm['status']}: {warm['stderr']}")
        result[name] = {"base_rss_kib": base["maxrss_kib"], "base_status": base["status"],
                        "runs": []}
    for _ in range(runs):
        for name, argv in progs.items():
            result[name]["runs"].append(run(argv(lst)))
    for name, r in result.items():
        walls = [x["wall_s"] for x in r["runs"]]
        rss = statistics.median(x["maxrss_kib"] for x in r["runs"])
        r.update({
            "files": count,
            "wall_ms": statistics.median(walls) * 1e3,
            "wall_ms_min": min(walls) * 1e3,
            "wall_ms_max": max(walls) * 1e3,
            "user_ms": statistics.median(x["user_s"] for x in r["runs"]) * 1e3,
            "sys_ms": statistics.median(x["sys_s"] for x in r["runs"]) * 1e3,
            "us_per_file": statistics.median(walls) * 1e6 / count,
            "peak_rss_kib": rss,
            "kib_per_file_above_base": (rss - r["base_rss_kib"]) / count,
        })
    return result


def run_micro(build, folder, out_json):
    exe = os.path.join(build, "bench", "micro", "bench_micro")
    if not os.path.exists(exe):
        return None
    env = dict(os.environ, QUILLORY_BENCH_COLLECTION=folder)
    subprocess.run([exe, f"--benchmark_out={out_json}", "--benchmark_out_format=json",
                    "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    with open(out_json) as f:
        data = json.load(f)
    rows = []
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        rows.append({"name": b["run_name"], "real_time": b["real_time"],
                     "cpu_time": b["cpu_time"], "time_unit": b["time_unit"],
                     "items_per_second": b.get("items_per_second")})
    return rows


def judge(sizes, wine_drop):
    """The goals, each as the worst figure over the sizes and the cache modes."""
    goals, met = {}, {}
    cases = [(count, mode, progs) for count, modes in sizes.items() for mode, progs in modes.items()]
    goals["preview_over_parallel_floor"] = max(
        p["quillory preview"]["wall_ms"] / p["parallel floor"]["wall_ms"] for _, _, p in cases)
    for mode in ("warm", "cold"):
        ratios = [p["quillory preview"]["wall_ms"] / p["parallel floor"]["wall_ms"]
                  for _, m, p in cases if m == mode]
        if ratios:
            key = f"preview_over_parallel_floor_{mode}"
            goals[key] = max(ratios)
            met[key] = goals[key] <= GOALS[key + "_max"]
    peers = [p["peer (libgme)"]["wall_ms"] / p["quillory preview"]["wall_ms"]
             for _, _, p in cases if "peer (libgme)" in p]
    if peers:
        goals["peer_over_preview"] = min(peers)
    goals["kib_per_file_preview"] = max(
        p["quillory preview"]["kib_per_file_above_base"] for _, _, p in cases)
    met["preview_over_parallel_floor"] = (goals["preview_over_parallel_floor"] <=
                                          GOALS["preview_over_parallel_floor_max"])
    if peers:
        met["peer_over_preview"] = goals["peer_over_preview"] >= GOALS["peer_over_preview_min"]
    met["kib_per_file_preview"] = goals["kib_per_file_preview"] < GOALS["kib_per_file_max"]
    small, large = min(sizes), max(sizes)
    if large != small:
        drifts = [sizes[large][mode]["quillory preview"]["us_per_file"] /
                  sizes[small][mode]["quillory preview"]["us_per_file"] for mode in sizes[small]]
        goals["scaling_preview"] = max(drifts, key=lambda d: abs(d - 1))
        met["scaling_preview"] = abs(goals["scaling_preview"] - 1) <= GOALS["scaling_max_drift"]
    if wine_drop:
        goals["wine_drop_ms"] = wine_drop["median_ms"]
        met["wine_drop_ms"] = wine_drop["median_ms"] <= GOALS["wine_drop_max_ms"]
    return {"figures": goals, "met": met, "limits": GOALS}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--collections", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", default="10000,100000")
    ap.add_argument("--modes", default="warm,cold")
    ap.add_argument("--jobs", type=int, default=default_jobs(),
                    help="threads of the parallel floor (default: as quillory takes)")
    ap.add_argument("--out")
    ap.add_argument("--no-micro", action="store_true")
    ap.add_argument("--wine-result", help="JSON written by the drop timing under Wine")
    ap.add_argument("--before", help="another build whose previews take turns with this one's")
    ap.add_argument("--only", help="the programs to measure, by name, comma-separated")
    args = ap.parse_args()

    only = set(args.only.split(",")) if args.only else None
    progs = programs(args.build, args.jobs, args.before, only)
    measure = os.path.join(args.build, "bench", "bench_measure")
    evict = [os.path.join(args.build, "bench", "bench_evict")]
    sizes = {}
    for count in (int(s) for s in args.sizes.split(",")):
        folder = os.path.join(args.collections, collection_name(count))
        sizes[count] = {}
        for mode in args.modes.split(","):
            print(f"measuring {count} files, {mode} cache ({args.runs} runs each) ...",
                  file=sys.stderr, flush=True)
            sizes[count][mode] = measure_size(measure, progs, folder, count, args.runs,
                                              evict if mode == "cold" else None)
    wine_drop = None
    if args.wine_result and os.path.exists(args.wine_result):
        with open(args.wine_result) as f:
            wine_drop = json.load(f)
    report = {
        "machine": machine_info(args.collections),
        "runs": args.runs,
        "jobs": args.jobs,
        "sizes": {str(k): v for k, v in sizes.items()},
        "goals": judge(sizes, wine_drop),
    }
    if not args.no_micro:
        print("in-process figures ...", file=sys.stderr, flush=True)
        folder = os.path.join(args.collections, collection_name(min(sizes)))
        report["micro"] = run_micro(args.build, folder,
                                    os.path.join(args.build, "bench-micro.json"))
    if wine_drop:
        report["wine_drop"] = wine_drop
    for modes in report["sizes"].values():  # the raw runs stay in the JSON, the stderr does not
        for r in modes.values():
            for p in r.values():
                for x in p["runs"]:
                    x.pop("stderr", None)
    print_report(report)
    if args.out:
        with open(args.out, "w") as f:
            json.dump(report, f, indent=2)
        print(f"\nwritten: {args.out}")


def collection_name(count):
    return f"{count // 1000}k" if count % 1000 == 0 else str(count)


if __name__ == "__main__":
    main()
