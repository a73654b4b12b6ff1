"""The end-to-end checks of the real window (tests/e2e/window_checks.py) for
orbitka.exe under Wine on a private X display, each in a copy of the run's
Wine prefix, and the checks only Windows has: its own close box, Alt+F4, and
a menu that Escape or a click outside closes.

    wine_checks.py --binary orbitka.exe --close-request BUILD-TOOLS/close_request \
                   --wine-prefix PREFIX --window-control window_control.exe \
                   --without-console without_console.exe --console orbitka.com --planted-dll planted.dll \
                   --glut-program glut_program.exe --examples SOURCE/examples --gallery BUILD/examples \
                   --native-tools BUILD-TOOLS [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Wine, Xvfb, xdotool or ImageMagick is missing.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), os.path.join(HERE, "..", "..", "tests", "e2e"), HERE]

from centre import ORBIT_STILL  # noqa: E402
import children  # noqa: E402
import gallery  # noqa: E402
from checking import EnteringCase  # noqa: E402
from pictures import alike  # noqa: E402
from program import Orbitka  # noqa: E402
import window_checks  # noqa: E402
from waiting import wait_until  # noqa: E402
from window_checks import HEIGHT, OPTIONS, WIDTH, OrbitkaCase  # noqa: E402
from xdisplay import VirtualDisplay  # noqa: E402
import wine  # noqa: E402
from wine_program import NO_SUCH_WINDOW, WindowControlFailed, WineOrbitka  # noqa: E402


class WineLaunch(window_checks.Launch):
    """orbitka.exe through the wine64 launcher, in a copy of the run's prefix made on first use."""

    menu_entry = (19, 6)  # Windows' menus follow their font
    mark_column = (5, 17)  # the radio item's bullet, left of the label at 20
    mark_ink = 6           # the bullet's pixels; the other entries have none
    alt_f4_closes = True

    def __init__(self):
        self.prefix = None

    @property
    def wrapper(self):
        return [wine.launcher()]

    def env(self):
        if self.prefix is None:
            self.prefix = wine.private_prefix(OPTIONS.wine_prefix)
        return window_checks.refreshed(wine.env(self.prefix))

    def program(self, display, wrapper=(), env=None, startup_timeout=30):
        return WineOrbitka(display, OPTIONS.binary, OPTIONS.window_control, wrapper=[*self.wrapper, *wrapper],
                           env=window_checks.merged(self.env(), env or {}), startup_timeout=startup_timeout)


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


def selected(image):
    """Pixels of the selection's blue in a picture of a menu entry."""
    return image.count(lambda p: p[2] > 150 and p[0] < 120)


