"""A D-Bus session bus of the harness's own, for the programs a check runs.

GTK, the browsers and AT-SPI look for a session bus; with none in the
environment, GLib autolaunches one (dbus-launch), and that bus, the
accessibility bus launcher it activates and its own bus outlive the check.
start() runs a dbus-daemon that listens in a folder of the check's and ends
with the harness (children.popen), and names it in DBUS_SESSION_BUS_ADDRESS
for every process started from then on; a program that asks for AT-SPI gets
a real bus, which ends with the check too.
"""

import os
import select
import shutil
import signal
import subprocess
import time

import children


def start(folder, timeout=10):
    """Starts the bus, listening in folder (a path without spaces), and
    exports its address; returns it, or None where dbus-daemon is missing
    (then no bus can be autolaunched either)."""
    if shutil.which("dbus-daemon") is None:
        return None
    daemon = children.popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                             f"--address=unix:dir={folder}"], death_signal=signal.SIGTERM, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = b""
    deadline = time.monotonic() + timeout
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or daemon.poll() is not None:
            children.stop(daemon)
            raise RuntimeError(f"dbus-daemon did not start (status {daemon.poll()})")
        if select.select([daemon.stdout], [], [], left)[0]:
            chunk = os.read(daemon.stdout.fileno(), 512)
            if not chunk:
                children.stop(daemon)
                raise RuntimeError("dbus-daemon closed its output before naming its address")
            line += chunk
    daemon.stdout.close()
    address = line.decode().strip()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    return address
