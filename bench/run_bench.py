#!/usr/bin/env python3
"""Runs the whole-process and in-process benchmarks, prints the table, writes the JSON.

usage: run_bench.py --build DIR --collections DIR [--runs N] [--sizes 10000,100000]
                    [--out FILE] [--no-micro] [--wine-result FILE]

Every whole-process figure is the median of --runs runs after one warm-up run, on a warm
cache; the programs take turns run by run, so drift hits them alike. Peak memory is the
child's own maxrss (wait4, in the small bench_measure), and the base is the same program over an empty list.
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
    "preview_over_floor_max": 1.3,
    "peer_over_preview_min": 3.0,
    "scaling_max_drift": 0.20,
    "kib_per_file_max": 3.0,
}


def programs(build):
    quillory = os.path.join(build, "cli", "quillory")
    return {
        "floor": lambda lst: [os.path.join(build, "bench", "bench_floor"), lst],
        "quillory preview": lambda lst: [quillory, "preview", "--json", "--files-from", lst],
        "quillory tags": lambda lst: [quillory, "tags", "--json", "--files-from", lst],
        "peer (libgme)": lambda lst: [os.path.join(build, "bench", "bench_peer_gme"), lst],
    }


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


def measure_size(measure, progs, folder, count, runs):
    lst = os.path.join(folder, "list.txt")
    empty = os.path.join(folder, "empty.txt")
    open(empty, "w").close()
    result = {}
    for name, argv in progs.items():
        base = run_once(measure, argv(empty))  # zero files: the process's own memory
        warm = run_once(measure, argv(lst))
        if warm["status"] != 0:
            sys.exit(f"{name} failed on {lst}: status {warm['status']}: {warm['stderr']}")
        result[name] = {"base_rss_kib": base["maxrss_kib"], "base_status": base["status"],
                        "runs": []}
    for _ in range(runs):
        for name, argv in progs.items():
            result[name]["runs"].append(run_once(measure, argv(lst)))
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


def judge(sizes):
    small, large = sizes[min(sizes)], sizes[max(sizes)]
    preview = small["quillory preview"]
    goals = {
        "preview_over_floor": preview["wall_ms"] / small["floor"]["wall_ms"],
        "peer_over_preview": small["peer (libgme)"]["wall_ms"] / preview["wall_ms"],
    }
    if large is not small:
        goals["scaling_preview"] = (large["quillory preview"]["us_per_file"] /
                                    preview["us_per_file"])
    goals["kib_per_file_preview"] = max(s["quillory preview"]["kib_per_file_above_base"]
                                        for s in sizes.values())
    met = {
        "preview_over_floor": goals["preview_over_floor"] <= GOALS["preview_over_floor_max"],
        "peer_over_preview": goals["peer_over_preview"] >= GOALS["peer_over_preview_min"],
        "kib_per_file_preview": goals["kib_per_file_preview"] < GOALS["kib_per_file_max"],
    }
    if "scaling_preview" in goals:
        met["scaling_preview"] = abs(goals["scaling_preview"] - 1) <= GOALS["scaling_max_drift"]
    return {"figures": goals, "met": met, "limits": GOALS}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--collections", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", default="10000,100000")
    ap.add_argument("--out")
    ap.add_argument("--no-micro", action="store_true")
    ap.add_argument("--wine-result", help="JSON written by the drop timing under Wine")
    args = ap.parse_args()

    progs = programs(args.build)
    measure = os.path.join(args.build, "bench", "bench_measure")
    sizes = {}
    for count in (int(s) for s in args.sizes.split(",")):
        folder = os.path.join(args.collections, collection_name(count))
        print(f"measuring {count} files ({args.runs} runs each) ...", file=sys.stderr, flush=True)
        sizes[count] = measure_size(measure, progs, folder, count, args.runs)
    report = {
        "machine": machine_info(args.collections),
        "runs": args.runs,
        "sizes": {str(k): v for k, v in sizes.items()},
        "goals": judge(sizes),
    }
    if not args.no_micro:
        print("in-process figures ...", file=sys.stderr, flush=True)
        folder = os.path.join(args.collections, collection_name(min(sizes)))
        report["micro"] = run_micro(args.build, folder,
                                    os.path.join(args.build, "bench-micro.json"))
    if args.wine_result and os.path.exists(args.wine_result):
        with open(args.wine_result) as f:
            report["wine_drop"] = json.load(f)
    for r in report["sizes"].values():  # the raw runs stay in the JSON, the stderr does not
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
