"""The native window says who it is: on a private display, xprop shows
WM_CLASS "orbitka", "Orbitka" (the desktop entry's StartupWMClass), a
_NET_WM_PID equal to the program's process id, and a _NET_WM_ICON that holds
the icons' sizes, each a square of width x height pixels, with transparent
corners.

    identity_check.py --binary ORBITKA --desktop-entry org.orbitka.orbitka.desktop

Exit status 77 (a skip) where Xvfb, xdotool or xprop is missing.
"""

import argparse
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))

import children  # noqa: E402
import xdisplay  # noqa: E402
from program import Orbitka  # noqa: E402

ICON_SIZES = [16, 32, 48, 64, 128]


def icon_failures(words):
    """What is wrong with a _NET_WM_ICON: width, height, then the pixels, per icon."""
    sizes, failures, at = [], [], 0
    while at + 2 <= len(words):
        width, height = words[at], words[at + 1]
        pixels = words[at + 2:at + 2 + width * height]
        if width * height == 0 or len(pixels) != width * height:
            return [f"an icon of {width} x {height} with {len(pixels)} pixels"]
        corners = [pixels[0], pixels[width - 1], pixels[-width], pixels[-1]]
        if any(corner >> 24 for corner in corners):
            failures.append(f"the {width} x {height} icon's corners are not transparent: {corners}")
        sizes.append(width)
        at += 2 + width * height
    if sizes != ICON_SIZES:
        failures.append(f"icon sizes {sizes}, expected {ICON_SIZES}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--desktop-entry", required=True)
    args = parser.parse_args()
    children.guard_signals()
    missing = xdisplay.missing_tools() + [tool for tool in ("xprop",) if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return 77

    failures = []
    entry = re.search(r"^StartupWMClass=(.*)$", open(args.desktop_entry).read(), re.M)
    wm_class = entry.group(1) if entry else None
    with xdisplay.VirtualDisplay() as display, Orbitka(display, args.binary) as program:
        window = program.wait_for_window()
        shown = display.run("xprop", "-id", str(window), "WM_CLASS", "_NET_WM_PID").stdout
        icon = display.run("xprop", "-notype", "-id", str(window), "32c", "_NET_WM_ICON").stdout
        pid = program.process.pid
    print(shown.strip())
    print(f"process {pid}; desktop entry's StartupWMClass {wm_class!r}")
    if 'WM_CLASS(STRING) = "orbitka", "Orbitka"' not in shown:
        failures.append("WM_CLASS is not \"orbitka\", \"Orbitka\"")
    if wm_class != "Orbitka":
        failures.append(f"the desktop entry's StartupWMClass is {wm_class!r}, not the window's class \"Orbitka\"")
    if f"_NET_WM_PID(CARDINAL) = {pid}\n" not in shown:
        failures.append(f"_NET_WM_PID is not the process id {pid}")
    words = [int(word, 0) for word in re.findall(r"0x[0-9a-fA-F]+|\d+", icon.partition("=")[2])]
    print(f"_NET_WM_ICON: {len(words)} words")
    failures += icon_failures(words)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
