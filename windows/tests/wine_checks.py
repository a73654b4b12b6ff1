"""The end-to-end checks of the real window (tests/e2e/window_checks.py) for
orbitka.exe under Wine on a private X display, each in a copy of the run's
Wine prefix, and the checks only Windows has: its own close box, Alt+F4, and
a menu that Escape or a click outside closes.

    wine_checks.py --binary orbitka.exe --close-request BUILD-TOOLS/tools/close_request \
                   --wine-prefix PREFIX --window-control window_control.exe \
                   [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Wine, Xvfb, xdotool or ImageMagick is missing.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), os.path.join(HERE, "..", "..", "tests", "e2e"), HERE]

from centre import ORBIT_STILL  # noqa: E402
import window_checks  # noqa: E402
from waiting import wait_until  # noqa: E402
from window_checks import HEIGHT, OPTIONS, WIDTH  # noqa: E402
from window_checks import Keyboard, Picture  # noqa: E402,F401 -- run from here too
import wine  # noqa: E402
from wine_program import WineOrbitka  # noqa: E402


class WineLaunch(window_checks.Launch):
    """orbitka.exe through the wine64 launcher, in a copy of the run's prefix made on first use."""

    menu_entry = (19, 6)  # Windows' menus follow their font
    alt_f4_closes = True

    def __init__(self):
        self.prefix = None

    @property
    def wrapper(self):
        return [wine.launcher()]

    def env(self):
        if self.prefix is None:
            self.prefix = wine.private_prefix(OPTIONS.wine_prefix)
        return wine.env(self.prefix)

    def program(self, display, wrapper=(), env=None, startup_timeout=30):
        return WineOrbitka(display, OPTIONS.binary, OPTIONS.window_control, wrapper=[*self.wrapper, *wrapper],
                           env={**self.env(), **(env or {})}, startup_timeout=startup_timeout)


class Window(window_checks.Window):
    def test_title_size_and_position(self):
        self.assertEqual(self.display.window_title(self.program.window), "Orbitka")
        # The frame at the screen's corner, the client area under its title bar.
        self.assertEqual(self.program.control("frame"), f"0 0 {WIDTH}x{HEIGHT}")
        self.assertEqual(self.program.geometry()[2:], (WIDTH, HEIGHT))


class Menu(window_checks.Menu):
    def test_escape_or_a_click_outside_closes_without_a_choice(self):
        self.program.choose(ORBIT_STILL)
        for close in (lambda: self.program.keys("Escape"), lambda: self.display.xdotool("mousemove", "900", "900", "click", "1")):
            self.program.open_menu()
            close()
            wait_until(lambda: self.program.shown_menu() is None, 10, "the menu to close")
            self.assertAlive()
            self.assertCubeHoldsTheCentre(self.centre_samples(10))


class Resize(window_checks.Resize):
    def minimise_and_restore(self):
        # Minimised, Windows reports a 0 x 0 client area: the height-0 guard holds.
        self.program.control("minimize")
        self.assertEqual(self.program.control("state"), "minimized 0x0")
        self.program.frames(3)
        self.assertAlive()
        self.program.control("restore")
        self.assertEqual(self.program.control("state"), f"normal {WIDTH}x{HEIGHT}")
        self.assertAlive()
        self.assertCubeInProportion(WIDTH, HEIGHT)


class Closing(window_checks.Closing):
    def test_close_box_ends_the_process(self):
        self.program.control("close")
        self.assertEqual(self.program.wait_for_exit(), 0)

    def test_alt_f4_ends_the_process(self):
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("alt+F4")
        self.assertEqual(self.program.wait_for_exit(), 0)


class NoDisplay(window_checks.NoDisplay):
    def assertDisplayRefused(self, result, number, seconds):
        # Without a display Wine opens no window at all.
        self.assertIn("Orbitka could not open its window.", result.stderr)
        self.assertLess(seconds, 15)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="The window's checks of orbitka.exe under Wine")
    parser.add_argument("--wine-prefix", required=True)
    parser.add_argument("--window-control", required=True, help="window_control.exe")
    window_checks.LAUNCH = WineLaunch()
    window_checks.main(parser, [] if wine.launcher() else ["wine64"])
