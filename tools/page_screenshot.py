"""A screenshot of the page in headless Chromium, for the README: the scene
after a given number of frames, with the menu open.

    page_screenshot.py --site build-web/site --out docs/web.png [--frames 300]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))

import children  # noqa: E402
from engines import Chromium, Site  # noqa: E402
from waiting import wait_until  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--frames", type=int, default=300)
    args = parser.parse_args()
    children.guard_signals()
    with Site(args.site) as site, Chromium() as browser:
        browser.get(site.url(f"?frames={args.frames}"))
        wait_until(lambda: browser.js("return !!(window.orbitka && window.orbitka.held)"), 60, "the picture to hold")
        left, top = browser.js("var r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top]")
        browser.press_at(left + 380, top + 60, button="right")
        wait_until(lambda: browser.js("return !document.querySelector('[role=menu]').hidden"), 10, "the menu")
        browser.driver.save_screenshot(args.out)
    print(os.path.abspath(args.out))


if __name__ == "__main__":
    main()
