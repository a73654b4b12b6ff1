"""orbitka.exe under Wine on a VirtualDisplay, driven as the native program
is, where a Win32 window differs: its popup menu is an unnamed top-level
window, and resizing, minimising and closing go through window_control.exe,
the way Windows' own window manager asks.
"""

import subprocess

import children
from program import WINDOW_TITLE, Orbitka


NO_SUCH_WINDOW = 1  # window_control's status when no window has the title


class WindowControlFailed(RuntimeError):
    """window_control.exe ended with a failure; status is its exit status."""

    def __init__(self, message, status):
        super().__init__(message)
        self.status = status


class WineOrbitka(Orbitka):
    release_after = 0.0  # Windows' menus choose on any release over an entry

    def __init__(self, display, binary, window_control, **options):
        super().__init__(display, binary, **options)
        self.window_control = window_control

    def control(self, *action):
        """Runs window_control.exe under Wine: size W H, minimize, restore, state, frame, client, close."""
        command = [*self.wrapper, self.window_control, WINDOW_TITLE, *map(str, action)]
        result = children.run(command, env=self.display.env(**self.extra_env), timeout=30,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if result.returncode != 0:
            # Its own words ("no window titled Orbitka"), not just its status.
            said = result.stderr.strip() or result.stdout.strip() or "nothing"
            raise WindowControlFailed(f"window_control {' '.join(map(str, action))}: status {result.returncode}: {said}",
                                      result.returncode)
        return result.stdout.strip()

    def request_size(self, width, height):
        self.control("size", width, height)

    def is_menu(self, ident, title, width, height):
        return title == "" and width > 40 and height > 40 and ident != self.window
