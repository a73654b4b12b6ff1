"""A private X display, and the X clients that read and drive it.

A VirtualDisplay is an Xvfb server on a display number of its own (Xvfb picks
a free one and reports it through -displayfd; with ORBITKA_DISPLAYS, one of
those numbers, the next where one is taken), open only to the clients that
hold its cookie: a random one, in an authority file of its own in a private
folder, which env() gives its clients as XAUTHORITY (any other local user
is refused, as under xvfb-run). Input goes through xdotool
(XTEST, as from a keyboard and a mouse), pixels come back through
ImageMagick's `import`, windows are found with xwininfo. Leaving a `with`
block ends the server, also when a check fails.
"""

import os
import re
import secrets
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time

import children
from pictures import Image
from ports import display_numbers

TOOLS = ("Xvfb", "xdotool", "import", "xwininfo")


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def taken(number):
    return os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock")


def unused_display_number():
    """A display number that no server has taken: a display that cannot be opened."""
    for number in display_numbers() or range(90, 200):
        if not taken(number):
            return number
    raise RuntimeError("no display number is free")


def write_authority(path):
    """An authority file (the form xauth writes) with one new random
    MIT-MAGIC-COOKIE-1 for any display of this machine (family Wild, no
    display number: the number is Xvfb's choice, known only once it runs)."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    entry = (struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"") + counted(b"MIT-MAGIC-COOKIE-1")
             + counted(secrets.token_bytes(16)))
    handle = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o600)
    with os.fdopen(handle, "wb") as out:
        out.write(entry)


class VirtualDisplay:
    """An Xvfb server of our own, large enough for a 1920 x 1080 window."""

    def __init__(self, width=1920, height=1200, timeout=20, options=()):
        self.size = (width, height)
        self.timeout = timeout
        self.options = tuple(options)  # Xvfb's own, e.g. ("-extension", "GLX") for a display without OpenGL
        self.process = None
        self.name = None
        self.authority = None
        self.folder = None

    def __enter__(self):
        self.folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-display-"))
        self.authority = os.path.join(self.folder, "Xauthority")
        try:
            write_authority(self.authority)
            allowed = display_numbers()
            if allowed is None:
                number = self._start([])
            else:
                # Xvfb on a given number refuses one another server holds, and
                # says so by exiting: then the next.
                for candidate in allowed:
                    if not taken(candidate):
                        number = self._start([f":{candidate}"])
                        if number is not None:
                            break
                else:
                    raise RuntimeError(f"every display of ORBITKA_DISPLAYS={os.environ['ORBITKA_DISPLAYS']} is taken")
            if number is None:
                raise RuntimeError("Xvfb exited before naming its display")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        self.name = f":{number}"
        return self

    def _start(self, display):
        """Starts Xvfb (on display, [":N"], or on a free number where it is
        []); its number once it takes connections, or None where it exited first."""
        read_end, write_end = os.pipe()
        try:
            self.process = children.popen(
                ["Xvfb", *display, "-displayfd", str(write_end), "-auth", self.authority, "-screen", "0",
                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset", *self.options],
                death_signal=signal.SIGTERM, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            return self._read_display_number(read_end)
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + self.timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if self.process.poll() is not None and not select.select([read_end], [], [], 0)[0]:
                return None
            if left <= 0:
                raise RuntimeError("Xvfb did not start")
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    self.process.wait(timeout=self.timeout)
                    return None
                text += chunk
        return int(text.strip())

    def __exit__(self, *exc):
        if self.process is not None:
            children.stop(self.process, grace=10)
        if self.folder is not None:
            children.remove(self.folder)
        return False

    def cookie(self):
        """The display's MIT-MAGIC-COOKIE-1: the last 16 bytes of its authority file."""
        with open(self.authority, "rb") as stream:
            return stream.read()[-16:]

    def env(self, **extra):
        """The environment of a client of this display: DISPLAY, and the cookie's file."""
        env = dict(os.environ, DISPLAY=self.name, XAUTHORITY=self.authority)
        env.update(extra)
        return env

    def run(self, *command, timeout=15, check=True):
        """Runs an X client (xdotool, xwininfo, ...) on this display."""
        return children.run(command, env=self.env(), timeout=timeout, check=check,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True)

    def xdotool(self, *args):
        return self.run("xdotool", *args).stdout

    def top_windows(self):
        """(id, title, x, y, width, height) of every child of the root window;
        the title is "" for a window without a name."""
        pattern = re.compile(r'^(0x[0-9a-f]+) (?:"(.*?)"|\(has no name\))(?:: \(.*\))?\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)')
        windows = []
        for line in self.run("xwininfo", "-root", "-children").stdout.splitlines():
            found = pattern.match(line.strip())
            if found:
                ident, title, width, height, x, y = found.groups()
                windows.append((int(ident, 16), title or "", int(x), int(y), int(width), int(height)))
        return windows

    def viewable(self, window):
        """Whether a window is on screen; one gone since it was listed is not."""
        return "IsViewable" in self.run("xwininfo", "-id", str(window), check=False).stdout

    def window_geometry(self, window):
        """(x, y, width, height) of a window, from xwininfo."""
        fields = {}
        for line in self.run("xwininfo", "-id", str(window)).stdout.splitlines():
            if ":" in line:
                key, value = line.split(":", 1)
                fields[key.strip()] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def window_title(self, window):
        return self.xdotool("getwindowname", str(window)).strip()

    def grab(self, x, y, width, height):
        """The screen's pixels in a rectangle, as the user sees them."""
        raw = children.run(
            ["import", "-display", self.name, "-window", "root",
             "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "rgb:-"],
            env=self.env(), timeout=20, check=True, stdin=subprocess.DEVNULL,
            capture_output=True).stdout
        if len(raw) != width * height * 3:
            raise RuntimeError(f"import returned {len(raw)} bytes for {width}x{height}")
        return Image(width, height, raw)

    def save_png(self, path, x, y, width, height):
        children.run(["import", "-display", self.name, "-window", "root",
                        "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
                       env=self.env(), timeout=20, check=True, stdin=subprocess.DEVNULL,
                       capture_output=True)
