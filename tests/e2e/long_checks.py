"""The long runs of the real binary on a private X display: valgrind's
memcheck over a few hundred frames and over every way through the menu, and
a minute's soak of random input.

    long_checks.py --binary BUILD/orbitka --frame-counter BUILD/frame_counter.so \
                   --suppressions DIR [--artifacts DIR] [Class.test_name ...]
"""

import argparse
import os
import random
import re
import shutil
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), HERE]

import children  # noqa: E402
from centre import BODIES_ONLY, EXIT  # noqa: E402
from frame_counter import FrameCounter  # noqa: E402
import window_checks  # noqa: E402
from program import Orbitka  # noqa: E402
from sanitized_check import every_menu_route, start_window_manager  # noqa: E402
from waiting import wait_until  # noqa: E402
from window_checks import HEIGHT, OPTIONS, WIDTH, OrbitkaCase  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402


# GLib's own suppressions, which it ships for programs that use it: its type
# system's and other tables that live as long as the process.
GLIB_SUPPRESSIONS = "/usr/share/glib-2.0/valgrind/glib.supp"


class Memcheck(unittest.TestCase):
    """valgrind's memcheck on the real binary, for a few hundred frames, and
    over every way through the menu."""

    def setUp(self):
        if shutil.which("valgrind") is None:
            raise unittest.SkipTest("valgrind is not installed")

    def run_frames(self, frames, menu=False):
        log = tempfile.NamedTemporaryFile(prefix="orbitka-memcheck-", suffix=".log", delete=False)
        log.close()
        children.leave_nothing(log.name)
        self.addCleanup(children.remove, log.name)
        counter = FrameCounter(OPTIONS.frame_counter)
        self.addCleanup(counter.close)
        suppressions = [f"{OPTIONS.suppressions}/valgrind.supp"]
        if menu and os.path.exists(GLIB_SUPPRESSIONS):
            suppressions.append(GLIB_SUPPRESSIONS)
        wrapper = ["valgrind", "--tool=memcheck", "--vgdb=no", "--leak-check=full", "--keep-debuginfo=yes",
                   "--errors-for-leak-kinds=definite,possible", "--error-exitcode=99", "--num-callers=40",
                   *(f"--suppressions={path}" for path in suppressions), f"--log-file={log.name}"]
        env = counter.env()
        if menu:
            env["GALLIUM_DRIVER"] = "softpipe"  # no LLVM compiling shaders under memcheck
        with VirtualDisplay() as display:
            if menu:
                start_window_manager(display, self)
            with Orbitka(display, OPTIONS.binary, wrapper=wrapper, env=env, startup_timeout=300) as program:
                program.wait_for_window()
                wait_until(lambda: counter.frames() >= frames or not program.alive(), 600, f"{frames} frames")
                if menu:
                    # GTK starts on the first opening, slowly under memcheck.
                    program.pointer_to(WIDTH // 2, HEIGHT // 2)
                    display.xdotool("click", "3")
                    wait_until(program.shown_menu, 300, "the first menu under memcheck")
                    program.keys("Escape")
                    wait_until(lambda: program.shown_menu() is None, 60, "Escape to close the first menu")
                    print("memcheck, the menu:", "; ".join(every_menu_route(program, display, timeout=60)))
                program.pointer_to(WIDTH // 2, HEIGHT // 2)
                program.keys("Escape")
                status = program.wait_for_exit(300)
        with open(log.name) as report:
            text = report.read()
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            name = "memcheck-menu.log" if menu else f"memcheck-{frames}-frames.log"
            with open(os.path.join(OPTIONS.artifacts, name), "w") as kept:
                kept.write(text)
        errors = re.search(r"ERROR SUMMARY: (\d+) errors", text)
        in_use = re.search(r"in use at exit: ([\d,]+) bytes", text)
        self.assertTrue(errors and in_use, text[-3000:])
        return status, int(errors.group(1)), int(in_use.group(1).replace(",", "")), counter.frames(), text

    def test_a_few_hundred_frames_are_clean_and_hold_their_memory(self):
        runs = {}
        for frames in (100, 400):
            status, errors, in_use, drawn, text = self.run_frames(frames)
            print(f"memcheck: {drawn} frames, {errors} errors, {in_use} bytes in use at exit")
            self.assertEqual(errors, 0, text[-6000:])
            self.assertEqual(status, 0, text[-3000:])
            runs[frames] = in_use
        # Four times the frames, the same memory: nothing accumulates per frame.
        self.assertLessEqual(abs(runs[400] - runs[100]), 4096, runs)

    def test_every_menu_route_is_clean(self):
        status, errors, in_use, drawn, text = self.run_frames(10, menu=True)
        print(f"memcheck: {drawn} frames and the menu, {errors} errors, {in_use} bytes in use at exit")
        self.assertEqual(errors, 0, text[-12000:])
        self.assertEqual(status, 0, text[-3000:])


class Soak(OrbitkaCase):
    """About a minute of random input, then Escape."""

    seconds = 60
    keys = ["a", "b", "q", "x", "A", "Q", "X", "0", "1", "7", "space", "Return", "Tab", "BackSpace",
            "Up", "Down", "Left", "Right", "Home", "End", "F2", "comma", "period", "slash"]

    def program_env(self):
        self.counter = FrameCounter(OPTIONS.frame_counter)
        self.addCleanup(self.counter.close)
        # Left to itself, glibc raises its mmap threshold after the first
        # window-sized buffer is freed and keeps later ones in its heap, so
        # resident memory would show the allocator's cache of buffers for
        # every size visited. Pinned, freed buffers go back to the system and
        # what stays resident is what the process really holds.
        return {**self.counter.env(), "GLIBC_TUNABLES": "glibc.malloc.mmap_threshold=131072"}

    def test_a_minute_of_random_input(self):
        seed = int(os.environ.get("ORBITKA_SOAK_SEED") or random.SystemRandom().randrange(2 ** 32))
        print(f"soak seed {seed} (ORBITKA_SOAK_SEED={seed} replays the same input)")
        rng = random.Random(seed)
        # Warm up first: the largest window and the menu once, so that the
        # driver's buffers for them are already counted in the start.
        launched = self.program.resident_kib()
        self.program.resize(1920, 1080)
        self.program.frames(3)
        self.program.resize(WIDTH, HEIGHT)
        self.program.choose(BODIES_ONLY)
        self.program.frames(3)
        start = self.program.resident_kib()
        highest = start
        actions = {"keys": 0, "menu": 0, "resize": 0}
        began = time.monotonic()
        halfway = None
        size = (WIDTH, HEIGHT)
        while time.monotonic() < began + self.seconds:
            if halfway is None and time.monotonic() >= began + self.seconds / 2:
                halfway = self.program.resident_kib()
            action = rng.choice(["keys", "keys", "menu", "resize"])
            if action == "keys":
                self.program.pointer_to(min(size[0] - 1, rng.randrange(WIDTH)), min(size[1] - 1, rng.randrange(HEIGHT)))
                self.program.keys(*rng.choices(self.keys, k=rng.randint(1, 8)))
            elif action == "menu":
                self.program.choose(rng.randrange(EXIT))
            else:
                size = rng.choice([(WIDTH, 1), (1920, 1080), (rng.randint(1, 1920), rng.randint(1, 1080)), (WIDTH, HEIGHT)])
                self.program.resize(*size)
                size = (max(size[0], 1), max(size[1], 1))
                if size[1] < 20:  # too low to open the menu in; stretch it again
                    size = (WIDTH, HEIGHT)
                    self.program.resize(*size)
            actions[action] += 1
            self.assertAlive()
            highest = max(highest, self.program.resident_kib())
        self.program.resize(WIDTH, HEIGHT)
        self.program.frames(5)
        end = self.program.resident_kib()
        frames = self.counter.frames()
        print(f"soak: {frames} frames, actions {actions}; resident memory {launched} KiB at launch, "
              f"{start} KiB after the warm-up, {halfway} KiB halfway, {highest} KiB at the highest, "
              f"{end} KiB at the end")
        # Back at the start's size, the process holds what it held then.
        self.assertLessEqual(end - start, 4 * 1024, "resident memory grew by more than 4 MiB")
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("Escape")
        self.assertEqual(self.program.wait_for_exit(), 0)


if __name__ == "__main__":
    window_checks.main(argparse.ArgumentParser(description="The long runs of orbitka"))
