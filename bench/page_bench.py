"""The page's pacing and weight in each browser engine: the intervals between
the frames it draws over 600 frames, the time from loading the page to its
first frame, the CPU time of a frame (the program's turn and its WebGL calls,
600 frames run back to back) and the site's total size. A benchmark, not a
test: it prints a table.

    page_bench.py --site build-web/site [--modules DIR] [--engines chromium,firefox,webkit] [--frames 600]
"""

import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))

import children  # noqa: E402
from engines import Chromium, Firefox, Site, WebKit  # noqa: E402
from waiting import wait_until  # noqa: E402

# Run in the page: the time of each animation frame in which Orbitka drew.
RECORD = """
var frames = arguments[0], times = [], last = window.orbitka.framesDrawn();
return new Promise(function(done) {
  function step(now) {
    var drawn = window.orbitka.framesDrawn();
    if (drawn !== last) { times.push(now); last = drawn; }
    if (times.length > frames) done(times); else requestAnimationFrame(step);
  }
  requestAnimationFrame(step);
});
"""
# Frames run back to back, with no animation frame between: the CPU time of
# one, from the median of three runs. The held picture keeps the loop still.
CPU = """
var runs = [];
for (var run = 0; run < 3; ++run) {
  var start = performance.now();
  for (var i = 0; i < arguments[0]; ++i) {
    Module._orbitka_frame_limit(Module._orbitka_frames_drawn() + 1);
    Module._orbitka_frame();
  }
  runs.push((performance.now() - start) / arguments[0]);
}
runs.sort(function(a, b) { return a - b; });
return runs[1];
"""


def measure(browser, site, frames):
    browser.get(site.url())
    wait_until(lambda: browser.js("return window.orbitka.framesDrawn()") > 0, 30, "the first frame")
    first = browser.js("return window.orbitka.firstFrameAt")
    times = browser.js(RECORD, frames)
    intervals = [b - a for a, b in zip(times, times[1:])]
    browser.get(site.url("?frames=1"))
    wait_until(lambda: browser.js("return window.orbitka.held"), 30, "the first frame to hold")
    cpu = browser.js(CPU, frames)
    return intervals, first, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--modules", help="node_modules with puppeteer-core, for Firefox")
    parser.add_argument("--engines", default="chromium,firefox,webkit")
    parser.add_argument("--frames", type=int, default=600)
    args = parser.parse_args()
    children.guard_signals()
    makers = {"chromium": Chromium, "firefox": lambda: Firefox(os.path.abspath(args.modules or "")), "webkit": WebKit}
    print("| the page | " + " | ".join(args.engines.split(",")) + " |")
    print("| --- |" + " ---: |" * len(args.engines.split(",")))
    rows = {"frame intervals, median / max (ms)": [], "intervals within 20 ms": [], "page load to first frame (ms)": [],
            "CPU time per frame (ms)": []}
    for name in args.engines.split(","):
        with Site(args.site) as site, makers[name]() as browser:
            intervals, first, cpu = measure(browser, site, args.frames)
        within = sum(1 for i in intervals if i <= 20.0)
        rows["frame intervals, median / max (ms)"].append(f"{statistics.median(intervals):.1f} / {max(intervals):.1f}")
        rows["intervals within 20 ms"].append(f"{100 * within / len(intervals):.1f} %")
        rows["page load to first frame (ms)"].append(f"{first:.0f}")
        rows["CPU time per frame (ms)"].append(f"{cpu:.3f}")
    for row, values in rows.items():
        print(f"| {row} | " + " | ".join(values) + " |")
    size = sum(os.path.getsize(os.path.join(args.site, name)) for name in os.listdir(args.site))
    print(f"| site, uncompressed | {size / 1024:.0f} KB ({', '.join(sorted(os.listdir(args.site)))}) |")


if __name__ == "__main__":
    main()
