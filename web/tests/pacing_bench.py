"""The page's pacing and weight in headless Chromium: the intervals between
the frames it draws over 600 frames, the time from loading the page to its
first frame, and the site's total size. A benchmark, not a test: it prints.

    pacing_bench.py --site build-web/site [--frames 600] [--screenshot OUT.png]
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser_check  # noqa: E402
from browser_check import Browser, Site, wait_until  # noqa: E402

# Run in the page: one entry per animation frame in which Orbitka drew.
RECORD = """
var done = arguments[arguments.length - 1], frames = arguments[0], times = [], last = window.orbitka.framesDrawn();
function step(now) {
  var drawn = window.orbitka.framesDrawn();
  if (drawn !== last) { times.push(now); last = drawn; }
  if (times.length > frames) done(times); else requestAnimationFrame(step);
}
requestAnimationFrame(step);
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    browser_check.children.guard_signals()
    with Site(args.site) as site, Browser() as browser:
        browser.driver.set_script_timeout(120)
        browser.driver.get(site.url())
        wait_until(lambda: browser.js("return !!(window.orbitka && window.orbitka.framesDrawn) && "
                                      "window.orbitka.framesDrawn() > 0"), 30, "the first frame")
        first = browser.js("return window.orbitka.firstFrameAt")
        times = browser.driver.execute_async_script(RECORD, args.frames)
        if args.screenshot:
            time.sleep(0.5)
            browser.driver.save_screenshot(args.screenshot)
    intervals = [b - a for a, b in zip(times, times[1:])]
    within = sum(1 for i in intervals if i <= 20.0)
    size = sum(os.path.getsize(os.path.join(args.site, name)) for name in os.listdir(args.site))
    print(f"| frames timed | {len(intervals)} |")
    print(f"| interval, median / 95th percentile / max (ms) | {statistics.median(intervals):.1f} / "
          f"{sorted(intervals)[int(len(intervals) * 0.95)]:.1f} / {max(intervals):.1f} |")
    print(f"| intervals within 20 ms | {100 * within / len(intervals):.1f} % |")
    print(f"| page load to first frame (ms) | {first:.0f} |")
    print(f"| site, uncompressed | {size / 1024:.0f} KB ({', '.join(sorted(os.listdir(args.site)))}) |")


if __name__ == "__main__":
    main()
