"""Pictures of the real program, each run on a private display of its own:
a screenshot of the window after a while, the pictures of exact frames
(through the preloaded frame_capture), and the desktop icon cut from one.
"""

import os
import tempfile
import time

import children
from colours import GOLD
from pictures import read_ppm, square_around, write_png
from program import Orbitka
from waiting import wait_until
from xdisplay import VirtualDisplay


def screenshot(binary, out, seconds):
    """Runs orbitka on a private display for a while and saves its window as a PNG."""
    with VirtualDisplay() as display, Orbitka(display, binary) as program:
        program.wait_for_window()
        deadline = time.monotonic() + seconds
        wait_until(lambda: time.monotonic() >= deadline or not program.alive(), seconds + 5,
                   "the run to finish")
        if not program.alive():
            raise RuntimeError(f"orbitka ended early: {program.stderr().strip()}")
        display.save_png(out, *program.geometry())
    return out


def capture(binary, library, folder, every, last, choices, timeout=600, frames="", size=""):
    """Runs orbitka on a private display with the frame_capture library
    preloaded: the pictures of exact frames go to folder as PPM files."""
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.startswith("frame-") and old.endswith(".ppm"):
            os.unlink(os.path.join(folder, old))
    env = {"LD_PRELOAD": children.preload_path(library), "ORBITKA_CAPTURE_DIR": folder,
           "ORBITKA_CAPTURE_EVERY": str(every), "ORBITKA_CAPTURE_LAST": str(last),
           "ORBITKA_CAPTURE_CHOICES": choices, "ORBITKA_CAPTURE_FRAMES": frames, "ORBITKA_CAPTURE_SIZE": size}
    with VirtualDisplay() as display, Orbitka(display, binary, env=env) as program:
        status = program.wait_for_exit(timeout)
        if status != 0:
            raise RuntimeError(f"orbitka ended with status {status}: {program.stderr().strip()}")
    pictures = sorted(name for name in os.listdir(folder) if name.endswith(".ppm"))
    expected = len(frames.split(",")) if frames else (last + every - 1) // every
    if len(pictures) != expected:
        raise RuntimeError(f"{len(pictures)} pictures in {folder}, expected {expected}")
    return folder


def icon(binary, library, out, frame=20, size=256):
    """A square of the program's own picture around the gold teapot, from an
    exact frame of a window large enough for the teapot to fill most of it."""
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-icon-"))
    try:
        capture(binary, library, folder, 1, frame, "", frames=str(frame), size="1920x1080")
        image = read_ppm(os.path.join(folder, f"frame-{frame:05d}.ppm"))
    finally:
        children.remove(folder)
    box, count = image.region(GOLD.matches)
    if count == 0:
        raise RuntimeError("no teapot in the picture")
    write_png(out, square_around(image, box, size))
    return out
