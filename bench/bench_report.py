"""The printed table of a benchmark report (the same figures as its JSON)."""


def _files(n):
    return f"{int(n):,}"


def print_report(report):
    m = report["machine"]
    print(f"machine: {m['cpu']}, {m['nproc']} cores, {m['memory_gib']} GiB, "
          f"kernel {m['kernel']}, disk {m['disk'].get('type', '?')}")
    print(f"whole process, median of {report['runs']} runs after a warm-up, warm cache, "
          f"stdout to /dev/null\n")
    header = (f"{'files':>8} {'program':<18} {'wall ms':>9} {'us/file':>8} {'user ms':>8} "
              f"{'sys ms':>8} {'peak MiB':>9} {'base MiB':>9} {'KiB/file':>9}")
    print(header)
    print("-" * len(header))
    for count, progs in report["sizes"].items():
        for name, r in progs.items():
            print(f"{_files(count):>8} {name:<18} {r['wall_ms']:9.1f} {r['us_per_file']:8.2f} "
                  f"{r['user_ms']:8.1f} {r['sys_ms']:8.1f} {r['peak_rss_kib'] / 1024:9.1f} "
                  f"{r['base_rss_kib'] / 1024:9.1f} {r['kib_per_file_above_base']:9.3f}")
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
    for count, progs in sizes.items():
        floor = progs["floor"]["wall_ms"]
        preview = progs["quillory preview"]["wall_ms"]
        tags = progs["quillory tags"]["wall_ms"]
        peer = progs["peer (libgme)"]["wall_ms"]
        print(f"  {_files(count):>8} files: preview/floor {preview / floor:.2f}  "
              f"tags/floor {tags / floor:.2f}  peer/preview {peer / preview:.2f}  "
              f"peer/floor {peer / floor:.2f}")
    keys = list(sizes)
    if len(keys) > 1:
        small, large = sizes[keys[0]], sizes[keys[-1]]
        print(f"  cost per file, {_files(keys[-1])} over {_files(keys[0])} files: " + "  ".join(
            f"{name} {large[name]['us_per_file'] / small[name]['us_per_file']:.2f}"
            for name in small))


def _print_goals(goals):
    f, met, lim = goals["figures"], goals["met"], goals["limits"]

    def mark(key):
        return "met" if met[key] else "MISSED"

    print("\ngoals")
    print(f"  preview over 10,000 files within {lim['preview_over_floor_max']}x the floor: "
          f"{f['preview_over_floor']:.2f}x  {mark('preview_over_floor')}")
    print(f"  peer at least {lim['peer_over_preview_min']}x slower than preview: "
          f"{f['peer_over_preview']:.2f}x  {mark('peer_over_preview')}")
    if "scaling_preview" in f:
        print(f"  cost per file at the largest size within {lim['scaling_max_drift']:.0%} "
              f"of the smallest: {f['scaling_preview']:.2f}  {mark('scaling_preview')}")
    print(f"  peak memory under {lim['kib_per_file_max']} KiB per file above base: "
          f"{f['kib_per_file_preview']:.2f} KiB  {mark('kib_per_file_preview')}")


def _print_micro(rows):
    print("\nin-process (Google Benchmark, median of 3 repetitions)")
    for r in rows:
        rate = f"{r['items_per_second'] / 1e6:8.3f} M items/s" if r["items_per_second"] else ""
        print(f"  {r['name']:<40} {r['real_time']:12.1f} {r['time_unit']:<3} {rate}")
