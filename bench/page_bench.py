"""The page as a reader gets it, in each browser engine, over rounds (a fresh
browser and a cold load each): the time from the navigation to the first
frame on screen (the start of the display frame after the one it was drawn
in), the bytes the load transferred, the intervals between presented frames
at the display's own pace, and the CPU time a presented frame costs all the
browser's processes (the page's, the GPU process, the driver's, and the X
server where the engine draws through one), beside the same for a page that
only asks for animation frames; and in Chromium, Lighthouse's mobile Largest
Contentful Paint and Total Blocking Time. Each figure is the median of the
rounds, with the least and the most. A benchmark, not a test: it prints a
table.

    page_bench.py --site build-web/site [--modules DIR] [--audit-modules DIR]
                  [--engines chromium,firefox,webkit] [--rounds 5] [--frames 300] [--lighthouse-rounds 3]
"""

import argparse
import json
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))

import children  # noqa: E402
import engines  # noqa: E402
from engines import Chromium, Firefox, Site, WebKit  # noqa: E402
from waiting import wait_until  # noqa: E402

# Run in the page: the animation frames' times while frames are presented,
# those in which Orbitka drew (or, on the empty page, all of them).
RECORD = """
var frames = arguments[0], counted = arguments[1], times = [];
var drawn = counted ? function() { return window.orbitka.framesDrawn(); } : function() { return times.length; };
var last = drawn();
return new Promise(function(done) {
  function step(now) {
    var now_drawn = drawn();
    if (!counted || now_drawn !== last) { times.push(now); last = now_drawn; }
    if (times.length > frames) done(times); else requestAnimationFrame(step);
  }
  requestAnimationFrame(step);
});
"""
# What the load transferred: the page and every file it fetched, headers included.
TRANSFERRED = """
var entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
return entries.map(function(e) { return [e.name, e.transferSize || 0, e.encodedBodySize || 0]; });
"""
# A page that only asks for animation frames: what any page's frames cost here.
EMPTY_PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>empty</title></head>
<body><script src="loop.js"></script></body></html>
"""
EMPTY_LOOP = "requestAnimationFrame(function step() { requestAnimationFrame(step); });\n"
TICKS = os.sysconf("SC_CLK_TCK")


def descendants_cpu():
    """The CPU seconds so far of every process below this one (the browser's)."""
    parents = {}
    times = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", encoding="ascii", errors="replace") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents[int(name)] = int(fields[1])
        times[int(name)] = (int(fields[11]) + int(fields[12])) / TICKS
    below, frontier = set(), {os.getpid()}
    while frontier:
        frontier = {pid for pid, parent in parents.items() if parent in frontier} - below
        below |= frontier
    return sum(times[pid] for pid in below)


def presented(browser, frames, counted=True):
    """Intervals between presented frames (ms), and CPU ms a frame, at the display's pace."""
    before = descendants_cpu()
    times = browser.js(RECORD, frames, counted)
    cpu = descendants_cpu() - before
    intervals = [b - a for a, b in zip(times, times[1:])]
    return intervals, 1000 * cpu / len(intervals)


def one_round(make, site, empty, frames):
    with make() as browser:
        browser.get(site.url())
        wait_until(lambda: browser.js("return window.orbitka.firstFrameShownAt"), 60, "the first frame on screen")
        shown = browser.js("return window.orbitka.firstFrameShownAt")
        files = browser.js(TRANSFERRED)
        intervals, cpu = presented(browser, frames)
        browser.get(empty.url("empty.html"))
        _, empty_cpu = presented(browser, frames, counted=False)
    transferred = sum(size for _, size, _ in files)
    return {"shown": shown, "bytes": transferred if transferred > 0 else None, "intervals": intervals, "cpu": cpu,
            "empty_cpu": empty_cpu}


def lighthouse(cli, site_folder, rounds):
    """Largest Contentful Paint and Total Blocking Time (ms) of Lighthouse's mobile runs."""
    lcp, tbt = [], []
    flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    for _ in range(rounds):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-lighthouse-"))
        report = os.path.join(folder, "report.json")
        with Site(site_folder, collect=False) as site:
            process = children.popen([engines.NODE, cli, site.url(), "--quiet", "--output=json", f"--output-path={report}",
                                      "--only-categories=performance", f"--chrome-flags={' '.join(flags)}"],
                                     env=dict(os.environ, CHROME_PATH="/usr/bin/chromium", HOME=folder, TMPDIR=folder))
            try:
                process.wait(timeout=200)
            finally:
                children.stop(process)
        with open(report, encoding="utf-8") as text:
            audits = json.load(text)["audits"]
        children.remove(folder)
        lcp.append(audits["largest-contentful-paint"]["numericValue"])
        tbt.append(audits["total-blocking-time"]["numericValue"])
    return lcp, tbt


def spread(values, digits=1, unit=""):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return f"{statistics.median(values):.{digits}f}{unit} ({min(values):.{digits}f} to {max(values):.{digits}f})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--modules", help="node_modules with puppeteer-core, for Firefox")
    parser.add_argument("--audit-modules", help="node_modules with Lighthouse, for its mobile run in Chromium")
    parser.add_argument("--engines", default="chromium,firefox,webkit")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--frames", type=int, default=300, help="presented frames timed a round")
    parser.add_argument("--lighthouse-rounds", type=int, default=3)
    args = parser.parse_args()
    children.guard_signals()
    makers = {"chromium": lambda: Chromium(software_compositing=False),
              "firefox": lambda: Firefox(os.path.abspath(args.modules or "")), "webkit": WebKit}
    names = args.engines.split(",")
    empty_folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-empty-page-"))
    for name, text in (("empty.html", EMPTY_PAGE), ("loop.js", EMPTY_LOOP)):
        with open(os.path.join(empty_folder, name), "w", encoding="utf-8") as out:
            out.write(text)
    results = {}
    for name in names:
        rounds = []
        for _ in range(args.rounds):
            with Site(args.site) as site, Site(empty_folder) as empty:
                rounds.append(one_round(makers[name], site, empty, args.frames))
        results[name] = rounds
    children.remove(empty_folder)

    print(f"| the page, median of {args.rounds} rounds (least to most) | " + " | ".join(names) + " |")
    print("| --- |" + " ---: |" * len(names))

    def row(title, figure):
        print(f"| {title} | " + " | ".join(figure(results[name]) for name in names) + " |")

    row("navigation to the first frame on screen (ms)", lambda rs: spread([r["shown"] for r in rs], 0))
    row("transferred by the load (KB)", lambda rs: spread([r["bytes"] and r["bytes"] / 1024 for r in rs], 1))
    row("interval between presented frames, median (ms)", lambda rs: spread([statistics.median(r["intervals"]) for r in rs]))
    row("presented frames later than 1.5 intervals", lambda rs: spread(
        [100 * sum(1 for i in r["intervals"] if i > 1.5 * statistics.median(r["intervals"])) / len(r["intervals"]) for r in rs],
        1, " %"))
    row("CPU a presented frame, all the browser's processes (ms)", lambda rs: spread([r["cpu"] for r in rs], 2))
    row("the same for a page that only asks for frames (ms)", lambda rs: spread([r["empty_cpu"] for r in rs], 2))
    cli = os.path.join(args.audit_modules or "", "lighthouse", "cli", "index.js")
    if "chromium" in names and args.audit_modules and os.path.exists(cli) and args.lighthouse_rounds > 0:
        lcp, tbt = lighthouse(cli, args.site, args.lighthouse_rounds)
        print(f"\nLighthouse, mobile, Chromium, {args.lighthouse_rounds} runs: Largest Contentful Paint "
              f"{spread(lcp, 0, ' ms')}, Total Blocking Time {spread(tbt, 0, ' ms')}")


if __name__ == "__main__":
    main()
