"""Bounded waits for a condition: every wait of the harness goes through here."""

import time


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
