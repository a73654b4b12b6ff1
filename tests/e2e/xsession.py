"""The real orbitka on a private X display, driven and read as a user would.

A VirtualDisplay is an Xvfb server on a display number of its own (Xvfb picks
a free one and reports it through -displayfd). An Orbitka is the program
running there. Input goes through xdotool (XTEST, as from a keyboard and a
mouse), pixels come back through ImageMagick's `import`. Every wait is bounded
and waits for a condition; leaving a `with` block ends what it started, also
when a check fails.

Run as a script: `xsession.py screenshot --binary B --out F.png` saves the
window after a few seconds, `xsession.py icon ...` a 256-pixel square around the teapot,
`xsession.py capture ...` the pictures of exact frames, for the animation,
and `xsession.py with-display -- COMMAND` runs a command on a private display.
"""

import argparse
import math
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from dataclasses import dataclass

import children

TOOLS = ("Xvfb", "xdotool", "import", "xwininfo")
WINDOW_TITLE = "Orbitka"
MENU_ENTRIES = 5


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def wait_until(condition, timeout, what, interval=0.02):
    """Polls condition() until it returns something true, for at most timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"gave up after {timeout:g} s waiting for {what}")
        time.sleep(interval)


class VirtualDisplay:
    """An Xvfb server of our own, large enough for a 1920 x 1080 window."""

    def __init__(self, width=1920, height=1200, timeout=20):
        self.size = (width, height)
        self.timeout = timeout
        self.process = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            self.process = children.popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset"],
                death_signal=signal.SIGTERM, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            number = self._read_display_number(read_end)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        self.name = f":{number}"
        return self

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + self.timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise RuntimeError("Xvfb exited before naming its display")
                text += chunk
        return int(text.strip())

    def __exit__(self, *exc):
        if self.process is not None:
            children.stop(self.process, grace=10)
        return False

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("XAUTHORITY", None)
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
        return "IsViewable" in self.run("xwininfo", "-id", str(window)).stdout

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


class Orbitka:
    """The program under test, running on a VirtualDisplay. The platform says
    how its windows look from X: "freeglut" natively, "win32" under Wine."""

    def __init__(self, display, binary, args=(), wrapper=(), env=None, startup_timeout=30, platform="freeglut",
                 window_control=None):
        self.display = display
        self.command = [*wrapper, binary, *args]
        self.wrapper = list(wrapper)
        self.extra_env = env or {}
        self.startup_timeout = startup_timeout
        self.platform = platform
        self.window_control = window_control  # Win32: the helper that resizes, minimises and closes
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
                                     f"^{WINDOW_TITLE}$", check=False).stdout.split()
            return int(found[0]) if found else None
        self.window = wait_until(find, self.startup_timeout, "the Orbitka window")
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

    def control(self, *action):
        """Win32: asks the window manager's way, through window_control under Wine."""
        command = [*self.wrapper, self.window_control, WINDOW_TITLE, *map(str, action)]
        return children.run(command, env=self.display.env(**self.extra_env), timeout=30, check=True,
                            stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout.strip()

    def resize(self, width, height):
        if self.platform == "win32":
            self.control("size", width, height)
        else:
            self.display.xdotool("windowsize", str(self.window), str(width), str(height))
        wait_until(lambda: self.geometry()[2:] == (width, height), 10,
                   f"the window to become {width}x{height}")

    def open_menu(self, x=None, y=None):
        """Right-clicks at a place in the window (by default towards its
        top-left, inside however small it is) and returns the menu's geometry."""
        _, _, width, height = self.geometry()
        self.pointer_to(min(200, width // 2) if x is None else x, min(150, height // 2) if y is None else y)
        self.display.xdotool("click", "3")
        menu = wait_until(self._shown_menu, 10, "the popup menu")
        # freeglut draws the entries once the pointer moves over the menu.
        mx, my, width, height = menu
        for dy in (3, 6):
            self.display.xdotool("mousemove", str(mx + width // 2), str(my + dy))
        wait_until(lambda: self.display.grab(mx, my, width, height)
                   .count(lambda p: p[0] < 40) > 0, 10, "the menu's entries to be drawn")
        return menu

    def _shown_menu(self):
        """The geometry of the popup menu's window while it is on screen, else None:
        freeglut's is titled "freeglut menu"; a Win32 popup under Wine has no name."""
        for ident, title, x, y, width, height in self.display.top_windows():
            if self.platform == "win32":
                candidate = title == "" and width > 40 and height > 40 and ident != self.window
            else:
                candidate = title == "freeglut menu"
            if candidate and self.display.viewable(ident):
                return (x, y, width, height)
        return None

    @staticmethod
    def entry_centre(menu, index):
        mx, my, width, height = menu
        border = (height % MENU_ENTRIES) // 2
        entry = (height - 2 * border) // MENU_ENTRIES
        return mx + width // 2, my + border + entry * index + entry // 2

    def choose(self, index):
        """Picks a menu entry with the pointer, as a user does."""
        menu = self.open_menu()
        x, y = self.entry_centre(menu, index)
        self.display.xdotool("mousemove", str(x), str(y))
        self.display.xdotool("click", "1")
        if index != MENU_ENTRIES - 1:
            wait_until(lambda: self._shown_menu() is None, 10, "the menu to close")

    def press_drag_release(self, index):
        """Picks an entry the other way GLUT's menus take: the right button
        pressed in the window, held while the pointer moves to the entry, and
        released over it."""
        _, _, width, height = self.geometry()
        self.pointer_to(min(200, width // 2), min(150, height // 2))
        self.display.xdotool("mousedown", "3")
        try:
            menu = wait_until(self._shown_menu, 10, "the popup menu")
            x, y = self.entry_centre(menu, index)
            for step in (0.5, 1.0):  # in two moves, as a hand does
                left, top, _, _ = self.geometry()
                px, py = left + min(200, width // 2), top + min(150, height // 2)
                self.display.xdotool("mousemove", str(round(px + (x - px) * step)), str(round(py + (y - py) * step)))
                time.sleep(0.1)
        finally:
            self.display.xdotool("mouseup", "3")
        if index != MENU_ENTRIES - 1:
            wait_until(lambda: self._shown_menu() is None, 10, "the menu to close")

    def resident_kib(self):
        """The process's resident memory, from /proc."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmRSS")


class Image:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def pixels(self):
        data = self.data
        for i in range(0, len(data), 3):
            yield data[i], data[i + 1], data[i + 2]

    def count(self, predicate):
        return sum(1 for p in self.pixels() if predicate(p))

    def region(self, predicate):
        """Bounding box (left, top, right, bottom) and count of the pixels that match."""
        left, top, right, bottom, count = self.width, self.height, -1, -1, 0
        width, data = self.width, self.data
        for i in range(0, len(data), 3):
            if predicate((data[i], data[i + 1], data[i + 2])):
                x, y = (i // 3) % width, (i // 3) // width
                left, right = min(left, x), max(right, x)
                top, bottom = min(top, y), max(bottom, y)
                count += 1
        return (left, top, right, bottom), count


# Colours a user tells apart. Lit faces of the cube can saturate to white and
# the teapot's highlight to pale yellow, so a class names a hue, not a value.
@dataclass(frozen=True)
class Colour:
    name: str
    rgb: tuple
    tolerance: int  # per channel

    def matches(self, rgb):
        return all(abs(a - b) <= self.tolerance for a, b in zip(rgb, self.rgb))

    def __str__(self):
        return f"{self.name} {self.rgb} +-{self.tolerance}"


@dataclass(frozen=True)
class Hue:
    name: str
    test: object

    def matches(self, rgb):
        return self.test(*rgb)

    def __str__(self):
        return self.name


BLACK = Colour("black background", (0, 0, 0), 3)
# Gold: green about 0.8 of red, blue well below (ambient 0.247/0.200/0.075, diffuse 0.752/0.606/0.226).
GOLD = Hue("gold", lambda r, g, b: r >= 30 and 0.62 * r <= g <= 0.97 * r and b <= 0.75 * g)
# Grey metal: the three channels equal.
GREY_METAL = Hue("grey metal", lambda r, g, b: r >= 30 and max(r, g, b) - min(r, g, b) <= 10)
# Copper: green under 0.6 of red, blue lower still (0.230/0.088/0.028, 0.551/0.212/0.066).
COPPER = Hue("copper", lambda r, g, b: r >= 30 and g <= 0.6 * r and b <= 0.6 * g + 6)


def probe(image, x, y, expected, where=""):
    """Checks one pixel against a colour or a hue; says what it saw if not."""
    observed = image.pixel(x, y)
    if expected.matches(observed):
        return True
    print(f"Probe {where} at ({x}, {y})\n  Expected: {expected}\n  Observed: {observed}")
    return False


def project(point, eye, width, height, fovy=45.0, near=1.0):
    """Window pixel (x from the left, y from the top) of a world point, for
    gluLookAt(eye, origin, +y up) and gluPerspective(fovy, width / height)."""
    fx, fy, fz = (-e for e in eye)
    length = math.sqrt(fx * fx + fy * fy + fz * fz)
    f = (fx / length, fy / length, fz / length)
    s = (f[1] * 0 - f[2] * 1, f[2] * 0 - f[0] * 0, f[0] * 1 - f[1] * 0)  # f x up
    s_len = math.sqrt(sum(c * c for c in s))
    s = tuple(c / s_len for c in s)
    u = (s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0])
    d = tuple(p - e for p, e in zip(point, eye))
    cx, cy, depth = (sum(a * b for a, b in zip(d, s)), sum(a * b for a, b in zip(d, u)),
                     sum(a * b for a, b in zip(d, f)))
    if depth < near:
        raise ValueError("point behind the near plane")
    scale = 1.0 / math.tan(math.radians(fovy) / 2)
    aspect = width / height
    ndc_x, ndc_y = scale * cx / (aspect * depth), scale * cy / depth
    return (ndc_x + 1) / 2 * width, (1 - ndc_y) / 2 * height


def screenshot(binary, out, seconds):
    """Runs orbitka on a private display for a while and saves its window as a PNG."""
    with VirtualDisplay() as display, Orbitka(display, binary) as program:
        program.wait_for_window()
        deadline = time.monotonic() + seconds
        wait_until(lambda: time.monotonic() >= deadline or not program.alive(), seconds + 5,
                   "the run to finish")
        if not program.alive():
            raise RuntimeError(f"orbitka ended early: {program.stderr().strip()}")
        display.save_png(out, *program.geometry())
    return out


def write_png(path, image):
    """Saves an Image as an 8-bit RGB PNG."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    stride = image.width * 3
    rows = b"".join(b"\0" + image.data[y * stride:(y + 1) * stride] for y in range(image.height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def read_ppm(path):
    """A picture that frame_capture saved (binary PPM, 8 bits a channel)."""
    with open(path, "rb") as ppm:
        if ppm.readline().strip() != b"P6":
            raise ValueError(f"{path}: not a binary PPM")
        width, height = map(int, ppm.readline().split())
        ppm.readline()  # the largest value: 255
        return Image(width, height, ppm.read())


def icon(binary, library, out, frame=20, size=256):
    """A square of the program's own picture around the gold teapot, from an
    exact frame of a window large enough for the teapot to fill most of it."""
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-icon-"))
    try:
        capture(binary, library, folder, 1, frame, "", frames=str(frame), size="1920x1080")
        image = read_ppm(os.path.join(folder, f"frame-{frame:05d}.ppm"))
    finally:
        children.remove(folder)
    (left, top, right, bottom), count = image.region(GOLD.matches)
    if count == 0:
        raise RuntimeError("no teapot in the picture")
    x = min(max((left + right) // 2 - size // 2, 0), image.width - size)
    y = min(max((top + bottom) // 2 - size // 2, 0), image.height - size)
    stride = image.width * 3
    data = b"".join(image.data[(y + row) * stride + x * 3:(y + row) * stride + (x + size) * 3] for row in range(size))
    write_png(out, Image(size, size, data))
    return out


def with_display(argv, timeout):
    """Runs a command on a private display; its status, or 124 (as timeout(1)
    says) when it is still running after timeout seconds."""
    with VirtualDisplay() as display:
        process = children.popen(argv, env=display.env(), stdin=subprocess.DEVNULL)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            print(f"xsession: {argv[0]} still running after {timeout:g} s; ended it", file=sys.stderr)
            return 124
        finally:
            children.stop(process)


def capture(binary, library, folder, every, last, choices, timeout=600, frames="", size=""):
    """Runs orbitka on a private display with the frame_capture library
    preloaded: the pictures of exact frames go to folder as PPM files."""
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.startswith("frame-") and old.endswith(".ppm"):
            os.unlink(os.path.join(folder, old))
    env = {"LD_PRELOAD": children.preload_path(library), "ORBITKA_CAPTURE_DIR": folder,
           "ORBITKA_CAPTURE_EVERY": str(every), "ORBITKA_CAPTURE_LAST": str(last),
           "ORBITKA_CAPTURE_CHOICES": choices, "ORBITKA_CAPTURE_FRAMES": frames, "ORBITKA_CAPTURE_SIZE": size}
    with VirtualDisplay() as display, Orbitka(display, binary, env=env) as program:
        status = program.wait_for_exit(timeout)
        if status != 0:
            raise RuntimeError(f"orbitka ended with status {status}: {program.stderr().strip()}")
    pictures = sorted(name for name in os.listdir(folder) if name.endswith(".ppm"))
    expected = len(frames.split(",")) if frames else (last + every - 1) // every
    if len(pictures) != expected:
        raise RuntimeError(f"{len(pictures)} pictures in {folder}, expected {expected}")
    return folder


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    shot = commands.add_parser("screenshot", help="save a PNG of the window after a few seconds")
    shot.add_argument("--binary", required=True)
    shot.add_argument("--out", required=True)
    shot.add_argument("--seconds", type=float, default=3.0)
    make_icon = commands.add_parser("icon", help="save a 256 x 256 PNG of the teapot, for the desktop icons")
    make_icon.add_argument("--binary", required=True)
    make_icon.add_argument("--library", required=True, help="the frame_capture library")
    make_icon.add_argument("--frame", type=int, default=20)
    make_icon.add_argument("--out", required=True)
    record = commands.add_parser("capture", help="save the pictures of exact frames, for the animation")
    record.add_argument("--binary", required=True)
    record.add_argument("--library", required=True, help="the frame_capture library")
    record.add_argument("--out-dir", required=True)
    record.add_argument("--every", type=int, default=1)
    record.add_argument("--last", type=int, required=True)
    record.add_argument("--choices", default="", help='menu choices after given frames, as in "240:2"')
    record.add_argument("--frames", default="", help='keep just these frames, as in "1,300,1000"')
    on_display = commands.add_parser("with-display", help="run a command on a private display")
    on_display.add_argument("--timeout", type=float, default=900,
                            help="seconds after which the command is ended (default 900)")
    on_display.add_argument("argv", nargs=argparse.REMAINDER, help="-- COMMAND [ARG...]")
    args = parser.parse_args()
    children.guard_signals()
    missing = missing_tools()
    if missing:
        sys.exit(f"xsession: missing {', '.join(missing)}")
    if args.command == "with-display":
        argv = args.argv[1:] if args.argv[:1] == ["--"] else args.argv
        sys.exit(with_display(argv, args.timeout))
    if args.command == "capture":
        print(capture(args.binary, args.library, os.path.abspath(args.out_dir), args.every, args.last, args.choices,
                      frames=args.frames))
        return
    if args.command == "icon":
        print(os.path.abspath(icon(args.binary, args.library, args.out, args.frame)))
    else:
        print(os.path.abspath(screenshot(args.binary, args.out, args.seconds)))


if __name__ == "__main__":
    main()
