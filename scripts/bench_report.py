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

# What each goal is, where its figure comes from, the goal and the yardstick.
#   (what, figure, goal, unit, yardstick)
# figure: (executable, benchmark name, kind); kind "time" (real time per
# iteration), "counter:NAME", "cpu" (the window script's % of a core), or
# ("ratio", (executable, name)): the figure's time over that one's.
# goal None: no number set; the figure is shown.
# yardstick: what the figure is best read against, from the same run:
#   TABLE_LOOP   the plainest 320x240 table loop (time figures: figure / loop),
#   TABLE_LOOPS  60 of those a second, as % of a core (the window's CPU),
#   a (executable, name) pair: that benchmark (a ratio's denominator).
# alt: a second goal, as a multiple of the yardstick, met where the host runs slow.
TABLE_LOOP = ("bench_platform", "BM_ReferenceTableLoop")
TABLE_LOOPS = "60 table loops a second"
EVERY_ROW_GPU = ("bench_platform", "BM_WindowRefreshEveryRowChanged<GpuWindowRefresh>")
EVERY_ROW_SURFACE = ("bench_platform", "BM_WindowRefreshEveryRowChanged<SurfaceWindowRefresh>")
GOALS = [
    dict(what="FixedMul", figure=("bench_fixedl", "BM_FixedMul", "time"), goal=None, unit="ns", yardstick="–"),
    dict(what="FixedDiv", figure=("bench_fixedl", "BM_FixedDiv", "time"), goal=None, unit="ns", yardstick="–"),
    dict(what="Showing a frame with a GPU: one 28x25 ball moved / every row changed",
         figure=("bench_platform", "BM_WindowRefreshOneBallMoved<GpuWindowRefresh>", ("ratio", EVERY_ROW_GPU)),
         goal=0.1, unit="x", yardstick=EVERY_ROW_GPU),
    dict(what="Showing a frame in a 960x720 window surface: one 28x25 ball moved / every row changed",
         figure=("bench_platform", "BM_WindowRefreshOneBallMoved<SurfaceWindowRefresh>", ("ratio", EVERY_ROW_SURFACE)),
         goal=0.1, unit="x", yardstick=EVERY_ROW_SURFACE),
    dict(what="Editor frame, 100 dots", figure=("bench_editor", "BM_EditorFrame", "time"), goal=25, unit="us",
         yardstick=TABLE_LOOP),
    dict(what="Viewer frame, 100 balls, shown with a GPU", figure=("bench_viewer", "BM_ViewerFrame100Balls<GpuWindowRefresh>", "time"),
         goal=50, alt=1.5, unit="us", yardstick=TABLE_LOOP),
    dict(what="Viewer frame, 100 balls, shown in a 960x720 window surface",
         figure=("bench_viewer", "BM_ViewerFrame100Balls<SurfaceWindowRefresh>", "time"), goal=50, alt=1.5, unit="us",
         yardstick=TABLE_LOOP),
    dict(what="PCX decode 320x200 (photograph-like)", figure=("bench_converter", "BM_LoadDitheredPicture", "time"), goal=75,
         unit="us", yardstick=TABLE_LOOP),
    dict(what="PCX decode 320x200 (runs and noise)", figure=("bench_converter", "BM_LoadMixedPicture", "time"), goal=75,
         unit="us", yardstick=TABLE_LOOP),
    dict(what="PCX decode 320x200 (worst case, two bytes a pixel)", figure=("bench_converter", "BM_LoadWorstCasePicture", "time"),
         goal=75, unit="us", yardstick=TABLE_LOOP),
    dict(what="Planar source end to end / `xxd -i` (new file)",
         figure=("bench_converter", "BM_PlanarSourceVersusXxd/replace:0/min_time:2.000/real_time", "counter:ratio"), goal=0.25,
         unit="x", yardstick="`xxd -i` of the same picture"),
    dict(what="Planar source end to end / `xxd -i` (replacing)",
         figure=("bench_converter", "BM_PlanarSourceVersusXxd/replace:1/min_time:2.000/real_time", "counter:ratio"), goal=0.25,
         unit="x", yardstick="`xxd -i` of the same picture"),
    dict(what="`brentavo` end to end / `cp` of the file it wrote (new file)",
         figure=("bench_converter", "BM_PlanarSourceVersusXxd/replace:0/min_time:2.000/real_time", "counter:cp_ratio"),
         goal=1.25, unit="x", yardstick="`cp` of the same file"),
    dict(what="`brentavo` end to end / `cp` of the file it wrote (replacing)",
         figure=("bench_converter", "BM_PlanarSourceVersusXxd/replace:1/min_time:2.000/real_time", "counter:cp_ratio"),
         goal=1.25, unit="x", yardstick="`cp` of the same file"),
    dict(what="dotshape: 1M-triangle PLY to 100 dots, end to end", figure=("bench_shape",
         "BM_DotshapeEndToEnd/iterations:5/manual_time", "time"), goal=1, unit="s", yardstick="the read, below"),
    dict(what="dotshape: the read straight from the file, its share of end to end", figure=("bench_shape",
         "BM_DotshapeEndToEnd/iterations:5/manual_time", "counter:load_share"), goal=None, unit="x", yardstick="end to end"),
    dict(what="dotshape: the library's load of the same file / the straight read", figure=("bench_shape",
         "BM_DotshapeEndToEnd/iterations:5/manual_time", "counter:library_over_straight"), goal=None, unit="x",
         yardstick="the straight read, in the same run"),
    dict(what="dotshape: sampling alone (all after the read)", figure=("bench_shape", "BM_Sampling", "time"), goal=50,
         unit="ms", yardstick="–"),
    *[dict(what=f"dotshape: 10M-triangle binary {f.upper()} to 100 dots, end to end / `cat` of the file",
           figure=("bench_shape", f"BM_LargeScanVersusCat/{f}/iterations:7", "counter:ratio"), goal=30, unit="x",
           yardstick="`cat` of the same file to /dev/null, in the same run") for f in ("ply", "stl")],
    # The two figures of each ratio above (medians of the runs in turns).
    *[dict(what=f"dotshape: 10M-triangle binary {f.upper()}, {who}", figure=("bench_shape",
           f"BM_LargeScanVersusCat/{f}/iterations:7", f"counter:{counter}"), goal=None, unit="s", yardstick="–")
      for f in ("ply", "stl") for who, counter in (("end to end", "dotshape_s"), ("`cat` of the file", "cat_s"))],
    dict(what="dotshape: the model read in a child process, extra time (one triangle)", figure=("bench_shape",
         "BM_SeparateImport/one_triangle/iterations:200", "counter:extra_ms"), goal=2, unit="ms",
         yardstick="the same read in-process, in the same run"),
    dict(what="dotshape: the model read in a child process / in-process (1M triangles)", figure=("bench_shape",
         "BM_SeparateImport/million_triangles/iterations:15", "counter:ratio"), goal=1.05, unit="x",
         yardstick="the same read in-process, in the same run"),
    dict(what="dotshape: peak memory / the library's own load", figure=("bench_shape", "BM_PeakMemory/iterations:1",
         "counter:memory_ratio"), goal=2, unit="x", yardstick="the library's own load"),
    # pcxshape's squared error over ImageMagick's `-colors 256`, in the same
    # run (bench/picture/picture_quality.sh).
    *[dict(what=f"pcxshape: {p}, dither {d}, squared error / ImageMagick's", figure=("bench_picture", f"{p} {d}",
           "counter:ratio"), goal=0.8, unit="x", yardstick="`convert -resize 320x200! -colors 256`, same run")
      for p in ("plasma", "drawing", "logo", "gradient") for d in ("none", "fs")],
    dict(what="Window CPU: editor idle", figure=("bench_window", "talmorix idle", "cpu"), goal=0.5, unit="%", yardstick=TABLE_LOOPS),
    dict(what="Window CPU: editor rotating", figure=("bench_window", "talmorix rotating", "cpu"), goal=1, unit="%",
         yardstick=TABLE_LOOPS),
    dict(what="Window CPU: viewer animating", figure=("bench_window", "kuglario animating", "cpu"), goal=2, unit="%",
         yardstick=TABLE_LOOPS),
    *[dict(what=f"Page: `{p}` .wasm + .js, gzipped", figure=("bench_web", f"{p} download", "counter:gzip_kb"), goal=150,
           unit="KB", yardstick="–") for p in ("talmorix", "kuglario", "brentavo")],
    *[dict(what=f"Page: `{p}` .wasm + .js, as stored", figure=("bench_web", f"{p} download", "counter:kb"), goal=None,
           unit="KB", yardstick="–") for p in ("talmorix", "kuglario", "brentavo")],
    # Each browser's rows (bench/web/page_goals.mjs); "main thread" is the
    # page's process's main thread's CPU time as the kernel counts it, the
    # same measure in both browsers.
    *[row for b, browser in (("chromium", "Chromium"), ("firefox", "Firefox")) for row in [
        dict(what=f"Page ({browser}): a fresh browser's first picture / its fetch and compile of `talmorix.wasm` "
             "(medians of 3)", figure=("bench_web", f"{b} fresh open to banner", "counter:ratio"), goal=16, unit="x",
             yardstick="the fetch and compile, in fresh browsers of the same run"),
        dict(what=f"Page ({browser}): a fresh browser's first picture (median of 3)",
             figure=("bench_web", f"{b} fresh open to banner", "counter:picture_ms"), goal=None, unit="ms",
             yardstick="–"),
        dict(what=f"Page ({browser}): a fresh browser's fetch and compile of `talmorix.wasm` (median of 3)",
             figure=("bench_web", f"{b} fresh open to banner", "counter:compile_ms"), goal=None, unit="ms",
             yardstick="–"),
        dict(what=f"Page ({browser}): opening it to the editor's first picture (median of 5)",
             figure=("bench_web", f"{b} open to banner", "counter:s"), goal=1, unit="s", yardstick="–"),
        dict(what=f"Page ({browser}): a view switch back to the editor (median of 5)",
             figure=("bench_web", f"{b} switch back to the editor", "counter:ms"), goal=100, unit="ms", yardstick="–"),
        dict(what=f"Page ({browser}): viewer animating, main thread", figure=("bench_web", f"{b} viewer animating",
             "counter:busy_percent_of_frame"), goal=10, unit="% of a frame", yardstick="–"),
        dict(what=f"Page ({browser}): editor idle, main thread (the program's own loop)", figure=("bench_web",
             f"{b} editor idle", "counter:busy_percent"), goal=3, unit="% of the time", yardstick="–"),
        dict(what=f"Page ({browser}): editor idle, every page process's main thread (other tabs' too)",
             figure=("bench_web", f"{b} editor idle", "counter:all_percent"), goal=None, unit="% of the time",
             yardstick="–"),
        dict(what=f"Page ({browser}): editor idle, canvas paints", figure=("bench_web", f"{b} editor idle",
             "counter:paints_per_s"), goal=0, unit="a second", yardstick="–"),
        dict(what=f"Page ({browser}): viewer recorded (GIF encoded as it goes), main thread", figure=("bench_web",
             f"{b} viewer recording", "counter:busy_percent_of_frame"), goal=None, unit="% of a frame",
             yardstick="the viewer animating, above"),
        dict(what=f"Page ({browser}): stopping a 6 s recording of the viewer (the GIF handed over)", figure=("bench_web",
             f"{b} viewer recording", "counter:stop_ms"), goal=None, unit="ms", yardstick="–"),
        dict(what=f"Page ({browser}): recording the viewer, its GIF", figure=("bench_web", f"{b} viewer recording",
             "counter:gif_kb_per_s"), goal=None, unit="KB a second", yardstick="–"),
    ]],
    # Chromium's own count of its main thread's tasks, beside the CPU time above.
    dict(what="Page (Chromium): viewer animating, main thread's tasks (DevTools' TaskDuration)", figure=("bench_web",
         "chromium viewer animating", "counter:task_percent"), goal=None, unit="% of a frame", yardstick="–"),
    dict(what="Page (Chromium): editor idle, main thread's tasks (DevTools' TaskDuration)", figure=("bench_web",
         "chromium editor idle", "counter:task_percent"), goal=None, unit="% of the time", yardstick="–"),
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


def us_of(entry):
    return entry["real_time"] * TO_US[entry["time_unit"]]


def figure(entry, kind, unit, runs):
    """The figure in the goal's unit, or None when a part of it did not run."""
    if kind == "cpu":
        return entry["cpu_percent"]
    if isinstance(kind, tuple):
        other = runs.get(kind[1][0], {}).get(kind[1][1])
        return None if other is None else us_of(entry) / us_of(other)
    if kind.startswith("counter:"):
        return entry[kind.split(":", 1)[1]]
    return us_of(entry) / TO_US[unit]


def yardstick_text(yardstick, value, unit, runs):
    """The yardstick's own figure, and the figure read against it."""
    if isinstance(yardstick, str) and yardstick != TABLE_LOOPS:
        return yardstick, None
    loop = runs.get(TABLE_LOOP[0], {}).get(TABLE_LOOP[1])
    if yardstick == TABLE_LOOPS:
        if loop is None:
            return "not run", None
        share = 60 * us_of(loop) / 1e6 * 100
        return f"{share:.2f}% of a core ({TABLE_LOOPS})", value / share
    entry = runs.get(yardstick[0], {}).get(yardstick[1])
    if entry is None:
        return "not run", None
    name = "table loop" if yardstick == TABLE_LOOP else yardstick[1]
    if unit == "x":
        return f"{show(us_of(entry), 'us')} ({name})", None
    return f"{show(us_of(entry), 'us')} ({name})", value * TO_US[unit] / us_of(entry)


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
        "| What | Goal | Measured | Yardstick of the run | Measured / yardstick | Met |",
        "|---|---|---|---|---|---|",
    ]
    for g in GOALS:
        exe, name, kind = g["figure"]
        goal, unit, alt = g["goal"], g["unit"], g.get("alt")
        goal_text = "no number set" if goal is None else "≤ " + show(goal, unit) + (f", or ≤ {alt}x the yardstick" if alt else "")
        entry = runs.get(exe, {}).get(name)
        value = None if entry is None else figure(entry, kind, unit, runs)
        if value is None:
            lines.append(f"| {g['what']} | {goal_text} | not run (`{exe}` {name}) | – | – | not met |")
            continue
        used.add((exe, name))
        stick, against = yardstick_text(g["yardstick"], value, unit, runs)
        if isinstance(g["yardstick"], tuple):
            used.add(g["yardstick"])
        met = "–" if goal is None else ("met" if value <= goal or (alt and against is not None and against <= alt) else "not met")
        lines.append(f"| {g['what']} | {goal_text} | {show(value, unit)} | {stick} | "
                     f"{'–' if against is None else f'{against:.2f}x'} | {met} |")
    used.add(TABLE_LOOP)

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
    lines += ["", "The pixel path's figures (`WindowRefresh`, `...InWindow`, the viewer's frame) measure what the "
              "window runs once per refresh, without SDL (bench/support/window_refresh.h): the host-side frame takes "
              "the shown picture and finds the changed rows; then with a GPU those rows are converted into the "
              "320x240 texture that the GPU scales (`GpuWindowRefresh`), and without one (Xvfb, a software "
              "rasterizer) the changed pixels are converted into the 960x720 window surface (`SurfaceWindowRefresh`)."]
    window = [e for e in runs.get("bench_window", {}).values()]
    if window:
        lines += ["", "The window CPU figures are the program's own CPU time over "
                  f"{window[0].get('seconds', '?')} s in a 960x720 window under Xvfb with openbox; Xvfb's share: "
                  + ", ".join(f"{e['name']} {e['xvfb_percent']:.2f}%" for e in window) + "."]
    lines += ["", "Times are real (wall-clock) time per iteration, as Google Benchmark reports them. "
              "The machine is shared, so figures move with its load: read them against the yardstick of the same run."]
    with open(report, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
