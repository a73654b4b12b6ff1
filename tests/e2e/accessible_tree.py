"""What a screen reader sees over AT-SPI, for the checks: run in a process
of its own, whose environment names the session bus (AT-SPI holds to the
first bus it finds), by a Python that has python3-gi and gir1.2-atspi-2.0.

    accessible_tree.py enable    switches the desktop's accessibility on
                                 (org.a11y.Status.IsEnabled), once the
                                 accessibility bus is on the session bus
    accessible_tree.py NAME      the applications' names, and the accessibles
                                 of those named NAME three levels down, as
                                 JSON on standard output
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

STATES = ("focusable", "focused", "active", "showing")


def enable(seconds=10):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    deadline = time.monotonic() + seconds
    while True:
        try:
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
            return
        except GLib.Error:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


def described(accessible, depth):
    states = accessible.get_state_set()
    return {
        "role": accessible.get_role_name(),
        "name": accessible.get_name(),
        "description": accessible.get_description(),
        "states": [name for name in STATES if states.contains(getattr(Atspi.StateType, name.upper()))],
        "children": [described(accessible.get_child_at_index(i), depth - 1)
                     for i in range(accessible.get_child_count())] if depth > 0 else [],
    }


def tree(name):
    desktop = Atspi.get_desktop(0)
    applications = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    applications = [application for application in applications if application is not None]
    return {"applications": [application.get_name() for application in applications],
            "found": [described(application, 3) for application in applications if application.get_name() == name]}


def main():
    if sys.argv[1] == "enable":
        enable()
    else:
        json.dump(tree(sys.argv[1]), sys.stdout)


if __name__ == "__main__":
    main()
