#!/usr/bin/env python3
"""The control menu's entries as the program stores them, for the documents and the checks.

    menu_labels.py text              the table as the usage text and the Windows README show it
    menu_labels.py man               the table as manual page entries
    menu_labels.py --check-readme README.md
                                     exits 1 where the README's Controls table names other labels

Read off controlMenuEntries in app/menu_entries.h, the one place the entries
are kept: the C escapes there are Windows-1250 bytes. As a module,
entries() gives the rows in menu order (value, label in full Unicode, camera
mode's name, animating flag, effect); camera_entries() those that choose a
camera mode, exit_value() the value of "Exit", and value_of(mode) the value
of the entry that chooses the mode named so in scene/scene_state.h.
"""

import codecs
import collections
import os
import re
import sys

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "app", "menu_entries.h")
# {value, "label", Mode, animating, "effect"}, as the table's rows are written.
STRING = r'"((?:[^"\\]|\\.)*)"'
ROW = re.compile(r"\{\s*(\d+)\s*,\s*" + STRING + r"\s*,\s*(\w+)\s*,\s*(-?\d+)\s*,\s*" + STRING + r"\s*\}")
ENDS_THE_PROGRAM = "endsTheProgram"  # the mode column of "Exit"

Entry = collections.namedtuple("Entry", "value label mode animating effect")


def decoded(literal):
    """A C string literal's text: its escapes are bytes, the bytes Windows-1250."""
    return codecs.escape_decode(literal.encode("ascii"))[0].decode("cp1250")


def entries(header=HEADER):
    with open(header, encoding="utf-8") as stream:
        text = stream.read()
    start = text.find("controlMenuEntries[")
    end = text.find("};", start)
    if start < 0 or end < 0:
        raise ValueError(f"{header}: no controlMenuEntries table")
    rows = []
    for line in text[start:end].splitlines()[1:]:
        if not line.strip().startswith("{"):
            continue  # a comment or a blank line
        row = ROW.match(line.strip())
        if row is None:
            raise ValueError(f"{header}: a row of controlMenuEntries this reader cannot read: {line.strip()}")
        value, label, mode, animating, effect = row.groups()
        rows.append(Entry(int(value), decoded(label), mode, int(animating), decoded(effect)))
    if not rows:
        raise ValueError(f"{header}: controlMenuEntries has no rows")
    if [entry.value for entry in rows] != list(range(len(rows))):
        raise ValueError(f"{header}: the values are {[entry.value for entry in rows]}, not 0 to {len(rows) - 1} in menu order")
    return rows


def labels(header=HEADER):
    return [entry.label for entry in entries(header)]


def camera_entries(header=HEADER):
    return [entry for entry in entries(header) if entry.mode != ENDS_THE_PROGRAM]


def exit_value(header=HEADER):
    (value,) = [entry.value for entry in entries(header) if entry.mode == ENDS_THE_PROGRAM]
    return value


def value_of(mode, header=HEADER):
    """The value of the entry that chooses the camera mode of this name."""
    for entry in entries(header):
        if entry.mode == mode:
            return entry.value
    raise KeyError(f"{header}: no entry chooses the camera mode {mode}")


def text_table(rows):
    """Two spaces in, the effects in one column two spaces past the longest label."""
    column = max(len(entry.label) for entry in rows) + 2
    return "\n".join(f"  {entry.label:<{column}}{entry.effect}" for entry in rows)


def man_table(rows):
    return "\n".join(f".TP\n.B {entry.label}\n{entry.effect[0].upper()}{entry.effect[1:]}." for entry in rows)


def readme_labels(path):
    """The first column of the table in the README's Controls section."""
    with open(path, encoding="utf-8") as stream:
        text = stream.read()
    section = re.search(r"^## Controls\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if section is None:
        raise ValueError(f"{path}: no Controls section")
    cells = [line.split("|")[1].strip() for line in section.group(1).splitlines() if line.startswith("|")]
    return cells[2:]  # past the heading and its rule


def main():
    if sys.argv[1:2] == ["--check-readme"] and len(sys.argv) == 3:
        listed, stored = readme_labels(sys.argv[2]), labels()
        if listed != stored:
            print(f"{sys.argv[2]}: the Controls table lists {listed}, the program's menu {stored}")
            return 1
        return 0
    if sys.argv[1:] == ["text"]:
        print(text_table(entries()))
        return 0
    if sys.argv[1:] == ["man"]:
        print(man_table(entries()))
        return 0
    print("usage: menu_labels.py text|man|--check-readme README.md", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
