"""The binary built with AddressSanitizer and UndefinedBehaviorSanitizer, in
one short session of every kind of input on a private X display, under a
window manager: every mode, sizes, keys, and the menu opened and closed
every way a user can (every_menu_route, which the memcheck check drives too).

    sanitized_check.py --binary BUILD/orbitka --suppressions DIR [Class.test_name ...]
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), HERE]

import children  # noqa: E402
from centre import BODIES_ONLY, ORBIT_MOVING, ORBIT_STILL  # noqa: E402
from menu import CAMERA_ENTRIES  # noqa: E402
from waiting import wait_until  # noqa: E402
import window_checks  # noqa: E402
from window_checks import HEIGHT, WIDTH, OrbitkaCase  # noqa: E402


def sanitizer_env(suppressions):
    """The sanitizers' options for the sanitized binary. Values are quoted, so
    a suppressions path with spaces or colons stays one value."""
    env = {"ASAN_OPTIONS": "halt_on_error=1:detect_leaks=1:verify_asan_link_order=0:fast_unwind_on_malloc=0",
           "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
           "LSAN_OPTIONS": f"suppressions='{os.path.join(suppressions, 'lsan.supp')}'"}
    # Mesa unloads its driver before the leak check, and the driver's own
    # blocks then lose the module name that the suppressions go by:
    # preloading keeps it loaded to the end.
    drivers = sorted(glob.glob("/usr/lib/*/dri/swrast_dri.so") + glob.glob("/usr/lib*/dri/swrast_dri.so"))
    if drivers:
        env["LD_PRELOAD"] = children.preload_path(drivers[0])
    # The stacks unwound in full, through the system libraries' frames (they
    # keep no frame pointers), for the suppressions to see who allocated:
    # affordable with Mesa's softpipe, which compiles no shaders with LLVM.
    env["GALLIUM_DRIVER"] = "softpipe"
    return env


def start_window_manager(display, case):
    """openbox on the display, for as long as the check runs (a window can be
    iconified only under a window manager); it takes the windows already
    there too."""
    if shutil.which("openbox") is None:
        case.skipTest("openbox is not installed")
    cache = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-openbox-"))
    case.addCleanup(children.remove, cache)
    manager = children.popen(["openbox"], env=display.env(XDG_CACHE_HOME=cache), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    case.addCleanup(children.stop, manager, 0)
    wait_until(lambda: "window id" in display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout,
               20, "openbox")


def every_menu_route(program, display, timeout=10):
    """Opens the menu and closes it every way a user can, under a window
    manager: the right button and a click on an entry; press, drag and
    release; Shift+F10 with the arrows and Enter; the Menu key and Escape; a
    press outside; and the window iconified while the menu is open, then
    shown again. Returns the routes taken, in order."""
    window = str(program.window)
    desktop = (1500, 900)

    def focus():
        program.pointer_to(WIDTH // 2, HEIGHT // 2)
        display.xdotool("windowactivate", "--sync", window)

    def closed(what):
        wait_until(lambda: program.shown_menu() is None, timeout, f"{what} to close the menu")

    def opened_by(keys):
        focus()
        program.keys(keys)
        return wait_until(program.shown_menu, timeout, f"the menu after {keys}")

    routes = []
    program.choose(ORBIT_STILL)
    routes.append("right button, click")
    program.press_drag_release(ORBIT_MOVING)
    routes.append("press, drag, release")
    opened_by("shift+F10")
    program.keys("Down", "Up", "Return")
    closed("Enter")
    routes.append("Shift+F10, arrows, Enter")
    opened_by("Menu")
    program.keys("Escape")
    closed("Escape")
    routes.append("Menu key, Escape")
    program.open_menu()
    shown = program.geometry()[:2]
    display.xdotool("mousemove", str(desktop[0]), str(desktop[1]), "click", "3")
    closed("a press outside")
    routes.append("a press outside")
    program.open_menu()
    display.xdotool("windowminimize", "--sync", window)
    wait_until(lambda: not display.viewable(window), timeout, "the window to be iconified")
    time.sleep(0.5)
    display.xdotool("windowactivate", "--sync", window)
    wait_until(lambda: display.viewable(window) and program.geometry()[:2] == shown, timeout,
               "the window shown again in its place")
    if program.shown_menu() is not None:
        program.keys("Escape")
        closed("Escape after the window came back")
    routes.append("iconified with the menu open")
    program.choose(BODIES_ONLY)
    focus()
    return routes


class Sanitized(OrbitkaCase):
    """The binary built with AddressSanitizer and UndefinedBehaviorSanitizer."""

    startup_timeout = 60

    def program_env(self):
        return sanitizer_env(window_checks.OPTIONS.suppressions)

    def test_short_session_is_clean(self):
        for entry in CAMERA_ENTRIES:  # every mode, the frozen one among them
            self.program.choose(entry.value)
            self.program.frames(3)
        for size in ((WIDTH, 1), (1920, 1080), (WIDTH, HEIGHT)):
            self.program.resize(*size)
            self.program.frames(2)
        start_window_manager(self.display, self)
        print("the menu:", "; ".join(every_menu_route(self.program, self.display)))
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("a", "Z", "5", "space", "Return", "Up", "F1")
        self.assertAlive()
        self.program.keys("Escape")
        status = self.program.wait_for_exit(60)
        report = self.program.stderr()
        for sign in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
            self.assertNotIn(sign, report)
        self.assertEqual(status, 0, report)


if __name__ == "__main__":
    window_checks.main(argparse.ArgumentParser(description="The sanitized orbitka in a short session"))