class Keyboard(window_checks.Keyboard):
    def test_shift_f10_and_the_menu_key_open_the_menu_on_its_first_entry(self):
        self.program.pointer_to(WIDTH // 2, HEIGHT // 2)
        left, top, _, _ = self.program.geometry()
        for keys in ("shift+F10", "Menu"):
            with self.subTest(keys=keys):
                self.program.keys(keys)
                menu = wait_until(self.program.shown_menu, 10, f"the menu after {keys}")
                mx, my, width, _ = menu
                self.assertLessEqual((abs(mx - left), abs(my - top)), (8, 8), "not at the window's top-left")
                first, second = (self.display.grab(mx + 4, self.program.entry_centre(menu, i)[1] - 4, width - 8, 9)
                                 for i in range(2))
                self.assertGreater(selected(first), 100, "the first entry is not selected")
                self.assertEqual(selected(second), 0, "the second entry is selected too")
                self.program.keys("Escape")
                wait_until(lambda: self.program.shown_menu() is None, 10, "the menu to close")
        self.assertAlive()


class Resize(window_checks.Resize):
    def minimise_and_restore(self):
        # Minimised, the client measures 0 x 0 and the program draws nothing
        # (the GLUT passes no 0 x 0 reshape on); restored, the frames go on.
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


# The picture's checks run from here as they are.
Picture = window_checks.Picture


class NoDisplay(window_checks.NoDisplay):
    def assertDisplayRefused(self, result, number, seconds):
        # Without a display Wine opens no window at all.
        self.assertIn("Orbitka could not open its window.", result.stderr)
        self.assertLess(seconds, 15)


class Minimised(OrbitkaCase):
    """Under a window manager (openbox), as a user minimises a window."""

    def setUp(self):
        if shutil.which("openbox") is None:
            self.skipTest("openbox is not installed")
        self.display = self.enter(VirtualDisplay())
        # openbox keeps its log and sessions in the cache folder: this check's own.
        cache = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-openbox-"))
        manager = children.popen(["openbox"], env=self.display.env(XDG_CACHE_HOME=cache), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(children.stop, manager, 0)
        wait_until(lambda: "window id" in self.display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                           check=False).stdout, 20, "openbox")
        # Flat out, as without a display's refresh, so that a rest stands out.
        self.program = self.enter(window_checks.LAUNCH.program(self.display, env={"ORBITKA_DISPLAY_REFRESH": "0"}))
        self.program.wait_for_window()

    def share_of_a_core(self, seconds=2.0):
        began, used = time.monotonic(), self.program.cpu_seconds()
        time.sleep(seconds)
        return (self.program.cpu_seconds() - used) / (time.monotonic() - began)

    def test_minimised_it_rests_and_restored_it_goes_on(self):
        self.assertGreater(self.share_of_a_core(1.0), 0.2, "not drawing flat out before minimising")
        self.display.xdotool("windowminimize", str(self.program.window))
        wait_until(lambda: self.program.control("state").startswith("minimized"), 10, "the window to minimise")
        resting = self.share_of_a_core()
        self.assertLess(resting, 0.10, f"minimised, it used {resting:.0%} of a core")
        self.program.control("restore")
        wait_until(lambda: self.program.control("state") == f"normal {WIDTH}x{HEIGHT}", 10, "the window to restore")
        self.assertAlive()

        def picture():
            try:
                return self.program.frame().data
            except RuntimeError:
                return None  # the window still being mapped again: part of it on screen

        before = wait_until(picture, 10, "the restored window's picture")
        wait_until(lambda: picture() not in (None, before), 10, "the frames to go on")


class Scale(OrbitkaCase):
    """At 150 %: Wine's LogPixels 144, set in this check's own prefix."""

    def program_env(self):
        env = window_checks.LAUNCH.env()
        children.run([wine.launcher(), "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                      "REG_DWORD", "/d", "144", "/f"], env=self.display.env(**env), capture_output=True, timeout=60,
                     check=True, stdin=subprocess.DEVNULL)
        return {}

    def test_the_client_area_grows_with_the_scale(self):
        self.assertEqual(self.program.control("frame"), "0 0 960x720")
        self.assertEqual(self.program.geometry()[2:], (960, 720))


class VirtualDesktop(EnteringCase):
    """In Wine's virtual desktop, where Wine draws the frame as Windows does
    and runs Windows' own loop while the frame is dragged."""

    def setUp(self):
        self.display = self.enter(VirtualDisplay())
        desktop = ("explorer", "/desktop=OrbitkaCheck,1280x800")
        self.program = self.enter(window_checks.LAUNCH.program(self.display, desktop))  # window_control runs there too
        # Until the desktop is up, an explorer started for it would become it, and stay.
        wait_until(lambda: self.program.alive() and self.display.run(
            "xdotool", "search", "--name", "^OrbitkaCheck - Wine desktop$", check=False).stdout.strip(), 30, "Wine's desktop")

        def frame():
            self.assertTrue(self.program.alive(), self.program.stderr())
            try:
                return self.program.control("frame")
            except WindowControlFailed as failed:
                if failed.status != NO_SUCH_WINDOW:
                    raise
                return None  # no window yet

        self.frame = wait_until(frame, 30, "the window on the desktop")
        # Found is not yet drawn: wait for the client's black.
        wait_until(lambda: self.display.grab(20, 40, 1, 1).pixel(0, 0) == (0, 0, 0), 30, "the first drawn frame")

    def test_the_title_bar_is_on_the_desktop(self):
        left, top, size = self.frame.split()
        self.assertEqual(size, f"{WIDTH}x{HEIGHT}")
        self.assertEqual((int(left), int(top)), (0, 0))

    def test_the_frames_go_on_in_the_menu_and_while_the_window_is_moved_or_sized(self):
        corner = (WIDTH + 5, HEIGHT + 24)  # the frame's bottom-right corner, 4 pixels wide
        ways = (  # into a loop of Windows' own, and out of it
            # A click outside closes the menu; Escape would end the program were the menu gone.
            ("the menu is open", self.open_menu, lambda: self.display.xdotool("mousemove", "100", "450", "click", "1")),
            ("sizing", lambda: self.drag_from(*corner), lambda: self.display.xdotool("mouseup", "1")),
            ("moving", lambda: self.drag_from(WIDTH // 2, 10), lambda: self.display.xdotool("mouseup", "1")),
        )
        for what, enter, leave in ways:
            with self.subTest(what):
                enter()
                try:
                    time.sleep(0.5)  # held still, inside the loop
                    # The whole client area, wherever the bodies are in it.
                    left, top, size = self.program.control("client").split()
                    area = (int(left), int(top), *map(int, size.split("x")))
                    first = self.display.grab(*area)
                    time.sleep(0.3)
                    later = self.display.grab(*area)
                    self.assertPictureChanged(first, later, f"the picture stood still while {what}")
                    if what == "sizing":
                        # The grown client area is drawn: black, not the desktop behind it.
                        self.assertEqual(self.display.grab(WIDTH + 20, HEIGHT // 2, 1, 1).pixel(0, 0), (0, 0, 0))
                finally:
                    leave()
        self.assertTrue(self.program.alive(), self.program.stderr())

    def open_menu(self):
        self.display.xdotool("mousemove", "500", "400", "click", "3")
        # Inside Wine's desktop a menu is no X window of its own: it shows as its light face.
        wait_until(lambda: min(self.display.grab(508, 445, 1, 1).pixel(0, 0)) > 160, 10, "the menu")

    def drag_from(self, x, y):
        self.display.xdotool("mousemove", str(x), str(y), "mousedown", "1")
        self.display.xdotool("mousemove", str(x + 40), str(y + 40))


class NoConsole(EnteringCase):
    """Started as Explorer starts it, with no standard handles, through without_console.exe."""

    def run_without_console(self, display, *args):
        env = display.env(**window_checks.LAUNCH.env())
        result = children.run([wine.launcher(), OPTIONS.without_console, OPTIONS.binary, *args], env=env,
                              capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
        title, _, text = result.stdout.partition("\n")
        return result.returncode, title, text

    def test_the_help_shows_in_a_message_box(self):
        status, title, text = self.run_without_console(self.enter(VirtualDisplay()), "--help")
        self.assertEqual((status, title), (0, "Orbitka"))
        self.assertIn("Usage: orbitka", text)
        # Laid out for the box's proportional font, which lines up no
        # columns and breaks the lines itself: no padding, a paragraph a
        # line, a row a line.
        lines = text.splitlines()
        padded = [line for line in lines if line.startswith(" ") or "  " in line]
        self.assertEqual(padded, [], "lines laid out in columns")
        for line in ("Pouze pohyb t\u011bles: fixed view, bodies moving",
                     "Rotace kolem st\u0159edu bez pohybu t\u011bles: orbiting camera, bodies still",
                     "Exit: end the program", "-h, --help, /?: show this help and exit", "-iconic: start minimised",
                     "The right mouse button, Shift+F10 or the menu key opens the menu:"):
            self.assertIn(line, lines)
        paragraph = [line for line in lines if line.startswith("A gold teapot")]
        self.assertEqual(len(paragraph), 1, "the description is not one line")
        self.assertTrue(paragraph[0].endswith("all lit by one white light. The window is 640 x 480 at first and can"
                                              " be resized. The animation moves one step per drawn frame."),
                        paragraph[0])

    def test_a_refused_command_line_tells_a_mouse_user_what_to_do(self):
        display = self.enter(VirtualDisplay())
        # An option in a shortcut's Target, and a file dropped on orbitka.exe.
        for words, complaint in ((["--frames=3"], "orbitka: unknown option '--frames=3'"),
                                 (["C:\\Data\\notes.txt"], "orbitka: unexpected argument 'C:\\Data\\notes.txt'")):
            with self.subTest(words=words):
                status, title, text = self.run_without_console(display, *words)
                self.assertEqual((status, title), (2, "Orbitka"))
                self.assertEqual(text.splitlines()[:2], [complaint, ""])
                for advice in ("Start it from the Start menu", "right-click the shortcut, choose Properties"):
                    self.assertIn(advice, text)
                self.assertNotIn("orbitka --help", text, "advice for a console")

    def test_without_opengl_a_message_box_says_what_to_do(self):
        status, title, text = self.run_without_console(self.enter(VirtualDisplay(options=("-extension", "GLX"))))
        self.assertEqual((status, title), (1, "Orbitka"))
        self.assertIn("Orbitka needs OpenGL: install or update the graphics driver.", text)


class PlantedDlls(EnteringCase):
    """DLLs planted beside the programs, as in a Downloads folder: Windows
    looks for a DLL that is not one of its KnownDLLs in the program's folder
    before System32, and so does Wine for a DLL it is told to take as native
    (WINEDLLOVERRIDES=NAME=n,b). The programs load what they need from
    System32 only, so none of the planted ones may run. They are DLLs a GL
    program loads that are none of the KnownDLLs: OpenGL and GLU, and the
    theme's and the desktop compositor's, which Windows loads for a window.
    The programs are orbitka.exe, orbitka.com, and a GLUT program of a
    student's kind built on the same GLUT, which must also work there: its
    timers, special keys, submenu and bitmap text."""

    NAMES = ("opengl32", "glu32", "uxtheme", "dwmapi")

    def test_no_dll_planted_beside_the_programs_runs(self):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-planted-"))
        self.addCleanup(children.remove, folder)
        exe = shutil.copy(OPTIONS.binary, os.path.join(folder, "orbitka.exe"))
        com = shutil.copy(OPTIONS.console, os.path.join(folder, "orbitka.com"))
        glut_program = shutil.copy(OPTIONS.glut_program, os.path.join(folder, "glut_program.exe"))
        for name in self.NAMES:
            shutil.copy(OPTIONS.planted_dll, os.path.join(folder, f"{name}.dll"))
        env = window_checks.LAUNCH.env()
        env["WINEDLLOVERRIDES"] += ";" + ",".join(self.NAMES) + "=n,b"
        display = self.enter(VirtualDisplay())

        def marks():
            return sorted(name for name in os.listdir(folder) if name.endswith(".ran"))

        # A planted DLL that is loaded leaves its mark: loaded on purpose, one does.
        children.run([wine.launcher(), "rundll32", "Z:" + os.path.join(folder, "glu32.dll").replace("/", "\\") + ",Mark"],
                     env=display.env(**env), capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
        self.assertEqual(marks(), ["glu32.dll.ran"], "rundll32 loaded the planted glu32.dll without its mark")
        os.remove(os.path.join(folder, "glu32.dll.ran"))

        try:
            self.run_the_programs(display, exe, com, env)
            self.run_the_glut_program(display, glut_program, env)
        finally:  # a planted DLL may well keep them from running: the marks say more
            self.assertEqual(marks(), [], "planted DLLs ran beside the programs")

    def run_the_programs(self, display, exe, com, env):
        """The window, its frames and its menu; then orbitka.com, which starts orbitka.exe."""
        with WineOrbitka(display, exe, OPTIONS.window_control, wrapper=[wine.launcher()], env=env) as program:
            program.wait_for_window()
            program.open_menu()
            program.keys("Escape")
            wait_until(lambda: program.shown_menu() is None, 10, "the menu to close")
            program.frames(3)
            self.assertTrue(program.alive(), program.stderr())
        result = children.run([wine.launcher(), com, "--version"], env=display.env(**env), capture_output=True, text=True,
                              timeout=60, stdin=subprocess.DEVNULL)
        self.assertEqual((result.returncode, result.stdout.split()[:1]), (0, ["orbitka"]), result.stderr[-500:])

    # What glut_program.exe says, in order, after its text's line: its timer,
    # the keys posted to it (F1 down and up, Home, Page Down and F12 down, x
    # typed and released), then the submenu's second entry, changed to
    # "Zelená" (20) and the third removed, chosen from the keyboard; then
    # the window's new size, the mouse's press, drag, release and move, full
    # screen and back.
    GLUT_EVENTS = ["reshape 200x100, glutGet 200x100", "timer after at least 100 ms", "special 1", "special up 1",
                   "special 106", "special 105", "special 12", "key x", "key up x", "menu status 1", "menu status 0",
                   "chose 20 in menu 1 of 2 items", "reshape 160x120, glutGet 160x120", "mouse 0 0 at 10 20",
                   "motion 30 40", "mouse 0 1 at 30 40", "passive motion 50 60", "reshape to the whole screen",
                   "reshape 160x120, glutGet 160x120", "done"]

    def run_the_glut_program(self, display, glut_program, env):
        result = children.run([wine.launcher(), glut_program], env=display.env(**env), capture_output=True, text=True,
                              timeout=60, stdin=subprocess.DEVNULL)
        said = result.stdout.splitlines()
        self.assertEqual(result.returncode, 0, f"glut_program.exe: status {result.returncode}; it said {said}; "
                                               f"standard error: {result.stderr[-500:]}")
        # Every bit of the font's "GLUT" lit exactly one pixel of the frame read back.
        text = [line for line in said if line.startswith("text lit ")]
        self.assertEqual(len(text), 1, f"glut_program.exe said no text line: {said}")
        lit, bits = (int(word) for word in text[0].split()[2::2])
        self.assertGreater(bits, 0, text[0])
        self.assertEqual(lit, bits, f"the bitmap text lit {lit} pixels for the font's {bits} bits")
        self.assertEqual([line for line in said if line not in text], self.GLUT_EVENTS)


class Gallery(EnteringCase):
    """The gallery's programs (examples/), built over this GLUT: each, under
    Wine, once it holds still, looks as the native build over freeglut and
    Mesa draws it at the frame it holds from."""

    def test_each_example_looks_as_it_does_natively(self):
        names = gallery.examples(OPTIONS.examples)
        self.assertTrue(names, f"no example in {OPTIONS.examples}")
        env = window_checks.LAUNCH.env()
        display = self.enter(VirtualDisplay())
        for name in names:
            with self.subTest(example=name):
                native, = gallery.native_pictures(gallery.native_binary(OPTIONS.native_tools, name),
                                                  os.path.join(OPTIONS.native_tools, "tools", "libframe_capture.so"))
                program = Orbitka(display, os.path.join(OPTIONS.gallery, name, f"{name}.exe"), wrapper=[wine.launcher()],
                                  env=env)
                program.title = gallery.window_title(os.path.join(OPTIONS.examples, f"{name}.cpp"))
                with program:
                    program.wait_for_window()
                    shown = []

                    def held_as_natively():
                        shown[:] = [program.frame()]
                        return alike(native, shown[0])[0]
                    try:  # it moves up to its frame 60, and Wine may take a while to start it
                        wait_until(held_as_natively, 30, f"{name} to look as it does natively", interval=0.25)
                    except TimeoutError:
                        pass
                    self.assertAlike(native, shown[0], f"{name} under Wine, against the native build")
                    self.assertTrue(program.alive(), program.stderr())


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="The window's checks of orbitka.exe under Wine")
    parser.add_argument("--wine-prefix", required=True)
    parser.add_argument("--window-control", required=True, help="window_control.exe")
    parser.add_argument("--without-console", required=True, help="without_console.exe")
    parser.add_argument("--console", required=True, help="orbitka.com")
    parser.add_argument("--planted-dll", required=True, help="planted.dll")
    parser.add_argument("--glut-program", required=True, help="glut_program.exe")
    parser.add_argument("--examples", required=True, help="the gallery's sources")
    parser.add_argument("--gallery", required=True, help="the gallery's build: NAME/NAME.exe")
    parser.add_argument("--native-tools", required=True, help="the native tools' build, with the gallery's")
    window_checks.LAUNCH = WineLaunch()
    window_checks.main(parser, [] if wine.launcher() else ["wine64"])
