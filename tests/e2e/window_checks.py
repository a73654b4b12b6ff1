"""End-to-end checks of the real window on a private X display, the ones
every desktop platform runs: natively here, and orbitka.exe under Wine with
the checks only Windows has (windows/tests/wine_checks.py).

Each check starts its own Xvfb and its own orbitka, drives them with xdotool
and looks at the screen; NoDisplay's starts orbitka on a display that is not
there. Expected places come from the program's projection
(45 degrees vertical field of view, the window's aspect, the eye's look-at).

    window_checks.py --binary BUILD/orbitka --close-request BUILD/close_request \
                     [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Xvfb, xdotool or ImageMagick is missing.
"""

import argparse
import math
import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), HERE]

import children  # noqa: E402
from centre import BODIES_ONLY, EXIT, FOLLOW_TEAPOT, ORBIT_STILL, CentreExpectations  # noqa: E402
from menu import CAMERA_ENTRIES  # noqa: E402
from checking import EnteringCase, keep_pictures_in, run_checks  # noqa: E402
from colours import BLACK, GOLD, GREY_METAL  # noqa: E402
from probes import MATERIAL_MINIMUMS, corners_are_background, probe, project  # noqa: E402
from program import Orbitka  # noqa: E402
from waiting import wait_until  # noqa: E402
from xdisplay import VirtualDisplay, missing_tools, unused_display_number  # noqa: E402

OPTIONS = argparse.Namespace(binary=None, close_request=None, frame_counter=None, display_refresh=None, suppressions=None,
                             artifacts=None)
WIDTH, HEIGHT = 640, 480
ESCAPE_STATUS = 0
SAMPLES = 40  # centre probes per observation of a camera mode


class Launch:
    """How the checks start the program: natively, with GTK's popup menu.
    Another platform's checks put theirs in LAUNCH."""

    wrapper = ()
    menu_entry = (25, 4)  # GTK's entries at 96 dpi are 25 pixels high
    mark_column = (2, 24)  # where GTK draws a radio item's mark, left of its label (x from the menu's left)
    mark_ink = 20          # its filled dot's pixels, beyond the ring every radio item has
    alt_f4_closes = False  # natively Alt+F4 is the window manager's, and there is none

    def env(self):
        return refreshed({})

    def program(self, display, wrapper=(), env=None, startup_timeout=30):
        return Orbitka(display, OPTIONS.binary, wrapper=[*self.wrapper, *wrapper], env=merged(self.env(), env or {}),
                       startup_timeout=startup_timeout)


def refreshed(env):
    """env with the display's refresh preloaded: the program draws 60 frames a
    second, as on a real display, instead of a whole core's worth."""
    return merged(env, {"LD_PRELOAD": children.preload_path(OPTIONS.display_refresh)}) if OPTIONS.display_refresh else env


def merged(*envs):
    """The environments one after the other, their LD_PRELOAD lists joined."""
    result, preloads = {}, []
    for env in envs:
        result.update(env)
        if env.get("LD_PRELOAD"):
            preloads.append(env["LD_PRELOAD"])
    if preloads:
        result["LD_PRELOAD"] = " ".join(preloads)
    return result


LAUNCH = Launch()


