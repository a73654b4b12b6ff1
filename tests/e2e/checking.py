"""What every check script shares: a test case that enters contexts for the
rest of a check and compares pictures, and the one way the scripts end
(status 77, a skip for ctest, where every check skipped or a tool they need
is missing).
"""

import os
import re
import sys
import tempfile
import unittest

from pictures import difference, write_png

_PICTURES = {"folder": None}


def keep_pictures_in(folder):
    """Where the pictures of a failed comparison are saved (a new temporary
    folder where None)."""
    _PICTURES["folder"] = folder


class EnteringCase(unittest.TestCase):
    def enter(self, manager):
        """Enters a context for the rest of the check, and leaves it whatever happens."""
        value = manager.__enter__()
        self.addCleanup(manager.__exit__, None, None, None)
        return value

    # A failed comparison of pictures says how they differ and where both
    # are saved, never their bytes.
    def assertSamePicture(self, first, second, what="the pictures differ"):
        if first.data != second.data:
            self.fail(self._compared(what, first, second))

    def assertPictureChanged(self, first, second, what="the picture stood still"):
        if first.data == second.data:
            self.fail(self._compared(what, first, second))

    def _compared(self, what, first, second):
        folder = _PICTURES["folder"] or tempfile.mkdtemp(prefix="orbitka-pictures-")
        os.makedirs(folder, exist_ok=True)
        stem = re.sub(r"[^A-Za-z0-9_.-]+", "-", f"{self.id().split('.', 1)[-1]}-{what}")[:120]
        paths = [os.path.join(folder, f"{stem}-{which}.png") for which in ("first", "second")]
        for path, image in zip(paths, (first, second)):
            write_png(path, image)
        return f"{what}: {difference(first, second)}; saved as {paths[0]} and {paths[1]}"


def run_checks(names, missing=()):
    """Runs the named checks and exits: 0 passed, 1 failed, 77 all skipped or
    a tool they need missing. A check that ends the script before unittest
    has finished (sys.exit from a class's setup, say: unittest reports it
    only from a test itself) fails, whatever the status it asked for, and so
    does a run of no check at all."""
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    try:
        result = unittest.main(argv=[sys.argv[0], "-v", *names], exit=False).result
    except SystemExit as early:
        print(f"FAIL: the checks ended before unittest finished, with SystemExit({early.code!r})")
        sys.exit(1)
    if not result.testsRun:
        print(f"FAIL: no check ran of {names}")
        sys.exit(1)
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() else 1)
