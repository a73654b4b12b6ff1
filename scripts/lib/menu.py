"""The control menu's entries for the harness, as tools/menu_labels.py reads
them off the program's table (app/menu_entries.h): counts, values and labels
follow from there, so a new entry needs no change here.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))

from menu_labels import camera_entries, entries, exit_value, labels, value_of  # noqa: E402

ENTRIES = entries()
EXIT = exit_value()
CAMERA_ENTRIES = camera_entries()

__all__ = ["ENTRIES", "EXIT", "CAMERA_ENTRIES", "camera_entries", "entries", "exit_value", "labels", "value_of"]
