"""End-to-end checks that only the native X11 build has, each on a private
display: under a window manager (openbox), the class it manages from the
start, and no frames while minimised or withdrawn; the window scaled with
Xft.dpi (set with xrdb); Orbitka's own word where OpenGL is missing.

    desktop_checks.py --binary BUILD/orbitka --frame-counter BUILD/frame_counter.so \
                      [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Xvfb, xdotool, xprop, xrdb or ImageMagick is missing.
"""

import os
import shutil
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
from window_checks import OPTIONS, OrbitkaCase  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402

NO_OPENGL = "Orbitka needs OpenGL: install or update the graphics driver."


def cpu_seconds(pid):
    """The user and system time a process has used, from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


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
        began, used = time.monotonic(), cpu_seconds(self.program.process.pid)
        time.sleep(seconds)
        return (cpu_seconds(self.program.process.pid) - used) / (time.monotonic() - began)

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

    def check_scale(self, width, height):
        self.assertEqual(self.program.geometry(), (0, 0, width, height))
        self.program.choose(ORBIT_STILL)
        self.assertCubeInProportion(width, height)


class Scale96(Scale):
    dpi = 96

    def test_unscaled_the_window_opens_at_640_by_480(self):
        self.check_scale(640, 480)


class Scale144(Scale):
    dpi = 144

    def test_at_150_percent_the_window_opens_at_960_by_720(self):
        self.check_scale(960, 720)


class Scale192(Scale):
    dpi = 192

    def test_at_200_percent_the_window_opens_at_1280_by_960(self):
        self.check_scale(1280, 960)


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
