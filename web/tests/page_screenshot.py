"""A screenshot of the page in headless Chromium, for the README: the scene
after a given number of frames, with the menu open.

    page_screenshot.py --site build-web/site --out docs/web.png [--frames 300]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser_check  # noqa: E402
from browser_check import Browser, Site, wait_until  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--frames", type=int, default=300)
    args = parser.parse_args()
    browser_check.children.guard_signals()
    with Site(args.site) as site, Browser() as browser:
        browser.driver.set_window_size(900, 700)
        browser.driver.get(site.url(f"?frames={args.frames}"))
        wait_until(lambda: browser.js("return !!(window.orbitka && window.orbitka.held)"), 60, "the picture to hold")
        browser.open_menu(380, 60)
        browser.driver.save_screenshot(args.out)
    print(os.path.abspath(args.out))


if __name__ == "__main__":
    main()
