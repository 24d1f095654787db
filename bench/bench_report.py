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


def _ratio(wall, a, b):
    return f"{wall[a] / wall[b]:.2f}" if a in wall and b in wall else "-"


def _print_ratios(report):
    sizes = report["sizes"]
    print("\nratios")
    for count, modes in sizes.items():
        for mode, progs in modes.items():
            wall = {name: r["wall_ms"] for name, r in progs.items()}
            print(f"  {_files(count):>8} files, {mode}: "
                  f"preview/parallel floor {_ratio(wall, 'quillory preview', 'parallel floor')}  "
                  f"preview/floor {_ratio(wall, 'quillory preview', 'floor')}  "
                  f"peer/preview {_ratio(wall, 'peer (libgme)', 'quillory preview')}  "
                  f"preview --jobs 1/preview {_ratio(wall, 'preview --jobs 1', 'quillory preview')}  "
                  f"floor/parallel floor {_ratio(wall, 'floor', 'parallel floor')}")
    keys = list(sizes)
    if len(keys) > 1:
        small, large = sizes[keys[0]], sizes[keys[-1]]
        for mode in small:
            print(f"  cost per file, {_files(keys[-1])} over {_files(keys[0])} files, {mode}: " +
                  "  ".join(f"{name} {large[mode][name]['us_per_file'] / r['us_per_file']:.2f}"
                            for name, r in small[mode].items()))
    _print_side_by_side(sizes)


def _print_side_by_side(sizes):
    """Preview against the floors, warm and cold, every size: the wall medians in ms."""
    columns = [("parallel floor", "par. floor"), ("floor", "floor"),
               ("quillory preview", "preview"), ("preview --jobs 1", "--jobs 1"),
               ("preview (before)", "before"), ("--jobs 1 (before)", "--jobs 1 before")]
    ratios = [("quillory preview", "parallel floor", "preview/par."),
              ("preview --jobs 1", "floor", "--jobs 1/floor"),
              ("preview (before)", "parallel floor", "before/par."),
              ("quillory preview", "preview (before)", "preview/before")]
    present = {name for modes in sizes.values() for progs in modes.values() for name in progs}
    columns = [c for c in columns if c[0] in present]
    ratios = [r for r in ratios if r[0] in present and r[1] in present]
    print("\npreview side by side with the floors (wall ms, median; ratios of the medians)")
    header = f"  {'files':>8} {'cache':<5} " + " ".join(f"{t:>15}" for _, t in columns) + " " + \
        " ".join(f"{t:>15}" for _, _, t in ratios)
    print(header)
    for count, modes in sizes.items():
        for mode, progs in modes.items():
            wall = {name: r["wall_ms"] for name, r in progs.items()}
            print(f"  {_files(count):>8} {mode:<5} " +
                  " ".join(f"{wall[n]:15.1f}" for n, _ in columns) + " " +
                  " ".join(f"{wall[a] / wall[b]:15.2f}" for a, b, _ in ratios))


def _print_goals(goals):
    f, met, lim = goals["figures"], goals["met"], goals["limits"]

    def mark(key):
        return "met" if met[key] else "MISSED"

    print("\ngoals (the worst figure over the sizes and caches)")
    for mode in ("warm", "cold"):
        key = f"preview_over_parallel_floor_{mode}"
        if key in f:
            print(f"  preview within {lim[key + '_max']}x the parallel floor, {mode}: "
                  f"{f[key]:.2f}x  {mark(key)}")
    if "peer_over_preview" in f:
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
