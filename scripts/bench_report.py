#!/usr/bin/env python3
"""Writes BENCHMARKS.md from one `make bench` run: every figure beside its
goal, and the machine it ran on.

  bench_report.py RESULTS_DIR REPORT LOAD_BEFORE LOAD_AFTER

RESULTS_DIR holds bench_NAME.json (Google Benchmark's JSON) and
bench_NAME.jsonl (one JSON object a line, from the script benchmarks)."""
import datetime
import glob
import json
import os
import platform
import sys

# What each goal is, where its figure comes from, and the goal itself.
#   (what, executable, benchmark name, figure, goal, unit)
# figure: "time" (real time per iteration), "counter:NAME", or "cpu" (the
# window script's % of a core). goal None: no number set; the figure is shown.
GOALS = [
    ("FixedMul", "bench_fixedl", "BM_FixedMul", "time", None, "ns"),
    ("FixedDiv", "bench_fixedl", "BM_FixedDiv", "time", None, "ns"),
    ("One 320x240 page to RGBA (blank page)", "bench_platform", "BM_RenderRgbaGraphics", "time", 40, "us"),
    ("One 320x240 page to RGBA (a program's page)", "bench_platform", "BM_RenderRgbaProgramPage", "time", 40, "us"),
    ("One 320x240 page to RGBA (after drawing)", "bench_platform", "BM_RenderRgbaGraphicsAfterDrawing", "time", 40, "us"),
    ("One 320x240 page to RGBA (every row changed, with the flip)", "bench_platform", "BM_RenderRgbaEveryRowChanged", "time",
     40, "us"),
    ("Editor frame, 100 dots", "bench_editor", "BM_EditorFrame", "time", 25, "us"),
    ("Viewer frame, 100 balls", "bench_viewer", "BM_ViewerFrame100Balls", "time", 50, "us"),
    ("PCX decode 320x200 (photograph-like)", "bench_converter", "BM_LoadDitheredPicture", "time", 75, "us"),
    ("PCX decode 320x200 (runs and noise)", "bench_converter", "BM_LoadMixedPicture", "time", 75, "us"),
    ("PCX decode 320x200 (worst case, two bytes a pixel)", "bench_converter", "BM_LoadWorstCasePicture", "time", 75, "us"),
    ("Planar source end to end / `xxd -i` (new file)", "bench_converter", "BM_PlanarSourceVersusXxd/replace:0/min_time:2.000/real_time",
     "counter:ratio", 0.25, "x"),
    ("Planar source end to end / `xxd -i` (replacing)", "bench_converter", "BM_PlanarSourceVersusXxd/replace:1/min_time:2.000/real_time",
     "counter:ratio", 0.25, "x"),
    ("dotshape: 1M-triangle PLY to 100 dots, end to end", "bench_shape", "BM_DotshapeEndToEnd/iterations:5/manual_time",
     "time", 1, "s"),
    ("dotshape: the library's load, its share of end to end", "bench_shape",
     "BM_DotshapeEndToEnd/iterations:5/manual_time", "counter:load_share", None, "x"),
    ("dotshape: sampling alone (all after the load)", "bench_shape", "BM_Sampling", "time", 50, "ms"),
    ("dotshape: peak memory / the library's own load", "bench_shape", "BM_PeakMemory/iterations:1",
     "counter:memory_ratio", 2, "x"),
    ("Window CPU: editor idle", "bench_window", "talmorix idle", "cpu", 2, "%"),
    ("Window CPU: editor rotating", "bench_window", "talmorix rotating", "cpu", 6, "%"),
    ("Window CPU: viewer animating", "bench_window", "kuglario animating", "cpu", 6, "%"),
]

TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(results):
    """{executable: {benchmark name: entry}}"""
    runs = {}
    for path in sorted(glob.glob(os.path.join(results, "bench_*.json"))):
        exe = os.path.basename(path)[: -len(".json")]
        with open(path) as f:
            data = json.load(f)
        runs[exe] = {b["name"]: b for b in data.get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"}
    for path in sorted(glob.glob(os.path.join(results, "bench_*.jsonl"))):
        exe = os.path.basename(path)[: -len(".jsonl")]
        with open(path) as f:
            runs[exe] = {e["name"]: e for e in (json.loads(line) for line in f if line.strip())}
    return runs


def figure(entry, kind, unit):
    """The figure in the goal's unit."""
    if kind == "cpu":
        return entry["cpu_percent"]
    if kind.startswith("counter:"):
        return entry[kind.split(":", 1)[1]]
    us = entry["real_time"] * TO_US[entry["time_unit"]]
    return us / TO_US[unit]


def show(value, unit):
    if unit == "x":
        return f"{value:.3f}x"
    if unit == "%":
        return f"{value:.2f}% of a core"
    return f"{value:.3g} {'µs' if unit == 'us' else unit}"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def main():
    results, report, load_before, load_after = sys.argv[1:5]
    runs = load(results)
    used = set()
    lines = [
        "# Benchmarks",
        "",
        "Written by `make bench` from the run described below; do not edit by hand.",
        "",
        "## Machine",
        "",
        f"- CPU: {cpu_model()}",
        f"- Cores: {os.cpu_count()}",
        f"- Load average (1, 5, 15 min) before the run: {load_before}; after: {load_after}",
        f"- Date: {datetime.datetime.now(datetime.timezone.utc).strftime('%Y-%m-%d %H:%M UTC')}",
        f"- System: {platform.system()} {platform.release()}",
        "",
        "## Goals",
        "",
        "| What | Goal | Measured | Met |",
        "|---|---|---|---|",
    ]
    for what, exe, name, kind, goal, unit in GOALS:
        entry = runs.get(exe, {}).get(name)
        if entry is None:
            lines.append(f"| {what} | {'–' if goal is None else '≤ ' + show(goal, unit)} | not run (`{exe}` {name}) | not met |")
            continue
        used.add((exe, name))
        value = figure(entry, kind, unit)
        if goal is None:
            lines.append(f"| {what} | no number set | {show(value, unit)} | – |")
        else:
            lines.append(f"| {what} | ≤ {show(goal, unit)} | {show(value, unit)} | {'met' if value <= goal else 'not met'} |")

    other = []
    for exe, entries in sorted(runs.items()):
        for name, entry in entries.items():
            if (exe, name) in used:
                continue
            if "cpu_percent" in entry:
                other.append(f"| `{exe}` {name} | {entry['cpu_percent']:.2f}% of a core (Xvfb {entry['xvfb_percent']:.2f}%) |")
                continue
            extra = ", ".join(f"{k} {v:.4g}" for k, v in entry.items()
                              if isinstance(v, (int, float)) and k not in
                              ("real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                               "threads", "family_index", "per_family_instance_index"))
            text = f"{entry['real_time']:.4g} {entry['time_unit']}"
            other.append(f"| `{exe}` {name} | {text}{' (' + extra + ')' if extra else ''} |")
    if other:
        lines += ["", "## Other figures of the run", "", "| Benchmark | Measured |", "|---|---|"] + other
    window = [e for e in runs.get("bench_window", {}).values()]
    if window:
        lines += ["", "The window figures are the program's own CPU time over "
                  f"{window[0].get('seconds', '?')} s in a 960x720 window under Xvfb; Xvfb's share: "
                  + ", ".join(f"{e['name']} {e['xvfb_percent']:.2f}%" for e in window) + "."]
    lines += ["", "Times are real (wall-clock) time per iteration, as Google Benchmark reports them. "
              "The machine is shared, so figures move with its load."]
    with open(report, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