class OrbitkaCase(CentreExpectations, EnteringCase):
    """A fresh display and a fresh orbitka for every check."""

    wrapper = ()           # a command to run orbitka under (valgrind)
    startup_timeout = 30   # seconds to the first drawn frame

    def program_env(self):
        return {}

    def setUp(self):
        self.display = self.enter(VirtualDisplay())
        self.program = self.enter(LAUNCH.program(self.display, self.wrapper, self.program_env(),
                                                 self.startup_timeout))
        self.program.wait_for_window()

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

    def pictures(self, count):
        return self.program.frames(count, spacing=0.1)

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
        for image in self.program.frames(10):
            self.assertTrue(corners_are_background(image), "a corner is not background")

    def test_each_material_shows(self):
        for image in self.program.frames(8):
            counts = {hue: image.count(hue.matches) for hue in MATERIAL_MINIMUMS}
            for hue, minimum in MATERIAL_MINIMUMS.items():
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
    def test_right_button_opens_every_entry(self):
        menu = self.program.open_menu()
        mx, my, width, height = menu
        if OPTIONS.artifacts:
            os.makedirs(OPTIONS.artifacts, exist_ok=True)
            self.display.save_png(os.path.join(OPTIONS.artifacts, "menu.png"), 0, 0,
                                  max(WIDTH, mx + width), max(HEIGHT, my + height))
        rows = self.program.entry_rows(menu)
        for index, (top, bottom, ink) in enumerate(rows):
            self.assertGreater(ink, 20, f"entry {index} (lines {top - my} to {bottom - my}) shows no text")
        # One row an entry, an entry's height apart, whatever pads the menu.
        pitches = [later[0] - earlier[0] for earlier, later in zip(rows, rows[1:])]
        entry, tolerance = LAUNCH.menu_entry
        for index, pitch in enumerate(pitches):
            self.assertLess(abs(pitch - entry), tolerance,
                            f"entries {index} and {index + 1} {pitch:g} px apart in the {width}x{height} menu")

    def test_orbit_still_freezes_the_bodies_around_the_centre(self):
        self.assertBodiesMoveAwayFromTheCentre(self.centre_samples())
        self.program.choose(ORBIT_STILL)
        self.assertCubeHoldsTheCentre(self.centre_samples())

    def test_each_moving_entry_resumes_the_bodies(self):
        self.checkEachMovingEntryResumesTheBodies()

    def test_each_camera_entry_shows_its_view(self):
        self.checkEachCameraEntryShowsItsView()

    def test_press_drag_and_release_chooses(self):
        self.program.press_drag_release(ORBIT_STILL)
        self.assertCubeHoldsTheCentre(self.centre_samples())
        self.program.press_drag_release(FOLLOW_TEAPOT)
        self.assertTeapotAhead(self.centre_samples())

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

    def test_the_current_camera_entry_is_marked(self):
        # A choice of one, marked as the desktop marks radio items: beside
        # the current entry's label, more ink than beside any other's.
        for current in (BODIES_ONLY, FOLLOW_TEAPOT):
            with self.subTest(current=current):
                if current != BODIES_ONLY:
                    self.program.choose(current)
                menu = self.program.open_menu()
                # The pointer on "Exit": no camera entry highlighted.
                self.display.xdotool("mousemove", *map(str, self.program.entry_centre(menu, EXIT)))
                inks = []

                def marked():
                    inks[:] = [self.ink_beside(menu, entry.value) for entry in CAMERA_ENTRIES]
                    others = max(ink for value, ink in enumerate(inks) if value != current)
                    return inks[current] > others + LAUNCH.mark_ink
                try:
                    wait_until(marked, 5, f"entry {current} marked")
                except TimeoutError as unmarked:
                    raise AssertionError(f"{unmarked}: pixels beside each camera entry's label {inks}") from None
                self.program.keys("Escape")
                wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")

    def ink_beside(self, menu, index):
        """Pixels unlike the entry's background (white on a highlighted entry, dark on
        another) in the column left of its label, where menus mark the chosen one."""
        mx = menu[0]
        rows = self.program.entry_rows(menu)
        top, bottom, _ = rows[index]
        y = (top + bottom + 1) // 2
        entry = rows[1][0] - rows[0][0]  # one entry's height: the rows' pitch
        left, right = LAUNCH.mark_column
        strip = self.display.grab(mx + left, y - entry // 2 + 2, right - left, entry - 4)
        pixels = [strip.pixel(x, y) for y in range(strip.height) for x in range(strip.width)]
        background = max(set(pixels), key=pixels.count)
        return sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, background)) > 150)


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
        if not LAUNCH.alt_f4_closes:
            burst.append("alt+F4")
        self.program.keys(*burst)
        self.assertAlive()
        self.assertTeapotAhead(self.centre_samples())
        self.assertAlive()
        self.program.keys("Escape")
        self.assertEqual(self.program.wait_for_exit(), ESCAPE_STATUS)


class Resize(OrbitkaCase):
    def cube_shape(self, width, height):
        """Width over height of the frozen cube at the window's centre, or None
        while another body (coloured: any but the cube's neutral grey) stands
        across or beside it."""
        left, top, _, _ = self.program.geometry()
        box_w, box_h = width // 3, height // 3
        image = self.display.grab(left + (width - box_w) // 2, top + (height - box_h) // 2, box_w, box_h)
        (gl, gt, gr, gb), grey = image.region(GREY_METAL.matches)
        if grey == 0:
            return None
        # Another body in the cube's columns, or within 5 pixels of them.
        near = range(max(0, gl - 5), min(box_w, gr + 6))
        if any(not BLACK.matches(p) and max(p) - min(p) > 10 for y in range(box_h) for p in
               (image.pixel(x, y) for x in near)):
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

    def minimise_and_restore(self):
        """Where a platform's windows minimise, to a 0 x 0 picture and back."""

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
        self.minimise_and_restore()
        self.assertTrue(corners_are_background(self.program.frame()), "a corner is not background")


class Closing(OrbitkaCase):
    def test_close_request_from_the_window_manager_ends_the_process(self):
        result = self.display.run(OPTIONS.close_request, str(self.program.window), check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.program.wait_for_exit(), 0)


class NoDisplay(unittest.TestCase):
    def assertDisplayRefused(self, result, number, seconds):
        self.assertIn(f"failed to open display ':{number}'", result.stderr)

    def test_missing_display_is_reported_by_glut(self):
        number = unused_display_number()
        env = dict(os.environ, DISPLAY=f":{number}", **LAUNCH.env())
        began = time.monotonic()
        result = children.run([*LAUNCH.wrapper, OPTIONS.binary], env=env, capture_output=True, text=True,
                              timeout=30, stdin=subprocess.DEVNULL)
        self.assertGreater(result.returncode, 0, "expected a failure status, not a signal")
        self.assertDisplayRefused(result, number, time.monotonic() - began)


def main(parser=None, missing=()):
    """Reads the options, the build's tools that every check script is given
    and those of parser, then runs the checks named after them."""
    parser = parser or argparse.ArgumentParser(description="End-to-end checks of orbitka's window")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--close-request", help="asks a window to close, as a window manager does")
    parser.add_argument("--frame-counter", help="the preloaded frame counter")
    parser.add_argument("--display-refresh", help="preloaded: the frames at a display's refresh")
    parser.add_argument("--suppressions", help="valgrind's and LeakSanitizer's")
    parser.add_argument("--artifacts", help="where pictures and logs of a run are kept")
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, value and os.path.abspath(value))
    keep_pictures_in(OPTIONS.artifacts)
    children.guard_signals()
    run_checks(rest, missing_tools() + list(missing))


if __name__ == "__main__":
    main()
