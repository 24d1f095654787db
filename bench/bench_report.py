"""The printed table of a benchmark report (the same figures as its JSON)."""


def _files(n):
    return f"{int(n):,}"


def print_report(report):
    m = report["machine"]
    print(f"machine: {m['cpu']}, {m['nproc']} cores, {m['memory_gib']} GiB, "
          f"kernel {m['kernel']}, disk {m['disk'].get('type', '?')}")
    print(f"whole process, median of {report['runs']} runs after a warm-up, stdout to "
          f"/dev/null; parallel floor and quillory on {report['jobs']} threads; cold: every "
          f"file's pages evicted before each run\n")
    header = (f"{'files':>8} {'cache':<5} {'program':<18} {'wall ms':>9} {'us/file':>8} "
              f"{'user ms':>8} {'sys ms':>8} {'peak MiB':>9} {'base MiB':>9} {'KiB/file':>9}")
    print(header)
    print("-" * len(header))
    for count, modes in report["sizes"].items():
        for mode, progs in modes.items():
            for name, r in progs.items():
                print(f"{_files(count):>8} {mode:<5} {name:<18} {r['wall_ms']:9.1f} "
                      f"{r['us_per_file']:8.2f} {r['user_ms']:8.1f} {r['sys_ms']:8.1f} "
                      f"{r['peak_rss_kib'] / 1024:9.1f} {r['base_rss_kib'] / 1024:9.1f} "
                      f"{r['kib_per_file_above_base']:9.3f}")
    _print_ratios(report)
    _print_goals(report["goals"])
    if report.get("micro"):
        _print_micro(report["micro"])
    if report.get("wine_drop"):
        w = report["wine_drop"]
        print(f"\ndrop on the dialog under Wine: {_files(w['files'])} files, "
              f"WM_DROPFILES to the end of the refresh: median {w['median_ms']:.1f} ms "
              f"of {len(w['runs_ms'])} drops ({w['median_ms'] * 1e3 / w['files']:.1f} us/file); "
              f"the refresh alone (Preview): {w['refresh_median_ms']:.1f} ms; reading the "
              f"drop's names alone (the dialog's drop adapter): {w['names_median_ms']:.1f} ms")


def _print_ratios(report):
    sizes = report["sizes"]
    print("\nratios")
    for count, modes in sizes.items():
        for mode, progs in modes.items():
            wall = {name: r["wall_ms"] for name, r in progs.items()}
            preview = wall["quillory preview"]
            print(f"  {_files(count):>8} files, {mode}: "
                  f"preview/parallel floor {preview / wall['parallel floor']:.2f}  "
                  f"preview/floor {preview / wall['floor']:.2f}  "
                  f"peer/preview {wall['peer (libgme)'] / preview:.2f}  "
                  f"preview --jobs 1/preview {wall['preview --jobs 1'] / preview:.2f}  "
                  f"floor/parallel floor {wall['floor'] / wall['parallel floor']:.2f}")
    keys = list(sizes)
    if len(keys) > 1:
        small, large = sizes[keys[0]], sizes[keys[-1]]
        for mode in small:
            print(f"  cost per file, {_files(keys[-1])} over {_files(keys[0])} files, {mode}: " +
                  "  ".join(f"{name} {large[mode][name]['us_per_file'] / r['us_per_file']:.2f}"
                            for name, r in small[mode].items()))


def _print_goals(goals):
    f, met, lim = goals["figures"], goals["met"], goals["limits"]

    def mark(key):
        return "met" if met[key] else "MISSED"

    print("\ngoals (the worst figure over the sizes and caches)")
    print(f"  preview within {lim['preview_over_parallel_floor_max']}x the parallel floor: "
          f"{f['preview_over_parallel_floor']:.2f}x  {mark('preview_over_parallel_floor')}")
    print(f"  peer at least {lim['peer_over_preview_min']}x slower than preview: "
          f"{f['peer_over_preview']:.2f}x  {mark('peer_over_preview')}")
    if "scaling_preview" in f:
        print(f"  cost per file at the largest size within {lim['scaling_max_drift']:.0%} "
              f"of the smallest: {f['scaling_preview']:.2f}  {mark('scaling_preview')}")
    print(f"  peak memory under {lim['kib_per_file_max']} KiB per file above base: "
          f"{f['kib_per_file_preview']:.2f} KiB  {mark('kib_per_file_preview')}")
    if "wine_drop_ms" in f:
        print(f"  drop under Wine at most {lim['wine_drop_max_ms']:.0f} ms: "
              f"{f['wine_drop_ms']:.0f} ms  {mark('wine_drop_ms')}")


def _print_micro(rows):
    print("\nin-process (Google Benchmark, median of 3 repetitions)")
    for r in rows:
        rate = f"{r['items_per_second'] / 1e6:8.3f} M items/s" if r["items_per_second"] else ""
        print(f"  {r['name']:<40} {r['real_time']:12.1f} {r['time_unit']:<3} {rate}")
