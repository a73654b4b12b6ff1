"""An Xwayland display of our own: weston with its Xwayland, nested in a
private Xvfb through weston's X11 backend, for the checks that X clients
see the same under a Wayland compositor.

Weston's headless backend has no seat, and without one Xwayland 22
crashes on XTEST's pointer motion (a segmentation fault) and delivers
XTEST's keys to no window (a click does open the menu), so weston runs on
a private Xvfb that gives it a keyboard and a pointer.
Weston 10 takes Xwayland's display number from :0 upwards and has no
option to choose it: it runs in a mount namespace of its own, with a
private /tmp in which the lock files of :0 to :FIRST-1 are taken, so that
its Xwayland takes FIRST or the next number whose socket no other server
holds. The sockets' abstract names are shared, so every X client reaches
it from outside the namespace by its number. FIRST is above the numbers
that Xvfb -displayfd hands out first and those that checks take for a
display that is not there (unused_display_number).

Pictures come from the windows themselves: Xwayland's root window shows
nothing (each X window is a surface of its own).
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import children
from pictures import Image
from xdisplay import VirtualDisplay

TOOLS = ("weston", "Xwayland", "unshare")
FIRST = 300

# Run by sh in the new mount namespace: $1 is FIRST, the rest weston's command.
_PRIVATE_TMP = r"""
set -e
[ -z "${XAUTHORITY:-}" ] || { exec 3<"$XAUTHORITY"; export XAUTHORITY=/dev/fd/3; }
mount -t tmpfs -o mode=1777 orbitka-xwayland /tmp
mkdir -m 1777 /tmp/.X11-unix
mkdir -m 700 /tmp/runtime
n=0
while [ "$n" -lt "$1" ]; do : >"/tmp/.X$n-lock"; n=$((n + 1)); done
shift
XDG_RUNTIME_DIR=/tmp/runtime exec "$@"
"""


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class XwaylandDisplay(VirtualDisplay):
    """Weston's Xwayland, as a VirtualDisplay: name, env(), run() and the
    window queries work on it; grab() reads the windows."""

    def __init__(self, width=1600, height=1000, timeout=30):
        super().__init__(width, height, timeout)
        self.host = VirtualDisplay(width, height, timeout)
        self.log = None

    def __enter__(self):
        self.log = tempfile.TemporaryFile()
        try:
            self.host.__enter__()
            unshare = ["unshare", "--mount", "--propagation", "private"]
            if os.geteuid() != 0:
                unshare.append("--map-root-user")
            weston = ["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--no-config",
                      "--idle-time=0", f"--width={self.size[0]}", f"--height={self.size[1]}",
                      "--socket=orbitka-wayland"]
            self.process = children.popen([*unshare, "sh", "-c", _PRIVATE_TMP, "sh", str(FIRST), *weston],
                                          death_signal=signal.SIGTERM, env=self.host.env(),
                                          stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
            self.name = f":{self._listening()}"
            self._wait_for_server()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _listening(self):
        """Xwayland's display number, once weston has said it."""
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            found = re.search(rb"xserver listening on display :(\d+)", self.weston_log())
            if found:
                return int(found.group(1))
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        tail = self.weston_log().decode(errors="replace").strip().splitlines()[-10:]
        raise RuntimeError("weston did not start Xwayland: " + " / ".join(tail))

    def _wait_for_server(self):
        # Weston starts Xwayland when the first client comes.
        deadline = time.monotonic() + self.timeout
        while self.run("xwininfo", "-root", check=False).returncode != 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("Xwayland did not answer")
            time.sleep(0.1)

    def env(self, **extra):
        # Xwayland, started by weston, lets every local client in.
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("XAUTHORITY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def weston_log(self):
        self.log.seek(0)
        return self.log.read()

    def __exit__(self, *exc):
        if self.process is not None:
            children.stop(self.process, grace=10)
            self.process = None
        self.host.__exit__(None, None, None)
        if self.log is not None:
            self.log.close()
            self.log = None
        return False

    def _window_over(self, x, y, width, height):
        """The topmost top-level window that holds the whole rectangle, or None."""
        for ident, _, wx, wy, ww, wh in self.top_windows():
            if wx <= x and wy <= y and x + width <= wx + ww and y + height <= wy + wh and self.viewable(ident):
                return ident, wx, wy
        return None

    def _import(self, over, x, y, width, height, *output):
        ident, wx, wy = over
        return children.run(["import", "-display", self.name, "-window", str(ident),
                             "-crop", f"{width}x{height}+{x - wx}+{y - wy}", *output],
                            env=self.env(), timeout=20, check=True, stdin=subprocess.DEVNULL, capture_output=True)

    def grab(self, x, y, width, height):
        """What the windows show there; black where none holds it all (where
        the root window would show: a window being placed, say)."""
        over = self._window_over(x, y, width, height)
        if over is None:
            return Image(width, height, bytes(width * height * 3))
        raw = self._import(over, x, y, width, height, "-depth", "8", "rgb:-").stdout
        if len(raw) != width * height * 3:
            raise RuntimeError(f"import returned {len(raw)} bytes for {width}x{height}")
        return Image(width, height, raw)

    def save_png(self, path, x, y, width, height):
        over = self._window_over(x, y, width, height)
        if over is None:
            raise RuntimeError(f"no window holds {width}x{height}+{x}+{y}")
        self._import(over, x, y, width, height, "+repage", path)
