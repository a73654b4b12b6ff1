"""End-to-end checks that only the native X11 build has, each on a private
display: under a window manager (openbox), the class it manages from the
start, no frames while minimised or withdrawn, and a menu that Escape or a
press outside closes; the menu from the keyboard, and the frames going on
under it; the window and the menu scaled with Xft.dpi (set with xrdb);
Orbitka's own word where OpenGL is missing.

    desktop_checks.py --binary BUILD/orbitka --frame-counter BUILD/frame_counter.so \
                      [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Xvfb, xdotool, xprop, xrdb or ImageMagick is missing.
"""

import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), HERE]

import children  # noqa: E402
import window_checks  # noqa: E402
from centre import ORBIT_STILL  # noqa: E402
from checking import EnteringCase  # noqa: E402
from frame_counter import FrameCounter  # noqa: E402
from waiting import wait_until  # noqa: E402
from window_checks import HEIGHT, OPTIONS, WIDTH, OrbitkaCase  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402

NO_OPENGL = "Orbitka needs OpenGL: install or update the graphics driver."


def selected(image):
    """Pixels of the selected entry's blue in a picture of a menu entry."""
    return image.count(lambda p: p[2] > 150 and p[0] < 120)


class CountedCase(OrbitkaCase):
    """A fresh display and orbitka, its frames counted."""

    def program_env(self):
        self.counter = FrameCounter(OPTIONS.frame_counter)
        self.addCleanup(self.counter.close)
        return self.counter.env()

    def assertFramesGoOn(self, what):
        before = self.counter.frames()
        wait_until(lambda: self.counter.frames() >= before + 10, 10, f"ten frames {what}")


class UnderOpenbox(CountedCase):
    """Under a window manager, as users run the program."""

    def setUp(self):
        if shutil.which("openbox") is None:
            self.skipTest("openbox is not installed")
        self.display = self.enter(VirtualDisplay())
        manager = children.popen(["openbox"], env=self.display.env(), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(children.stop, manager, 0)
        wait_until(lambda: "window id" in self.display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                           check=False).stdout, 20, "openbox")
        self.program = self.enter(window_checks.LAUNCH.program(self.display, env=self.program_env()))
        self.program.wait_for_window()

    def share_of_a_core(self, seconds):
        began, used = time.monotonic(), self.program.cpu_seconds()
        time.sleep(seconds)
        return (self.program.cpu_seconds() - used) / (time.monotonic() - began)

    def test_the_window_manager_manages_the_class_from_the_start(self):
        # openbox reads the class once, when the window is mapped.
        shown = self.display.run("xprop", "-id", str(self.program.window), "_OB_APP_CLASS", "_OB_APP_NAME").stdout
        self.assertIn('_OB_APP_CLASS(UTF8_STRING) = "Orbitka"', shown)
        self.assertIn('_OB_APP_NAME(UTF8_STRING) = "orbitka"', shown)

    def test_minimised_or_withdrawn_it_draws_nothing_and_sleeps(self):
        window = str(self.program.window)
        ways = (("minimised", "windowminimize", "windowactivate"), ("withdrawn", "windowunmap", "windowmap"))
        for what, hide, show in ways:
            with self.subTest(what):
                self.assertFramesGoOn("before the window is " + what)
                self.display.xdotool(hide, window)
                wait_until(lambda: not self.display.viewable(window), 10, f"the window {what}")
                time.sleep(0.2)  # a frame being drawn as the window went
                frames = self.counter.frames()
                resting = self.share_of_a_core(1.5)
                self.assertLess(resting, 0.10, f"{what}, it used {resting:.0%} of a core")
                self.assertEqual(self.counter.frames() - frames, 0, f"frames drawn while {what}")
                self.display.xdotool(show, window)
                wait_until(lambda: self.display.viewable(window), 10, "the window shown again")
                self.assertFramesGoOn("once the window shows again")
                self.assertAlive()

    def test_escape_or_a_press_outside_closes_the_menu_alone(self):
        self.program.choose(ORBIT_STILL)
        desktop = (1500, 900)
        before = self.display.grab(desktop[0] - 50, desktop[1] - 50, 300, 300)
        for what, close in (("Escape", lambda: self.program.keys("Escape")),
                            ("a press outside", lambda: self.display.xdotool(
                                "mousemove", str(desktop[0]), str(desktop[1]), "click", "3"))):
            with self.subTest(what):
                self.program.open_menu()
                close()
                wait_until(lambda: self.program.shown_menu() is None, 10, f"{what} to close the menu")
                self.assertAlive()
                self.assertCubeHoldsTheCentre(self.centre_samples(10))
        # The press closed the menu and went no further: no desktop menu of openbox's.
        after = self.display.grab(desktop[0] - 50, desktop[1] - 50, 300, 300)
        self.assertSamePicture(before, after, "the desktop changed where it was pressed")
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.display.xdotool("click", "1")  # openbox gave the desktop the focus
        self.program.keys("Escape")
        self.assertEqual(self.program.wait_for_exit(), 0)


