"""What every check script shares: a test case that enters contexts for the
rest of a check, and the one way the scripts end (status 77, a skip for
ctest, where every check skipped or a tool they need is missing).
"""

import sys
import unittest


class EnteringCase(unittest.TestCase):
    def enter(self, manager):
        """Enters a context for the rest of the check, and leaves it whatever happens."""
        value = manager.__enter__()
        self.addCleanup(manager.__exit__, None, None, None)
        return value


def run_checks(names, missing=()):
    """Runs the named checks and exits: 0 passed, 1 failed, 77 all skipped or
    a tool they need missing."""
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    result = unittest.main(argv=[sys.argv[0], "-v", *names], exit=False).result
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() else 1)
