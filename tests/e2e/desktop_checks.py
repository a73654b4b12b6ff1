"""End-to-end checks that only the native X11 build has, each on a private
display: under a window manager (openbox), the class it manages from the
start, no frames while minimised, withdrawn or covered, and a menu that
Escape or a press outside closes; a start after a window manager was
killed; the menu from the keyboard, and the frames going on under it; a
quick press-drag-release choosing; GTK loaded only for the menu, not
polled every frame once it closes, started again after a failed start, and
deaf to GDK_SCALE and GDK_BACKEND; with the desktop's accessibility on, the
window a frame in AT-SPI's tree from the start, its focus back from the
menu as it closes (a skip where AT-SPI's bus or python3-gi is missing);
the window and the menu scaled with
Xft.dpi (set with xrdb); the size, scale, menu and keys under weston's
Xwayland (a skip where weston or Xwayland is missing); Orbitka's own word
where OpenGL or the X display is missing, and where the X server ends
under it.

    desktop_checks.py --binary BUILD/orbitka --frame-counter BUILD/frame_counter.so \
                      [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Xvfb, xdotool, xprop, xrdb or ImageMagick is missing.
"""

import contextlib
import json
import os
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), os.path.join(HERE, "..", "..", "tools"), HERE]

import children  # noqa: E402
import description  # noqa: E402
import window_checks  # noqa: E402
from centre import FOLLOW_TEAPOT, ORBIT_STILL  # noqa: E402
from checking import EnteringCase  # noqa: E402
from frame_counter import FrameCounter  # noqa: E402
from waiting import wait_until  # noqa: E402
from window_checks import HEIGHT, OPTIONS, WIDTH, OrbitkaCase  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402
from xwayland import XwaylandDisplay  # noqa: E402
from xwayland import missing_tools as missing_for_xwayland  # noqa: E402

NO_OPENGL = "Orbitka needs OpenGL: install or update the graphics driver."
LOST_DISPLAY = "Orbitka lost its display ({}): the X server ended or closed the connection.\n"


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

    def share_of_a_core(self, seconds):
        began, used = time.monotonic(), self.program.cpu_seconds()
        time.sleep(seconds)
        return (self.program.cpu_seconds() - used) / (time.monotonic() - began)

    def assertResting(self, what, seconds=1.5):
        """No frame drawn and the process asleep while the window is out of sight."""
        time.sleep(0.2)  # a frame being drawn as the window went
        frames = self.counter.frames()
        resting = self.share_of_a_core(seconds)
        self.assertLess(resting, 0.10, f"{what}, it used {resting:.0%} of a core")
        self.assertEqual(self.counter.frames() - frames, 0, f"frames drawn while {what}")


def window_manager_check(display):
    """The window that the root window names as its window manager's, or None."""
    shown = display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout
    return int(shown.split("#")[1], 16) if "window id #" in shown else None


