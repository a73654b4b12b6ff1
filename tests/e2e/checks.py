"""End-to-end checks of the real orbitka binary on a private X display.

Each check starts its own Xvfb and its own orbitka, drives them with xdotool
and looks at the screen. Expected places come from the program's projection
(45 degrees vertical field of view, the window's aspect, the eye's look-at).

    checks.py --binary BUILD/orbitka --close-request BUILD/close_request \
              --frame-counter BUILD/frame_counter.so --suppressions DIR \
              --artifacts DIR [Class.test_name ...]

Exit status 77 (a skip for ctest) where Xvfb, xdotool or ImageMagick is missing.
"""

import argparse
import glob
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import children  # noqa: E402
from centre import BODIES_ONLY, EXIT, FOLLOW_TEAPOT, ORBIT_MOVING, ORBIT_STILL, CentreExpectations, run_checks  # noqa: E402
import wine  # noqa: E402
import xsession  # noqa: E402
from xsession import BLACK, COPPER, GOLD, GREY_METAL, Orbitka, VirtualDisplay, probe, project, wait_until  # noqa: E402

OPTIONS = argparse.Namespace(binary=None, close_request=None, frame_counter=None, suppressions=None, artifacts=None,
                             wine_prefix=None, window_control=None, private_prefix=None)


def windows():
    """Whether the binary is orbitka.exe, run under Wine."""
    return OPTIONS.wine_prefix is not None


def launch_options():
    """How Orbitka is started: natively, or under Wine in a copy of the run's prefix."""
    if windows():
        if OPTIONS.private_prefix is None:
            OPTIONS.private_prefix = wine.private_prefix(OPTIONS.wine_prefix)
        return {"wrapper": [wine.launcher()], "env": wine.env(OPTIONS.private_prefix), "platform": "win32",
                "window_control": OPTIONS.window_control}
    return {"wrapper": (), "env": {}, "platform": "freeglut"}


WIDTH, HEIGHT = 640, 480
ESCAPE_STATUS = 0
SAMPLES = 40  # centre probes per observation of a camera mode


def sanitizer_env(suppressions):
    """The sanitizers' options for the sanitized binary. Values are quoted, so
    a suppressions path with spaces or colons stays one value."""
    env = {"ASAN_OPTIONS": "halt_on_error=1:detect_leaks=1:verify_asan_link_order=0",
           "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
           "LSAN_OPTIONS": f"suppressions='{os.path.join(suppressions, 'lsan.supp')}'"}
    # Mesa unloads its driver before the leak check, and the driver's own
    # blocks then lose the module name that the suppressions go by:
    # preloading keeps it loaded to the end.
    drivers = sorted(glob.glob("/usr/lib/*/dri/swrast_dri.so") + glob.glob("/usr/lib*/dri/swrast_dri.so"))
    if drivers:
        env["LD_PRELOAD"] = children.preload_path(drivers[0])
    return env


class FrameCounter:
    """Counts the frames orbitka draws, through the preloaded frame_counter."""

    def __init__(self, library=None):
        handle, self.path = tempfile.mkstemp(prefix="orbitka-frames-")
        os.close(handle)
        children.leave_nothing(self.path)
        self.library = library or OPTIONS.frame_counter

    def env(self):
        return {"LD_PRELOAD": children.preload_path(self.library), "ORBITKA_FRAME_COUNTER": self.path}

    def frames(self):
        with open(self.path, "rb") as counter:
            data = counter.read(8)
        return int.from_bytes(data, sys.byteorder) if len(data) == 8 else 0

    def close(self):
        children.remove(self.path)


