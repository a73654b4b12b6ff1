"""The program under test, started on a VirtualDisplay and driven as a user
drives it: its window found and read, the pointer and the keys, the popup
menu, resizing. Every wait is bounded and waits for a condition; leaving a
`with` block ends the program.

Orbitka drives the native build, whose menu is GTK's; another
platform's driver overrides how its menu shows and how its window is resized.
"""

import re
import subprocess
import tempfile
import time

import children
from menu import ENTRIES, EXIT
from waiting import wait_until

WINDOW_TITLE = "Orbitka"
MENU_ENTRIES = len(ENTRIES)
INK = 64        # a channel this far from the menu's face is drawn on it
LINE_ROWS = 2   # a mark this low, or lower, is a border or a separator, not an entry


def menu_rows(picture):
    """The entries of a menu as drawn, read off a picture of its window:
    (top, bottom, marked pixels) of each row of text, top to bottom. A row
    is a run of lines that have anything on the menu's face (its commonest
    colour) across columns that are not a border; gaps of a line or two
    join (a caron above a word), lines as low as LINE_ROWS are borders and
    separators. A highlighted entry is a row as high as the entry; an
    indicator beside an entry's text is part of its row."""
    counts = {}
    for p in picture.pixels():
        counts[p] = counts.get(p, 0) + 1
    face = max(counts, key=counts.get)

    fr, fg, fb = face
    marks = [max(abs(r - fr), abs(g - fg), abs(b - fb)) > INK for r, g, b in picture.pixels()]
    width = picture.width
    lines = [marks[y * width:(y + 1) * width] for y in range(picture.height)]
    columns = [x for x in range(width) if not all(line[x] for line in lines)]
    ink = [sum(1 for x in columns if line[x]) for line in lines]
    runs, start, gap = [], None, 0
    for y, count in enumerate(ink + [0] * 3):
        if count:
            if start is None:
                start = y
            gap, end = 0, y
        elif start is not None:
            gap += 1
            if gap > 2:
                runs.append((start, end))
                start = None
    return [(top, bottom, sum(ink[top:bottom + 1])) for top, bottom in runs if bottom - top + 1 > LINE_ROWS]