def start_openbox(case, display):
    """openbox on the display, until the check ends; once it manages it."""
    if shutil.which("openbox") is None:
        case.skipTest("openbox is not installed")
    manager = children.popen(["openbox"], env=display.env(), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    case.addCleanup(children.stop, manager, 0)
    wait_until(lambda: window_manager_check(display), 20, "openbox")
    return manager


class UnderOpenbox(CountedCase):
    """Under a window manager, as users run the program."""

    def setUp(self):
        self.display = self.enter(VirtualDisplay())
        start_openbox(self, self.display)
        self.program = self.enter(window_checks.LAUNCH.program(self.display, env=self.program_env()))
        self.program.wait_for_window()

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
                self.assertResting(what)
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


class Covered(CountedCase):
    """On an X server with no compositor, which says when a window is wholly covered."""

    def test_wholly_covered_it_draws_nothing_and_sleeps(self):
        self.assertFramesGoOn("before the window is covered")
        cover = children.popen(["xmessage", "-geometry", f"{WIDTH + 60}x{HEIGHT + 60}+0+0", "over Orbitka"],
                               env=self.display.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        self.addCleanup(children.stop, cover, 0)
        self.display.run("xdotool", "search", "--sync", "--onlyvisible", "--classname", "xmessage")
        self.assertResting("covered", seconds=2)
        children.stop(cover, 0)
        self.assertFramesGoOn("once the window shows again")
        self.assertAlive()


class DisplayRefresh(CountedCase):
    """The checks' virtual displays refresh 60 times a second, as real ones do."""

    def test_the_frames_keep_to_the_refresh_and_go_flat_out_without_it(self):
        def rate(seconds=2.0):
            self.assertFramesGoOn("before counting")
            first, began = self.counter.frames(), time.monotonic()
            time.sleep(seconds)
            return (self.counter.frames() - first) / (time.monotonic() - began)

        paced = rate()
        self.assertLessEqual(paced, 61, f"{paced:.1f} frames a second at a refresh of 60")
        children.stop(self.program.process, grace=0)
        # Without it, the same program on the same display draws as fast as it can.
        self.program = self.enter(window_checks.LAUNCH.program(self.display, env={**self.counter.env(),
                                                                                   "ORBITKA_DISPLAY_REFRESH": "0"}))
        self.program.wait_for_window()
        free = rate()
        self.assertGreater(free, 2 * paced, f"{free:.1f} frames a second without the refresh, {paced:.1f} with it")


class AfterAWindowManager(EnteringCase):
    def test_a_window_manager_killed_leaves_its_window_named_and_orbitka_starts(self):
        display = self.enter(VirtualDisplay())
        children.stop(start_openbox(self, display), 0)  # SIGKILL: openbox tidies nothing up
        named = window_manager_check(display)
        self.assertIsNotNone(named, "the root window no longer names openbox's window")
        gone = display.run("xwininfo", "-id", str(named), check=False)
        self.assertNotEqual(gone.returncode, 0, f"openbox's window 0x{named:x} is still there")
        program = self.enter(window_checks.LAUNCH.program(display))
        program.wait_for_window()
        program.frames(3)
        self.assertTrue(program.alive(), program.stderr())
        self.assertEqual(program.stderr(), "")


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
                    middles = [self.program.entry_centre(menu, i)[1] for i in range(2)]
                    shown = []

                    def first_selected():
                        # GTK may draw the selection a moment after the menu shows.
                        shown[:] = [selected(self.display.grab(mx + 4, y - 4, width - 8, 9)) for y in middles]
                        return shown[0] > 100
                    try:
                        wait_until(first_selected, 5, "the first entry selected")
                    except TimeoutError as unselected:
                        raise AssertionError(f"{unselected}: selected pixels in the first two entries {shown}") from None
                    self.assertEqual(shown[1], 0, "the second entry is selected too")
                    self.program.keys("Escape")
                    wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")
                    self.assertAlive()

    def test_the_arrows_and_enter_choose(self):
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.open_with("shift+F10")
        self.program.keys("Down", "Down", "Up", "Return")  # from the first entry to the second
        wait_until(lambda: self.program.shown_menu() is None, 10, "Enter to close the menu")
        self.assertCubeHoldsTheCentre(self.centre_samples())

    def test_the_menu_answers_over_a_window_smaller_than_itself(self):
        # Opened at the corner, it covers the whole window, which then draws nothing.
        self.program.resize(150, 80)
        self.program.pointer_to(400, 100)
        self.display.xdotool("windowfocus", "--sync", str(self.program.window))
        mx, my, width, height = self.open_with("shift+F10")
        left, top, _, _ = self.program.geometry()
        self.assertEqual((mx, my), (left, top))
        self.assertGreaterEqual((width, height), (150, 80), "the menu does not cover the window")
        self.program.keys("Down", "Return")  # from the first entry to the second
        wait_until(lambda: self.program.shown_menu() is None, 10, "Enter to close the menu")
        self.assertFramesGoOn("once the menu closed")
        self.assertCubeHoldsTheCentre(self.centre_samples(10, 150, 80))

    def test_the_frames_go_on_while_the_menu_is_open(self):
        self.program.open_menu(WIDTH - 320, 20)
        self.assertFramesGoOn("with the menu open")
        before = self.display.grab(0, HEIGHT // 2, WIDTH, HEIGHT // 2)
        time.sleep(0.3)
        after = self.display.grab(0, HEIGHT // 2, WIDTH, HEIGHT // 2)
        self.assertPictureChanged(before, after, "the picture under the open menu stood still")
        self.assertIsNotNone(self.program.shown_menu(), "the menu closed by itself")


class QuickPressDragRelease(CountedCase):
    def test_a_release_on_an_entry_moved_onto_chooses_however_soon(self):
        # GTK's rule: a release within half a second of the press chooses only
        # once the pointer has moved onto an entry; a click leaves the menu open.
        menu = self.program.open_menu()  # GTK started, the entries' places known
        centres = {entry: self.program.entry_centre(menu, entry) for entry in (ORBIT_STILL, FOLLOW_TEAPOT)}
        self.program.keys("Escape")
        wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")
        left, top, _, _ = self.program.geometry()
        for entry, held, expect in ((ORBIT_STILL, 0.15, self.assertCubeHoldsTheCentre),
                                    (FOLLOW_TEAPOT, 0.3, self.assertTeapotAhead)):
            with self.subTest(held=held):
                x, y = centres[entry]
                self.display.xdotool("mousemove", str(left + 200), str(top + 150), "mousedown", "3",
                                     "sleep", str(held / 2), "mousemove", str(x - 20), str(y),
                                     "mousemove", str(x), str(y), "sleep", str(held / 2), "mouseup", "3")
                wait_until(lambda: self.program.shown_menu() is None, 10, f"a release {held} s after the press to choose")
                expect(self.centre_samples())


def mapped_gtk(pid):
    """The GTK libraries and the menu's module in a process's memory map."""
    with open(f"/proc/{pid}/maps") as maps:
        paths = {line.split()[-1] for line in maps if "/" in line}
    return sorted(path for path in paths if "libgtk-3" in path or "orbitka-gtk-menu" in path)


def sockets(pid):
    """The process's file descriptors that are sockets."""
    folder = f"/proc/{pid}/fd"
    found = set()
    for fd in os.listdir(folder):
        try:
            if os.readlink(os.path.join(folder, fd)).startswith("socket:"):
                found.add(int(fd))
        except FileNotFoundError:  # closed meanwhile
            pass
    return found


class GtkOnDemand(CountedCase):
    """GTK, loaded when the menu first opens, and not polled every frame once it closes."""

    def gtk_polls(self, gtk_sockets, seconds=1.0):
        """poll calls on GTK's own sockets in a second, and the frames drawn meanwhile (strace, every thread)."""
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        trace = self.enter(_TraceFile())
        tracer = children.popen(["strace", "-f", "-e", "trace=poll", "-o", trace, "-p", str(self.program.process.pid)],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.3)  # attached to every thread
        with open(trace) as lines:
            lines.seek(0, os.SEEK_END)
            first, began = self.counter.frames(), time.monotonic()
            time.sleep(seconds)
            frames, elapsed = self.counter.frames() - first, time.monotonic() - began
            traced = lines.read()
        tracer.send_signal(signal.SIGINT)
        tracer.wait(timeout=15)
        polls = sum(1 for line in traced.splitlines()
                    if "poll(" in line and any(f"fd={fd}," in line for fd in gtk_sockets))
        return polls / elapsed, frames / elapsed

    def test_gtk_loads_at_the_first_opening_and_rests_once_the_menu_closes(self):
        pid = self.program.process.pid
        self.assertFramesGoOn("before the menu")
        self.assertEqual(mapped_gtk(pid), [], "mapped before the menu ever opened")
        freeglut = sockets(pid)
        self.program.open_menu()
        self.assertTrue(any("libgtk-3" in path for path in mapped_gtk(pid)), f"GTK not mapped with the menu open: {mapped_gtk(pid)}")
        gtk = sockets(pid) - freeglut
        polls, frames = self.gtk_polls(gtk)
        self.assertGreater(polls, frames / 2, f"GTK's sockets {sorted(gtk)} polled {polls:.0f} times a second "
                           f"with the menu open, at {frames:.0f} frames a second")
        self.program.keys("Escape")
        wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")
        polls, frames = self.gtk_polls(gtk)
        # A turn every 100 ms: about ten polls a second, whatever the frame rate.
        self.assertLess(polls, 25, f"GTK's sockets polled {polls:.0f} times a second once the menu closed, "
                        f"at {frames:.0f} frames a second")


class _TraceFile:
    """A temporary file for strace's output, removed afterwards."""

    def __enter__(self):
        handle, self.path = tempfile.mkstemp(prefix="orbitka-strace-")
        os.close(handle)
        return self.path

    def __exit__(self, *exc):
        os.remove(self.path)
        return False


class GtkStart(EnteringCase):
    """GTK's start, on the display freeglut has, whatever the session says."""

    def test_gdk_scale_and_gdk_backend_leave_the_menu_at_the_pointer(self):
        # GDK_SCALE=2 at 96 dpi: GTK counts in halves of the screen's pixels.
        # GDK_BACKEND=wayland, as Wayland sessions export it.
        for what, env in (("GDK_SCALE=2", {"GDK_SCALE": "2"}), ("GDK_BACKEND=wayland", {"GDK_BACKEND": "wayland"})):
            with self.subTest(what), VirtualDisplay(2560, 1600) as display, \
                    window_checks.LAUNCH.program(display, env=env) as program:
                program.wait_for_window()
                left, top, _, _ = program.geometry()
                try:
                    mx, my, _, _ = program.open_menu(301, 320)
                except TimeoutError as missing:
                    raise AssertionError(f"{missing}; orbitka said: {program.stderr().strip()}") from None
                self.assertLessEqual((abs(mx - left - 301), abs(my - top - 320)), (1, 1),
                                     f"menu at {mx},{my} for a press at {left + 301},{top + 320}")

    def test_a_failed_start_is_tried_again_at_the_next_opening(self):
        # The X server's table of clients full as GTK starts, then not.
        display = self.enter(VirtualDisplay(options=("-maxclients", "64")))
        program = self.enter(window_checks.LAUNCH.program(display))
        program.wait_for_window()
        fillers = fill_client_table(display, spare=1)  # the one left for xdotool
        try:
            program.pointer_to(200, 150)
            # xdotool holds its connection a second after the press: none left for GTK.
            display.xdotool("click", "3", "sleep", "1")
            wait_until(lambda: "GTK cannot open the display" in program.stderr(), 10, "GTK's failure to be told")
            self.assertIsNone(program.shown_menu(), "a menu with the server full")
        finally:
            for filler in fillers:
                filler.close()
        program.open_menu()
        self.assertTrue(program.alive())


def fill_client_table(display, spare):
    """Connects to the X server until it refuses a client, then lets spare
    connections go; returns the connections held."""
    # The connection setup (little-endian, X11.0), with the display's cookie.
    name = b"MIT-MAGIC-COOKIE-1"
    cookie = display.cookie()
    setup = (b"l\0" + struct.pack("<HHHHxx", 11, 0, len(name), len(cookie)) + name + bytes(-len(name) % 4)
             + cookie + bytes(-len(cookie) % 4))
    held = []
    for _ in range(2048):
        client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        client.settimeout(10)
        client.connect(f"/tmp/.X11-unix/X{display.name.lstrip(':')}")
        client.sendall(setup)
        if client.recv(1) != b"\1":
            client.close()
            break
        held.append(client)
    else:
        raise AssertionError("the X server took 2048 clients")
    for _ in range(spare):
        held.pop().close()
    return held


AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ACCESSIBLE_TREE = os.path.join(HERE, "accessible_tree.py")


def python_with_atspi():
    """A Python that has AT-SPI's bindings (Debian's, where this one is another), or None."""
    for python in dict.fromkeys((sys.executable, "/usr/bin/python3")):
        if shutil.which(python) and children.run(
                [python, "-c", "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi"],
                capture_output=True, timeout=30, stdin=subprocess.DEVNULL).returncode == 0:
            return python
    return None


class AccessibilityBus:
    """A session bus of its own with the desktop's accessibility bus on it,
    as a desktop session has them: at-spi-bus-launcher, its settings in
    memory and its socket in a folder of its own. Accessibility is off
    until enable()."""

    def __init__(self, display, python):
        self.display = display
        self.python = python

    def __enter__(self):
        self.folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-a11y-"))
        self.bus = children.popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  death_signal=signal.SIGTERM, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        try:
            self.address = self.bus.stdout.readline().decode().strip()
            if not self.address:
                raise RuntimeError(f"dbus-daemon gave no address; it ended with {self.bus.wait(timeout=10)}")
            env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
            self.launcher = children.popen(
                [AT_SPI_BUS_LAUNCHER, "--launch-immediately"], death_signal=signal.SIGTERM, stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                env={**env, "DBUS_SESSION_BUS_ADDRESS": self.address, "GSETTINGS_BACKEND": "memory",
                     "XDG_RUNTIME_DIR": self.folder})
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if getattr(self, "launcher", None) is not None:
            children.stop(self.launcher)
        children.stop(self.bus)
        self.bus.stdout.close()
        children.remove(self.folder)
        return False

    def env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "XDG_RUNTIME_DIR": self.folder}

    def tool(self, *args):
        result = children.run([self.python, ACCESSIBLE_TREE, *args], env=self.display.env(**self.env()),
                              capture_output=True, text=True, timeout=30, stdin=subprocess.DEVNULL)
        if result.returncode != 0:
            raise AssertionError(f"accessible_tree.py {' '.join(args)} ended with {result.returncode}: {result.stderr}")
        return result.stdout

    def enable(self):
        self.tool("enable")

    def tree(self, name):
        """The applications' names, and the accessibles of those named name."""
        shown = json.loads(self.tool(name))
        return shown["applications"], shown["found"]


def frame_and_area(found):
    """(frame, drawing area) where an application has a frame with one drawing area in it, else None."""
    for application in found:
        for frame in application["children"]:
            areas = [child for child in frame["children"] if child["role"] == "drawing area"]
            if frame["role"] == "frame" and areas:
                return frame, areas[0]
    return None


class ScreenReader(EnteringCase):
    """The window as a screen reader sees it, over AT-SPI."""

    def setUp(self):
        missing = [tool for tool in ("dbus-daemon", AT_SPI_BUS_LAUNCHER) if shutil.which(tool) is None]
        self.python = python_with_atspi()
        if self.python is None:
            missing.append("python3-gi with gir1.2-atspi-2.0")
        if missing:
            self.skipTest(f"{', '.join(missing)} not installed")
        self.display = self.enter(VirtualDisplay())
        self.bus = self.enter(AccessibilityBus(self.display, self.python))

    def seen(self, what, condition):
        """Waits until condition holds of the accessibles of orbitka; says what AT-SPI showed if it never does."""
        last = []

        def holds():
            last[:] = [self.bus.tree("orbitka")]
            return condition(last[0][1])
        try:
            wait_until(holds, 10, what)
        except TimeoutError as missing:
            applications, found = last[0]
            raise AssertionError(f"{missing}; AT-SPI listed the applications {applications}, orbitka as {found}") from None
        return last[0][1]

    def area_focused(self, focused, when):
        def holds(found):
            shown = frame_and_area(found)
            return shown is not None and ("focused" in shown[1]["states"]) == focused
        self.seen(f"the drawing area {'focused' if focused else 'not focused'} {when}", holds)

    def test_with_accessibility_on_the_window_is_a_frame_from_the_start_and_has_the_focus_back(self):
        with window_checks.LAUNCH.program(self.display, env=self.bus.env()) as program:
            program.wait_for_window()
            program.frames(3)
            self.assertEqual(mapped_gtk(program.process.pid), [], "GTK mapped with accessibility off")
        self.bus.enable()
        program = self.enter(window_checks.LAUNCH.program(self.display, env=self.bus.env()))
        program.wait_for_window()
        frame, area = frame_and_area(self.seen("a frame holding a drawing area before the menu", frame_and_area))
        self.assertEqual((frame["name"], frame["description"]), ("Orbitka", description.description()))
        self.assertIn("focusable", area["states"], area)
        self.display.xdotool("windowfocus", "--sync", str(program.window))
        self.area_focused(True, "with the window focused")
        program.open_menu()
        self.area_focused(False, "with the menu open")
        program.keys("Escape")
        wait_until(lambda: program.shown_menu() is None, 10, "Escape to close the menu")
        self.area_focused(True, "once the menu closed")
        self.assertTrue(program.alive(), program.stderr())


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



class UnderXwayland(OrbitkaCase):
    """Under weston's Xwayland, an X client in a Wayland session: weston's
    window manager places the window and frames it."""

    def setUp(self):
        missing = missing_for_xwayland()
        if missing:
            self.skipTest(f"{', '.join(missing)} not installed")
        self.display = self.enter(XwaylandDisplay())

    def start(self, stack=None):
        program = window_checks.LAUNCH.program(self.display)
        self.program = stack.enter_context(program) if stack else self.enter(program)
        self.program.wait_for_window()
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.display.xdotool("windowfocus", "--sync", str(self.program.window))

    def test_the_window_and_its_menu_follow_the_scale_and_escape_ends_it(self):
        for dpi, size, entry_at_least in ((96, (WIDTH, HEIGHT), 20), (144, (960, 720), 30)):
            with self.subTest(dpi=dpi), contextlib.ExitStack() as stack:
                children.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n", env=self.display.env(),
                             timeout=15, check=True, capture_output=True, text=True)
                self.start(stack)
                self.assertEqual(self.program.geometry()[2:], size)
                rows = self.program.entry_rows(self.program.open_menu())
                pitch = rows[1][0] - rows[0][0]
                self.assertGreaterEqual(pitch, entry_at_least, f"entries {pitch} px apart")
                self.program.keys("Escape")
                wait_until(lambda: self.program.shown_menu() is None, 10, "Escape to close the menu")
                self.assertAlive()
                self.program.keys("Escape")
                self.assertEqual(self.program.wait_for_exit(), 0)

    def test_the_menu_by_the_pointer_and_by_the_keys(self):
        self.start()
        self.program.choose(FOLLOW_TEAPOT)
        self.assertTeapotAhead(self.centre_samples(10))
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        self.program.keys("shift+F10")
        mx, my, _, _ = wait_until(self.program.shown_menu, 10, "the menu after Shift+F10")
        left, top, _, _ = self.program.geometry()
        self.assertLessEqual((abs(mx - left - WIDTH // 2), abs(my - top - HEIGHT // 2)), (2, 2),
                             f"menu at {mx},{my}, not at the pointer")
        self.program.keys("Down", "Return")  # from the first entry to the second
        wait_until(lambda: self.program.shown_menu() is None, 10, "Enter to close the menu")
        self.assertCubeHoldsTheCentre(self.centre_samples(10))


class NoX11Display(unittest.TestCase):
    def test_with_no_display_named_orbitka_says_it_needs_an_x11_one(self):
        ways = (("a Wayland session without Xwayland", {"WAYLAND_DISPLAY": "wayland-orbitka-none"},
                 "Orbitka needs an X11 display: install or enable Xwayland in this Wayland session.\n"),
                ("no desktop", {}, "Orbitka needs an X11 display: set DISPLAY, or give -display NAME.\n"))
        for what, extra, said in ways:
            with self.subTest(what):
                env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
                result = children.run([OPTIONS.binary], env={**env, **extra}, capture_output=True, text=True,
                                      timeout=30, stdin=subprocess.DEVNULL)
                self.assertEqual((result.returncode, result.stderr), (1, said))


class LostDisplay(EnteringCase):
    def test_when_the_x_server_ends_orbitka_says_so_and_ends_with_status_one(self):
        for menu_opened in (False, True):
            with self.subTest("after the menu opened once" if menu_opened else "before GTK started"), \
                    contextlib.ExitStack() as stack:
                display = stack.enter_context(VirtualDisplay())
                program = stack.enter_context(window_checks.LAUNCH.program(display))
                program.wait_for_window()
                if menu_opened:
                    program.open_menu()
                    program.keys("Escape")
                    wait_until(lambda: program.shown_menu() is None, 10, "Escape to close the menu")
                display.__exit__(None, None, None)
                self.assertEqual((program.wait_for_exit(), program.stderr()), (1, LOST_DISPLAY.format(display.name)))


if __name__ == "__main__":
    missing = [tool for tool in ("xprop", "xrdb") if shutil.which(tool) is None]
    window_checks.main(missing=missing)