class OrbitkaCase(CentreExpectations, unittest.TestCase):
    """A fresh display and a fresh orbitka for every check."""

    wrapper = ()           # a command to run orbitka under (valgrind)
    startup_timeout = 30   # seconds to the first drawn frame

    def program_env(self):
        return {}

    def setUp(self):
        self.display = self.use(VirtualDisplay())
        launch = launch_options()
        self.program = self.use(Orbitka(self.display, OPTIONS.binary, wrapper=[*launch["wrapper"], *self.wrapper],
                                        env={**launch["env"], **self.program_env()},
                                        startup_timeout=self.startup_timeout, platform=launch["platform"],
                                        window_control=launch.get("window_control")))
        self.program.wait_for_window()

    def use(self, manager):
        """Enters a context for the rest of the check, and leaves it whatever happens."""
        value = manager.__enter__()
        self.addCleanup(manager.__exit__, None, None, None)
        return value

    # --- observations -----------------------------------------------------

    def centre_samples(self, count=SAMPLES, width=WIDTH, height=HEIGHT):
        """The window's centre pixel in several frames: where an orbiting eye looks."""
        left, top, _, _ = self.program.geometry()
        samples = []
        for _ in range(count):
            image = self.display.grab(left + width // 2, top + height // 2, 1, 1)
            samples.append(image.pixel(0, 0))
            time.sleep(0.02)
        return samples

    def assertAlive(self):
        self.assertTrue(self.program.alive(),
                        f"orbitka ended with status {self.program.process.returncode}: "
                        f"{self.program.stderr().strip()}")

    def choose(self, entry):
        self.program.choose(entry)


class Window(OrbitkaCase):
    def test_title_size_and_position(self):
        self.assertEqual(self.display.window_title(self.program.window), "Orbitka")
        self.assertEqual(self.program.geometry(), (0, 0, WIDTH, HEIGHT))


class Picture(OrbitkaCase):
    def test_corners_stay_black(self):
        corners = [(2, 2), (WIDTH - 3, 2), (2, HEIGHT - 3), (WIDTH - 3, HEIGHT - 3)]
        for image in self.program.frames(10):
            passed = True
            for x, y in corners:
                passed = probe(image, x, y, BLACK, "corner") and passed
            self.assertTrue(passed, "a corner is not background")

    def test_three_materials_show(self):
        # Smallest of them: the sphere at its farthest, about 7 pixels in radius.
        least = {GOLD: 300, GREY_METAL: 300, COPPER: 80}
        for image in self.program.frames(8):
            counts = {hue: image.count(hue.matches) for hue in least}
            for hue, minimum in least.items():
                self.assertGreaterEqual(counts[hue], minimum, f"{hue}: {counts[hue]} pixels")

    def test_lit_side_of_the_cube_faces_the_light(self):
        # Frozen bodies, circling eye. The light at (0, 5, 20) stays put in the
        # world, so the cube's +z face is lit and its -z face is not. Where the
        # eye stands shows in where the frozen teapot at (7, 0, 0) appears:
        # far right of the cube with the eye on the +z side (50 to 100 degrees
        # round from +x, the window's centre then on the +z face), far left
        # with the eye on the -z side.
        self.program.choose(ORBIT_STILL)
        teapot = (7.0, 0.0, 0.0)

        def eye_at(degrees):
            a = math.radians(degrees)
            return (25 * math.cos(a), 0.0, 25 * math.sin(a))
        far_side = project(teapot, eye_at(50), WIDTH, HEIGHT)[0] - WIDTH / 2
        seen = {}

        def both_sides_seen():
            image = self.program.frame()
            (left, _, right, _), gold = image.region(GOLD.matches)
            centre = image.pixel(WIDTH // 2, HEIGHT // 2)
            if gold < 100 or not GREY_METAL.matches(centre):
                return False
            offset = (left + right) / 2 - WIDTH / 2
            if offset >= far_side:
                seen["front"] = centre
                self.assertGreater(centre[0], 150, "the cube's face towards the light is dark")
            elif offset <= -far_side:
                seen["back"] = centre
                self.assertLess(centre[0], 100, "the cube's face away from the light is lit")
            return len(seen) == 2
        try:
            wait_until(both_sides_seen, 90, "the eye on both sides of the cube", interval=0.01)
        except TimeoutError as timeout:
            raise AssertionError(f"{timeout}; seen {seen}, far side at {far_side:.0f} px") from None


class Menu(OrbitkaCase):
    def test_right_button_opens_five_entries(self):
        menu = self.program.open_menu()
        mx, my, width, height = menu
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            self.display.save_png(os.path.join(OPTIONS.artifacts, "menu.png"), 0, 0,
                                  max(WIDTH, mx + width), max(HEIGHT, my + height))
        picture = self.display.grab(mx, my, width, height)
        for index in range(xsession.MENU_ENTRIES):
            _, y = Orbitka.entry_centre(menu, index)
            row = y - my
            text = sum(1 for dy in range(-6, 7) for x in range(width)
                       if picture.pixel(x, row + dy)[0] < 60)
            self.assertGreater(text, 20, f"entry {index} shows no text")
        # freeglut's entries are 25 pixels high; Windows' menus follow their font.
        entry, tolerance = (19, 6) if windows() else (25, 3)
        self.assertLess(abs(height / xsession.MENU_ENTRIES - entry), tolerance, f"menu {width}x{height} for five entries")

    def test_orbit_still_freezes_the_bodies_around_the_centre(self):
        self.assertBodiesMoveAwayFromTheCentre(self.centre_samples())
        self.program.choose(ORBIT_STILL)
        self.assertCubeHoldsTheCentre(self.centre_samples())

    def test_each_moving_entry_resumes_the_bodies(self):
        self.checkEachMovingEntryResumesTheBodies()

    def test_press_drag_and_release_chooses(self):
        self.program.press_drag_release(ORBIT_STILL)
        self.assertCubeHoldsTheCentre(self.centre_samples())
        self.program.press_drag_release(FOLLOW_TEAPOT)
        self.assertTeapotAhead(self.centre_samples())

    def test_escape_or_a_click_outside_closes_without_a_choice(self):
        if not windows():
            self.skipTest("freeglut's menus close on a click outside only; natively Escape is the program's")
        self.program.choose(ORBIT_STILL)
        for close in (lambda: self.program.keys("Escape"), lambda: self.display.xdotool("mousemove", "900", "900", "click", "1")):
            self.program.open_menu()
            close()
            wait_until(lambda: self.program._shown_menu() is None, 10, "the menu to close")
            self.assertAlive()
            self.assertCubeHoldsTheCentre(self.centre_samples(10))

    def test_following_the_teapot_keeps_it_ahead_of_the_eye(self):
        self.program.choose(FOLLOW_TEAPOT)
        # Teapot at bearing t, eye one degree behind at radius 12.
        t = math.radians(40.0)
        teapot = (7 * math.cos(t), 0.0, -7 * math.sin(t))
        eye = (12 * math.cos(t - math.radians(1)), 0.0, -12 * math.sin(t - math.radians(1)))
        x, y = project(teapot, eye, WIDTH, HEIGHT)
        for image in self.program.frames(10, spacing=0.1):
            self.assertTrue(probe(image, round(x), round(y), GOLD, "teapot ahead"))

    def test_exit_ends_with_status_zero(self):
        self.program.choose(EXIT)
        self.assertEqual(self.program.wait_for_exit(), 0)


class Keyboard(OrbitkaCase):
    def test_escape_ends_with_status_zero(self):
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("Escape")
        self.assertEqual(self.program.wait_for_exit(), ESCAPE_STATUS)

    def test_other_keys_change_nothing(self):
        self.program.choose(FOLLOW_TEAPOT)
        self.assertTeapotAhead(self.centre_samples(10))
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        burst = ["a", "z", "q", "x", "A", "Z", "Q", "shift+x", "0", "1", "4", "9", "space", "Return",
                 "Tab", "BackSpace", "Up", "Down", "Left", "Right", "F1", "Home", "ctrl+c"]
        if not windows():
            burst.append("alt+F4")  # on Windows, that closes the window (Closing.test_alt_f4_ends_the_process)
        self.program.keys(*burst)
        self.assertAlive()
        self.assertTeapotAhead(self.centre_samples())
        self.assertAlive()
        self.program.keys("Escape")
        self.assertEqual(self.program.wait_for_exit(), ESCAPE_STATUS)


class Resize(OrbitkaCase):
    def cube_shape(self, width, height):
        """Width over height of the frozen cube at the window's centre, or None
        while the teapot stands near it."""
        left, top, _, _ = self.program.geometry()
        box_w, box_h = width // 3, height // 3
        image = self.display.grab(left + (width - box_w) // 2, top + (height - box_h) // 2, box_w, box_h)
        (gl, gt, gr, gb), grey = image.region(GREY_METAL.matches)
        (tl, tt, tr, tb), gold = image.region(GOLD.matches)
        if grey == 0 or (gold and tl <= gr + 5 and tr >= gl - 5):
            return None
        centre = ((gl + gr) / 2 - box_w / 2, (gt + gb) / 2 - box_h / 2)
        return (gr - gl + 1) / (gb - gt + 1), gb - gt + 1, centre

    def assertCubeInProportion(self, width, height):
        """The cube, edge 2 at 24 to 23.6 from the eye, is as tall as the
        projection makes it, and looks square whenever a face turns to the eye."""
        eye = (0.0, 0.0, 25.0)
        tallest = 2 * (height / 2 - project((0, 1, math.sqrt(2)), eye, width, height)[1])
        shortest = 2 * (height / 2 - project((0, 1, 1), eye, width, height)[1])
        shapes = []

        def squarely_seen():
            shape = self.cube_shape(width, height)
            if shape is None:
                return False
            ratio, tall, centre = shape
            shapes.append(ratio)
            self.assertGreaterEqual(tall, shortest - 3, f"cube {tall} px tall")
            self.assertLessEqual(tall, tallest + 3, f"cube {tall} px tall")
            self.assertLess(max(map(abs, centre)), 4, f"cube off the centre by {centre}")
            self.assertGreater(ratio, 0.9)
            self.assertLess(ratio, 1.5, "cube stretched sideways")
            return ratio < 1.15
        try:
            wait_until(squarely_seen, 60, "a face-on view of the cube", interval=0.05)
        except TimeoutError as timeout:
            seen = ", ".join(f"{r:.2f}" for r in shapes[-20:])
            raise AssertionError(f"{timeout}; width/height ratios seen: {seen}") from None

    def test_resizing_keeps_the_projection_matched(self):
        self.program.choose(ORBIT_STILL)
        self.assertCubeInProportion(WIDTH, HEIGHT)

        self.program.resize(WIDTH, 1)
        self.assertAlive()
        self.program.frames(3)
        self.assertAlive()

        self.program.resize(1920, 1080)
        self.assertAlive()
        self.assertCubeInProportion(1920, 1080)

        self.program.resize(WIDTH, HEIGHT)
        self.assertAlive()
        self.assertCubeInProportion(WIDTH, HEIGHT)
        if windows():
            # Minimised, Windows reports a 0 x 0 client area: the height-0 guard holds.
            self.program.control("minimize")
            self.assertEqual(self.program.control("state"), "minimized 0x0")
            self.program.frames(3)
            self.assertAlive()
            self.program.control("restore")
            self.assertEqual(self.program.control("state"), f"normal {WIDTH}x{HEIGHT}")
            self.assertAlive()
            self.assertCubeInProportion(WIDTH, HEIGHT)
        image = self.program.frame()
        for x, y in [(2, 2), (WIDTH - 3, HEIGHT - 3)]:
            self.assertTrue(probe(image, x, y, BLACK, "corner"))


class Closing(OrbitkaCase):
    def test_close_request_from_the_window_manager_ends_the_process(self):
        result = self.display.run(OPTIONS.close_request, str(self.program.window), check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.program.wait_for_exit(), 0)

    def test_close_box_ends_the_process(self):
        if not windows():
            self.skipTest("the title bar's close box is the window manager's, natively")
        self.program.control("close")
        self.assertEqual(self.program.wait_for_exit(), 0)

    def test_alt_f4_ends_the_process(self):
        if not windows():
            self.skipTest("Alt+F4 is the window manager's, natively")
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("alt+F4")
        self.assertEqual(self.program.wait_for_exit(), 0)


class NoDisplay(unittest.TestCase):
    def test_missing_display_is_reported_by_glut(self):
        number = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        launch = launch_options()
        env = dict(os.environ, DISPLAY=f":{number}", **launch["env"])
        began = time.monotonic()
        result = children.run([*launch["wrapper"], OPTIONS.binary], env=env, capture_output=True, text=True,
                              timeout=30, stdin=subprocess.DEVNULL)
        self.assertGreater(result.returncode, 0, "expected a failure status, not a signal")
        if windows():
            # Without a display no OpenGL context can be had, as on a Windows without a driver.
            self.assertIn("orbitka: no OpenGL window:", result.stderr)
            self.assertLess(time.monotonic() - began, 15)
        else:
            self.assertIn(f"failed to open display ':{number}'", result.stderr)


class Sanitized(OrbitkaCase):
    """The binary built with AddressSanitizer and UndefinedBehaviorSanitizer."""

    startup_timeout = 60

    def program_env(self):
        return sanitizer_env(OPTIONS.suppressions)

    def test_short_session_is_clean(self):
        for entry in (ORBIT_STILL, BODIES_ONLY, ORBIT_MOVING, FOLLOW_TEAPOT):
            self.program.choose(entry)
            self.program.frames(3)
        for size in ((WIDTH, 1), (1920, 1080), (WIDTH, HEIGHT)):
            self.program.resize(*size)
            self.program.frames(2)
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("a", "Z", "5", "space", "Return", "Up", "F1")
        self.assertAlive()
        self.program.keys("Escape")
        status = self.program.wait_for_exit(60)
        report = self.program.stderr()
        for sign in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
            self.assertNotIn(sign, report)
        self.assertEqual(status, 0, report)


class Memcheck(unittest.TestCase):
    """valgrind's memcheck on the real binary, for a few hundred frames."""

    def setUp(self):
        if shutil.which("valgrind") is None:
            raise unittest.SkipTest("valgrind is not installed")

    def run_frames(self, frames):
        log = tempfile.NamedTemporaryFile(prefix="orbitka-memcheck-", suffix=".log", delete=False)
        log.close()
        children.leave_nothing(log.name)
        self.addCleanup(children.remove, log.name)
        counter = FrameCounter()
        self.addCleanup(counter.close)
        wrapper = ["valgrind", "--tool=memcheck", "--leak-check=full", "--keep-debuginfo=yes",
                   "--errors-for-leak-kinds=definite,possible", "--error-exitcode=99", "--num-callers=40",
                   f"--suppressions={OPTIONS.suppressions}/valgrind.supp", f"--log-file={log.name}"]
        with VirtualDisplay() as display, Orbitka(display, OPTIONS.binary, wrapper=wrapper, env=counter.env(),
                                                  startup_timeout=300) as program:
            program.wait_for_window()
            wait_until(lambda: counter.frames() >= frames or not program.alive(), 600, f"{frames} frames")
            program.pointer_to(WIDTH // 2, HEIGHT // 2)
            program.keys("Escape")
            status = program.wait_for_exit(300)
        with open(log.name) as report:
            text = report.read()
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            with open(os.path.join(OPTIONS.artifacts, f"memcheck-{frames}-frames.log"), "w") as kept:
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


class Soak(OrbitkaCase):
    """About a minute of random input, then Escape."""

    seconds = 60
    keys = ["a", "b", "q", "x", "A", "Q", "X", "0", "1", "7", "space", "Return", "Tab", "BackSpace",
            "Up", "Down", "Left", "Right", "Home", "End", "F2", "comma", "period", "slash"]

    def program_env(self):
        self.counter = FrameCounter()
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


def main():
    parser = argparse.ArgumentParser(description="End-to-end checks of orbitka")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--close-request", required=True)
    parser.add_argument("--frame-counter", help="the preloaded frame counter (native checks only)")
    parser.add_argument("--suppressions", help="valgrind's and LeakSanitizer's (native checks only)")
    parser.add_argument("--artifacts")
    parser.add_argument("--wine-prefix", help="run the binary (orbitka.exe) under Wine with this prefix")
    parser.add_argument("--window-control", help="under Wine: window_control.exe")
    args, rest = parser.parse_known_args()
    OPTIONS.binary = os.path.abspath(args.binary)
    OPTIONS.close_request = os.path.abspath(args.close_request)
    OPTIONS.frame_counter = args.frame_counter and os.path.abspath(args.frame_counter)
    OPTIONS.suppressions = args.suppressions and os.path.abspath(args.suppressions)
    OPTIONS.artifacts = args.artifacts
    OPTIONS.wine_prefix = args.wine_prefix and os.path.abspath(args.wine_prefix)
    OPTIONS.window_control = args.window_control and os.path.abspath(args.window_control)
    children.guard_signals()
    run_checks(rest, xsession.missing_tools() + (["wine64"] if windows() and wine.launcher() is None else []))


if __name__ == "__main__":
    main()
