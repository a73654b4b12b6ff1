"""The binary built with AddressSanitizer and UndefinedBehaviorSanitizer, in
one short session of every kind of input on a private X display.

    sanitized_check.py --binary BUILD/orbitka --suppressions DIR [Class.test_name ...]
"""

import argparse
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), HERE]

import children  # noqa: E402
from menu import CAMERA_ENTRIES  # noqa: E402
import window_checks  # noqa: E402
from window_checks import HEIGHT, WIDTH, OrbitkaCase  # noqa: E402


def sanitizer_env(suppressions):
    """The sanitizers' options for the sanitized binary. Values are quoted, so
    a suppressions path with spaces or colons stays one value."""
    env = {"ASAN_OPTIONS": "halt_on_error=1:detect_leaks=1:verify_asan_link_order=0",
           "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
           "LSAN_OPTIONS": f"suppressions='{os.path.join(suppressions, 'lsan.supp')}'"}
    # Mesa unloads its driver before the leak check, and the driver's own
    # blocks then lose the module name that the suppressions go by:
    # preloading keeps it loaded to the end.
    drivers = sorted(glob.glob("/usr/lib/*/dri/swrast_dri.so") + glob.glob("/usr/lib*/dri/swrast_dri.so"))
    if drivers:
        env["LD_PRELOAD"] = children.preload_path(drivers[0])
    return env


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