class Orbitka:
    """The program under test, running on a VirtualDisplay, with GTK's popup
    menu; wrapper is a command to run it under (valgrind, Wine)."""

    # A press-drag-release chooses on a release over an entry the pointer
    # moved onto, however soon, as in any GTK program; held this long, it
    # chooses in a menu that times the hold alone too.
    release_after = 0.6
    title = WINDOW_TITLE  # the window's, by which it is found


    def __init__(self, display, binary, args=(), wrapper=(), env=None, startup_timeout=30):
        self.display = display
        self.command = [*wrapper, binary, *args]
        self.wrapper = list(wrapper)
        self.extra_env = env or {}
        self.startup_timeout = startup_timeout
        self.process = None
        self.window = None
        self._stderr = None

    def __enter__(self):
        self._stderr = tempfile.TemporaryFile()
        self.process = children.popen(self.command, env=self.display.env(**self.extra_env),
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=self._stderr)
        return self

    def __exit__(self, *exc):
        if self.process is not None:
            children.stop(self.process, grace=0)
        self._stderr.close()
        return False

    def stderr(self):
        self._stderr.seek(0)
        return self._stderr.read().decode(errors="replace")

    def alive(self):
        return self.process.poll() is None

    def wait_for_window(self):
        """The program's top-level window, once it is mapped and has drawn."""
        def find():
            if not self.alive():
                raise RuntimeError(f"orbitka ended with status {self.process.returncode} before "
                                   f"showing its window: {self.stderr().strip()}")
            found = self.display.run("xdotool", "search", "--onlyvisible", "--name",
                                     f"^{re.escape(self.title)}$", check=False).stdout.split()
            return int(found[0]) if found else None
        self.window = wait_until(find, self.startup_timeout, f"the {self.title} window")
        # Mapped is not yet drawn: wait until a body shows in the picture.
        wait_until(lambda: self.frame().count(lambda p: p != (0, 0, 0)) > 0,
                   self.startup_timeout, "the first drawn frame")
        return self.window

    def wait_for_exit(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"orbitka still running {timeout:g} s later") from None

    def geometry(self):
        return self.display.window_geometry(self.window)

    def frame(self):
        """What the window shows now."""
        x, y, width, height = self.geometry()
        return self.display.grab(x, y, width, height)

    def frames(self, count, spacing=0.05):
        """Several pictures, some frames apart."""
        pictures = []
        for _ in range(count):
            pictures.append(self.frame())
            time.sleep(spacing)
        return pictures

    def pointer_to(self, x, y):
        """Moves the pointer to a place in the window."""
        left, top, _, _ = self.geometry()
        self.display.xdotool("mousemove", str(left + x), str(top + y))

    def keys(self, *names):
        """Types keys as from a keyboard, into the window under the pointer."""
        self.display.xdotool("key", "--delay", "20", *names)

    def request_size(self, width, height):
        """Asks for a new size of the window, as a window manager does."""
        self.display.xdotool("windowsize", str(self.window), str(width), str(height))

    def resize(self, width, height):
        self.request_size(width, height)
        wait_until(lambda: self.geometry()[2:] == (width, height), 10,
                   f"the window to become {width}x{height}")

    def open_menu(self, x=None, y=None):
        """Right-clicks at a place in the window (by default towards its
        top-left, inside however small it is) and returns the menu's geometry."""
        _, _, width, height = self.geometry()
        self.pointer_to(min(200, width // 2) if x is None else x, min(150, height // 2) if y is None else y)
        self.display.xdotool("click", "3")
        menu = wait_until(self.shown_menu, 10, "the popup menu")
        # Some menus draw their entries once the pointer moves over them.
        mx, my, width, height = menu
        for dy in (3, 6):
            self.display.xdotool("mousemove", str(mx + width // 2), str(my + dy))
        return self.drawn_menu()

    def drawn_menu(self):
        """The menu's geometry once its entries are drawn and it holds its
        place and size (a menu may be mapped before it is laid out)."""
        def drawn():
            menu = self.shown_menu()
            if menu is None:
                return None
            mx, my, width, height = menu
            text = self.display.grab(mx, my, width, height).count(lambda p: p[0] < 60)
            return menu if text > 0 and self.shown_menu() == menu else None
        return wait_until(drawn, 10, "the menu's entries to be drawn")

    def is_menu(self, ident, title, width, height):
        """Whether a top-level window is the popup menu: GTK's, named after
        the program (its other windows are 10 x 10, or never shown)."""
        return title == "orbitka" and width > 40 and height > 40

    def shown_menu(self):
        """The geometry of the popup menu's window while it is on screen, else None."""
        for ident, title, x, y, width, height in self.display.top_windows():
            if self.is_menu(ident, title, width, height) and self.display.viewable(ident):
                return (x, y, width, height)
        return None

    def entry_rows(self, menu, timeout=5):
        """(top, bottom, marked pixels) of each entry of the open menu on the
        screen, as menu_rows reads them, once it shows one for every entry of
        the program's table."""
        mx, my, width, height = menu
        seen = []

        def every_entry():
            shown = self.shown_menu()
            if shown != menu:  # a picture of the scene where it stood would read as rows
                raise AssertionError(f"the {width}x{height} menu at {mx},{my} closed or moved before its entries "
                                     f"were read (now {shown})")
            seen[:] = menu_rows(self.display.grab(mx, my, width, height))
            return [(my + top, my + bottom, ink) for top, bottom, ink in seen] if len(seen) == MENU_ENTRIES else None
        try:
            return wait_until(every_entry, timeout, f"a row of text for each of the {MENU_ENTRIES} entries")
        except TimeoutError as timeout:
            rows = ", ".join(f"{top}-{bottom}" for top, bottom, _ in seen)
            raise AssertionError(f"{timeout}: the {width}x{height} menu shows {len(seen)} rows at {rows or 'none'} "
                                 f"(lines from its top)") from None

    def entry_centre(self, menu, index):
        """Where a user points at an entry of the open menu: its row's middle."""
        top, bottom, _ = self.entry_rows(menu)[index]
        return menu[0] + menu[2] // 2, (top + bottom + 1) // 2

    def choose(self, index):
        """Picks a menu entry with the pointer, as a user does."""
        menu = self.open_menu()
        x, y = self.entry_centre(menu, index)
        self.display.xdotool("mousemove", str(x), str(y))
        self.display.xdotool("click", "1")
        if index != EXIT:
            wait_until(lambda: self.shown_menu() is None, 10, "the menu to close")

    def press_drag_release(self, index):
        """Picks an entry the other way GLUT's menus take: the right button
        pressed in the window, held while the pointer moves to the entry, and
        released over it."""
        _, _, width, height = self.geometry()
        self.pointer_to(min(200, width // 2), min(150, height // 2))
        self.display.xdotool("mousedown", "3")
        pressed = time.monotonic()
        try:
            wait_until(self.shown_menu, 10, "the popup menu")
            x, y = self.entry_centre(self.drawn_menu(), index)
            for step in (0.5, 1.0):  # in two moves, as a hand does
                left, top, _, _ = self.geometry()
                px, py = left + min(200, width // 2), top + min(150, height // 2)
                self.display.xdotool("mousemove", str(round(px + (x - px) * step)), str(round(py + (y - py) * step)))
                time.sleep(0.1)
            time.sleep(max(0.0, pressed + self.release_after - time.monotonic()))
        finally:
            self.display.xdotool("mouseup", "3")
        if index != EXIT:
            wait_until(lambda: self.shown_menu() is None, 10, "the menu to close")

    def _gone(self):
        self.process.poll()
        return RuntimeError(f"orbitka ended (status {self.process.returncode}): {self.stderr().strip()}")

    def cpu_seconds(self):
        """The user and system time the process has used, from /proc."""
        used = children.cpu_seconds(self.process.pid)
        if used is None:
            raise self._gone()
        return used

    def resident_kib(self):
        """The process's resident memory, from /proc."""
        status = children.read_proc(self.process.pid, "status")
        if status is None:
            raise self._gone()
        for line in status.splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
        raise RuntimeError("no VmRSS")
