"""What every check script shares: a test case that enters contexts for the
rest of a check and compares pictures, a scratch folder and a session bus
of its own for each run, and the one way the scripts end (status 77, a skip
for ctest, where every check skipped or a tool they need is missing).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import children
import session_bus
from pictures import alike, difference, write_png

_PICTURES = {"folder": None}
_SHARED_TEMP = tempfile.gettempdir()  # pictures of a failure outlive the run's own scratch folder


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

    def assertAlike(self, reference, other, what):
        """Pictures of one scene by two GL implementations, alike as pictures.alike measures."""
        same, words = alike(reference, other)
        if not same:
            self.fail(self._compared(f"{what}: {words}", reference, other))

    def _compared(self, what, first, second):
        folder = _PICTURES["folder"] or tempfile.mkdtemp(prefix="orbitka-pictures-", dir=_SHARED_TEMP)
        os.makedirs(folder, exist_ok=True)
        stem = re.sub(r"[^A-Za-z0-9_.-]+", "-", f"{self.id().split('.', 1)[-1]}-{what}")[:120]
        paths = [os.path.join(folder, f"{stem}-{which}.png") for which in ("first", "second")]
        for path, image in zip(paths, (first, second)):
            write_png(path, image)
        return f"{what}: {difference(first, second)}; saved as {paths[0]} and {paths[1]}"


class LeavingNothingCase(unittest.TestCase):
    """For checks that run a check script as ctest or a terminal does, and
    prove that it leaves nothing behind: no process below this one (which
    reaps its descendants' orphans, see children.guard_signals), in any
    group or session, and nothing in the TMPDIR it was given."""

    def run_watched(self, command, signal_when=None, sig=None, timeout=240):
        """Runs command in a session of its own with a fresh TMPDIR and no
        session bus; with sig, sends it once signal_when(command lines below
        it) holds. Returns (status, output, every command line seen below it,
        the folder)."""
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-watched-", dir=_SHARED_TEMP))
        self.addCleanup(children.remove, folder)
        env = {key: value for key, value in os.environ.items()
               if key not in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")}
        env["TMPDIR"] = folder
        self.before = set(children.descendants(os.getpid()))
        with tempfile.TemporaryFile(dir=_SHARED_TEMP) as out:
            process = children.popen(command, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
            self.addCleanup(children.stop, process)
            seen, deadline = {}, time.monotonic() + timeout
            while process.poll() is None and time.monotonic() < deadline:
                for pid in children.descendants(process.pid):
                    seen.setdefault(pid, children.command_line(pid) or "")
                if sig is not None and signal_when(seen.values()):
                    process.send_signal(sig)
                    sig = None
                time.sleep(0.05)
            if process.poll() is None:
                self.fail(f"{command[1:3]} still running after {timeout} s")
            out.seek(0)
            output = out.read().decode(errors="replace")
        if sig is not None:
            self.fail(f"the moment to signal never came; below it were: {sorted(set(seen.values()))}\n{output}")
        return process.returncode, output, list(seen.values()), folder

    def assertLeftNothing(self, folder, what):
        def left():
            found = {}
            for pid, start in children.descendants(os.getpid()).items():
                stat = children.proc_stat(pid)
                if pid not in self.before and stat is not None and stat[1] == start and stat[2] != "Z":
                    found[pid] = children.command_line(pid) or "?"
            return found
        deadline = time.monotonic() + 10
        while left() and time.monotonic() < deadline:
            time.sleep(0.1)
        running = left()
        if running:
            self.fail(f"{len(running)} processes left running after {what}: "
                      + "; ".join(f"{pid} {line[:120]}" for pid, line in sorted(running.items())))
        self.assertEqual(sorted(os.listdir(folder)), [], f"left in its TMPDIR after {what}")

    def assertHadItsOwnBus(self, seen, folder):
        """The run's programs had a session bus of the run's own, in its folder."""
        if shutil.which("dbus-daemon") is None:
            return
        own = [line for line in seen if "dbus-daemon --session" in line and f"unix:dir={folder}/" in line]
        self.assertTrue(own, f"no session bus of its own below it: {sorted(set(seen))}")


SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def own_scratch_and_bus():
    """A folder for the run's scratch files (TMPDIR for it and all it
    starts: browsers' shared memory, valgrind's pipes, Wine's prefixes,
    pictures; and XDG_RUNTIME_DIR, where the accessibility bus puts its
    socket), and a session bus listening in it; both go when the run ends,
    also on a signal."""
    base = tempfile.gettempdir()
    if " " in base or len(base) > 40:  # a socket's path has room for 107 bytes
        base = "/tmp"
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-check-", dir=base))
    os.environ["TMPDIR"] = os.environ["XDG_RUNTIME_DIR"] = folder
    tempfile.tempdir = folder
    session_bus.start(folder)
    return folder


def run_checks(names, missing=()):
    """Runs the named checks and exits: 0 passed, 1 failed, 77 all skipped or
    a tool they need missing. A check that ends the script before unittest
    has finished (sys.exit from a class's setup, say: unittest reports it
    only from a test itself) fails, whatever the status it asked for, and so
    does a run of no check at all."""
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    own_scratch_and_bus()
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