class KeyboardMenu(CountedCase):
    def open_with(self, keys):
        self.program.keys(keys)
        return wait_until(self.program.shown_menu, 10, f"the menu after {keys}")

    def test_shift_f10_and_the_menu_key_open_it_on_its_first_entry(self):
        left, top, _, _ = self.program.geometry()
        places = (("at the pointer", (WIDTH // 2, HEIGHT // 2), (left + WIDTH // 2, top + HEIGHT // 2)),
                  ("at the window's corner", (WIDTH + 100, 100), (left, top)))
        for where, pointer, expected in places:
            for keys in ("shift+F10", "Menu"):
                with self.subTest(keys=keys, where=where):
                    self.program.pointer_to(*pointer)
                    # With no window manager the focus follows the pointer: keep it on the window.
                    self.display.xdotool("windowfocus", "--sync", str(self.program.window))
                    menu = self.open_with(keys)
                    mx, my, width, _ = menu
                    self.assertLessEqual((abs(mx - expected[0]), abs(my - expected[1])), (2, 2),
                                         f"menu at {mx},{my}, not {where} {expected}")
                    first, second = (self.display.grab(mx + 4, self.program.entry_centre(menu, i)[1] - 4, width - 8, 9)
                                     for i in range(2))
                    self.assertGreater(selected(first), 100, "the first entry is not selected")
                    self.assertEqual(selected(second), 0, "the second entry is selected too")
                    self.program.keys("Escape")
                    wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")
                    self.assertAlive()

    def test_the_arrows_and_enter_choose(self):
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.open_with("shift+F10")
        self.program.keys("Down", "Down", "Up", "Return")  # from the first entry to the second
        wait_until(lambda: self.program.shown_menu() is None, 10, "Enter to close the menu")
        self.assertCubeHoldsTheCentre(self.centre_samples())

    def test_the_frames_go_on_while_the_menu_is_open(self):
        self.program.open_menu(WIDTH - 320, 20)
        self.assertFramesGoOn("with the menu open")
        before = self.display.grab(0, HEIGHT // 2, WIDTH, HEIGHT // 2)
        time.sleep(0.3)
        after = self.display.grab(0, HEIGHT // 2, WIDTH, HEIGHT // 2)
        self.assertPictureChanged(before, after, "the picture under the open menu stood still")
        self.assertIsNotNone(self.program.shown_menu(), "the menu closed by itself")


class Scale(window_checks.Resize):
    """The desktop's scale set as GNOME, KDE and Xfce set it: Xft.dpi."""

    dpi = None
    test_resizing_keeps_the_projection_matched = None  # the shared check, run by window_checks.py

    def setUp(self):
        self.display = self.enter(VirtualDisplay(2560, 1600))
        if self.dpi is not None:
            children.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {self.dpi}\n", env=self.display.env(),
                         timeout=15, check=True, capture_output=True, text=True)
        self.program = self.enter(window_checks.LAUNCH.program(self.display))
        self.program.wait_for_window()

    def menu_entry_height(self):
        """How far apart the entries' rows of text start (the median, should
        one of them be highlighted)."""
        rows = self.program.entry_rows(self.program.open_menu())
        self.program.keys("Escape")
        wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")
        return statistics.median(later[0] - earlier[0] for earlier, later in zip(rows, rows[1:]))

    def check_scale(self, width, height, entry_at_least):
        self.assertEqual(self.program.geometry(), (0, 0, width, height))
        self.program.choose(ORBIT_STILL)
        self.assertCubeInProportion(width, height)
        entry = self.menu_entry_height()
        self.assertGreaterEqual(entry, entry_at_least, f"menu entries {entry:.1f} px high at {self.dpi} dpi")


class Scale96(Scale):
    dpi = 96

    def test_unscaled_the_window_opens_at_640_by_480(self):
        self.check_scale(640, 480, 20)


class Scale144(Scale):
    dpi = 144

    def test_at_150_percent_the_window_opens_at_960_by_720(self):
        self.check_scale(960, 720, 30)


class Scale192(Scale):
    dpi = 192

    def test_at_200_percent_the_window_opens_at_1280_by_960(self):
        self.check_scale(1280, 960, 48)


class NoOpenGl(EnteringCase):
    def test_without_glx_or_a_driver_orbitka_says_it_needs_opengl(self):
        ways = (("no GLX", ("-extension", "GLX"), {}),
                ("no loadable driver", (), {"LIBGL_DRIVERS_PATH": "/nonexistent"}))
        for what, server_options, env in ways:
            with self.subTest(what):
                with VirtualDisplay(options=server_options) as display:
                    began = time.monotonic()
                    result = children.run([OPTIONS.binary], env=display.env(**env), capture_output=True, text=True,
                                          timeout=30, stdin=subprocess.DEVNULL)
                    seconds = time.monotonic() - began
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr.strip().splitlines()[-1], NO_OPENGL, result.stderr)
                for word in ("X Error", "freeglut", "Major opcode"):
                    self.assertNotIn(word, result.stderr)
                self.assertLess(seconds, 15)


if __name__ == "__main__":
    missing = [tool for tool in ("xprop", "xrdb") if shutil.which(tool) is None]
    window_checks.main(missing=missing)
