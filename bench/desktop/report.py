"""Turns the figures of measure.py into the benchmark table: printed, and
written into bench/README.md between its table markers.

    report.py FIGURES.json [--readme bench/README.md]
"""
import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess

BEGIN = "<!-- bench-table:begin -->"
END = "<!-- bench-table:end -->"


def med(values):
    return statistics.median(values)


def spread(values, scale, unit):
    return f"{min(values) * scale:.0f}–{max(values) * scale:.0f} {unit}"


def kib(n):
    return f"{n:,} B ({n / 1024:.0f} KiB)"


def rows(f):
    out = []
    if "startup_s" in f:
        real, floor = f["startup_s"]["real"], f["startup_s"]["floor"]
        out.append(("1. Launch to tray icon docked (no set.ini, resident)", f"{med(real) * 1000:.0f} ms",
                    "`minimal_tray.exe`", f"{med(floor) * 1000:.0f} ms", f"{med(real) / med(floor):.2f}",
                    f"median of {len(real)}; ranges {spread(real, 1000, 'ms')} / {spread(floor, 1000, 'ms')}"))
    if "press_s" in f:
        real, floor = f["press_s"]["real"], f["press_s"]["floor"]
        out.append(("2. Tray press to the window painted with the word", f"{med(real) * 1000:.0f} ms",
                    "`plain_paint.exe`", f"{med(floor) * 1000:.0f} ms", f"{med(real) / med(floor):.2f}",
                    f"median of {len(real)}; ranges {spread(real, 1000, 'ms')} / {spread(floor, 1000, 'ms')}"))
    if "resize" in f:
        r = f["resize"]
        out.append(("3. Resize of the maximised window, 4 kanji (new font, repaint)", f"{r['resize']['us'] / 1000:.2f} ms",
                    "repaint, font made", f"{r['repaint']['us'] / 1000:.2f} ms", f"{r['resize']['ratio']:.2f}",
                    f"per operation, median of {f.get('rounds', '?')} rounds of 10; font {r.get('font_points', '?')} pt"))
        if "resize_20_fit" in r and "fit_ratio" in r:
            out.append(("3b. The same resize, 20 characters, fit the whole phrase on",
                        f"{r['resize_20_fit']['us'] / 1000:.2f} ms", "the same resize, fit off",
                        f"{r['resize_20']['us'] / 1000:.2f} ms", r["fit_ratio"],
                        "ratio: median over the rounds of fit on / fit off, timed in turn; at most 1.5 wanted; "
                        f"through new heights {r.get('fit_sweep_ratio', '?')}, new widths "
                        f"{r.get('fit_width_sweep_ratio', '?')}"))
    if "memory_kib" in f:
        m = f["memory_kib"]
        anon = {name: [v["RssAnon"] for v in values] for name, values in m.items()}
        rss = {name: med([v["VmRSS"] for v in values]) for name, values in m.items()}
        floor = "memory_floor" if "memory_floor" in anon else "floor"
        real = anon["real"]
        bare = (f"; against `minimal_tray.exe` (no manifest, no edit box) {med(anon['floor']) / 1024:.1f} MiB, "
                f"{med(real) / med(anon['floor']):.2f}") if floor != "floor" else ""
        after = f"{f.get('memory_after_s', 1):g} s after the icon docked"
        out.append(("4. Private memory after start (RssAnon of the Wine process)", f"{med(real):,.0f} kB",
                    "`edit_tray.exe`" if floor != "floor" else "`minimal_tray.exe`", f"{med(anon[floor]):,.0f} kB",
                    f"{med(real) / med(anon[floor]):.2f}",
                    f"median of {len(real)}, {after}; ranges {min(real):,}–{max(real):,} / "
                    f"{min(anon[floor]):,}–{max(anon[floor]):,} kB; VmRSS {rss['real'] / 1024:.1f} / "
                    f"{rss[floor] / 1024:.1f} MiB{bare}"))
    if "size_bytes" in f:
        s = f["size_bytes"]
        floor = s.get("minimal_tray_x64")
        for arch in ("x64", "x86"):
            if s.get(arch):
                ratio = f"{s[arch] / floor:.2f}" if floor and arch == "x64" else "–"
                out.append((f"5. Size of build/{arch}/miharuka.exe", kib(s[arch]),
                            "`minimal_tray.exe` (x64)" if arch == "x64" else "–",
                            kib(floor) if floor and arch == "x64" else "–", ratio, "absolute size"))
    return out


def details(f):
    lines = []
    fixed = {"real", "floor", "memory_floor"}
    for name in [n for n in f.get("startup_s", {}) if n not in fixed]:
        t, anon = f["startup_s"][name], [m["RssAnon"] for m in f["memory_kib"][name]]
        lines.append(f"Compared build `{name}`: launch to icon {med(t) * 1000:.0f} ms "
                     f"({med(t) / med(f['startup_s']['floor']):.2f} of the floor), RssAnon {med(anon):,.0f} kB "
                     f"({med(anon) / med([m['RssAnon'] for m in f['memory_kib']['memory_floor']]):.2f}).")
    for name in [n for n in f.get("press_s", {}) if n not in fixed]:
        t = f["press_s"][name]
        lines.append(f"Compared build `{name}`: tray press {med(t) * 1000:.0f} ms "
                     f"({med(t) / med(f['press_s']['floor']):.2f} of the floor; ranges {spread(t, 1000, 'ms')}).")
    r = f.get("resize")
    if r:
        parts = ", ".join(f"{k} {v['us'] / 1000:.2f} ms ({v['ratio']:.2f})" for k, v in r.items()
                          if isinstance(v, dict) and "us" in v)
        lines.append(f"Resize parts, against the repaint: {parts}.")
    if "press_pixels" in f:
        lines.append("Green text pixels in the measured band when painted: "
                     f"{med(f['press_pixels']['real']):.0f} (program) / {med(f['press_pixels']['floor']):.0f} (floor).")
    return lines


def table(f):
    head = ["| Figure | ミハルカ | Floor | Floor figure | Ratio | Notes |", "|---|---:|---|---:|---:|---|"]
    return head + ["| " + " | ".join(row) + " |" for row in rows(f)]


def machine():
    try:
        wine = subprocess.run(["/usr/lib/wine/wine64", "--version"], capture_output=True, text=True).stdout.strip()
    except OSError:
        wine = "wine ?"
    return f"{platform.machine()}, {os.cpu_count()} CPUs, {wine}, Xvfb 1280×800×24 with trayer"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("figures")
    p.add_argument("--readme")
    a = p.parse_args()
    with open(a.figures) as fh:
        f = json.load(fh)
    body = table(f) + [""] + details(f)
    print("\n".join(body))
    if a.readme:
        stamp = datetime.datetime.now().strftime("%Y-%m-%d %H:%M")
        block = "\n".join([BEGIN, f"One run of `make bench` ({stamp}; {machine()}):", ""] + body + [END])
        with open(a.readme, encoding="utf-8") as fh:
            text = fh.read()
        if BEGIN in text and END in text:
            text = text[:text.index(BEGIN)] + block + text[text.index(END) + len(END):]
        else:
            text = text.rstrip("\n") + "\n\n" + block + "\n"
        with open(a.readme, "w", encoding="utf-8") as fh:
            fh.write(text)


if __name__ == "__main__":
    main()
