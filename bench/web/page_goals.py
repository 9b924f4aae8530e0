#!/usr/bin/env python3
"""The page's goals, measured in headless Chromium against the built site:
opening the page to the editor's banner, each program's download, the main
thread's work while the viewer animates, while it is recorded (and the
recording's Stop) and while the editor is idle.
One JSON object a line to WINDOW_BENCH_JSON (the form of `make bench`'s
script benchmarks), and a summary on standard output.

  page_goals.py SITE_DIR"""
import json
import os
import statistics
import sys
import time

# The browser tests' driver and server.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

OPENINGS = 5
MEASURE_S = 5.0
FRAME_MS = 1000 / 60


def busy_share(browser, seconds):
    """The main thread's busy time over `seconds` as a share of them, and the canvas paints meanwhile."""
    def sample():
        metrics = {m["name"]: m["value"] for m in browser.cdp("Performance.getMetrics")["metrics"]}
        return metrics["TaskDuration"], metrics["Timestamp"], browser.js("return window.dots.state.paints;")
    busy0, t0, paints0 = sample()
    time.sleep(seconds)
    busy1, t1, paints1 = sample()
    return (busy1 - busy0) / (t1 - t0), (paints1 - paints0) / (t1 - t0)


def main():
    site_dir = sys.argv[1]
    site = Site(site_dir)
    browser = Browser()
    results = []
    try:
        browser.cdp("Performance.enable")
        openings = []
        for _ in range(OPENINGS):
            browser.open("about:blank")
            browser.open(site.url + "#editor")
            openings.append(browser.wait_for("window.dots && window.dots.state.firstPictureMs", timeout=30))
        results.append({"name": "open to banner", "s": statistics.median(openings) / 1000,
                        "all_ms": [round(t, 1) for t in openings]})

        for program in ("talmorix", "kuglario", "brentavo"):
            size = sum(os.path.getsize(os.path.join(site_dir, f"{program}.{ext}")) for ext in ("js", "wasm"))
            results.append({"name": f"{program} download", "kb": size / 1024})

        browser.keys(" ")  # the banner's key: the editor's screen, nothing turning
        time.sleep(1)
        busy, paints = busy_share(browser, MEASURE_S)
        results.append({"name": "editor idle", "paints_per_s": paints, "busy_percent": busy * 100})

        browser.open("about:blank")
        browser.open(site.url + "#viewer")
        browser.wait_for("window.dots && window.dots.state.view")
        browser.js("document.getElementById('viewer-object').value = 'examples/torus.dot';")
        browser.click("#viewer-choice button")
        time.sleep(7)  # past the title's fades: the balls turning
        busy, paints = busy_share(browser, MEASURE_S)
        results.append({"name": "viewer animating", "busy_percent_of_frame": busy * 100, "paints_per_s": paints})

        # The same while the record button records it, and the Stop that hands over the GIF.
        browser.click("#record")
        time.sleep(1)
        busy, paints = busy_share(browser, MEASURE_S)
        stop_ms = browser.js("const t = performance.now(); document.getElementById('record').click();"
                             "return performance.now() - t;")
        gif = os.path.join(browser.downloads, "kuglario.gif")
        deadline = time.time() + 10
        while not os.path.exists(gif) and time.time() < deadline:
            time.sleep(0.1)
        results.append({"name": "viewer recording", "busy_percent_of_frame": busy * 100, "paints_per_s": paints,
                        "stop_ms": stop_ms, "gif_kb_per_s": os.path.getsize(gif) / 1024 / (1 + MEASURE_S)})
    finally:
        browser.close()
        site.close()
    out = os.environ.get("WINDOW_BENCH_JSON")
    if out:
        with open(out, "w") as f:
            for r in results:
                f.write(json.dumps(r) + "\n")
    for r in results:
        print(json.dumps(r))


if __name__ == "__main__":
    main()
