#!/usr/bin/env python3
"""What Orbitka shows, as app/description.h keeps it once, for the documents and the check.

    description.py line              the description on one line
    description.py text [WIDTH]      wrapped to WIDTH columns (76)
    description.py summary           the one line that sums it up
    description.py cube-path         the cube's path, one word ("triangle")
    description.py --check FILE...   exits 1 where a FILE lacks the description
    description.py --check-summary FILE...
                                     exits 1 where a FILE lacks the summary

The files checked are those written by hand (README.md, debian/control;
the desktop entry and the page for the summary): each must hold the
description's words in the same order, however its lines are wrapped or
indented; the last full stop may give way to more of the sentence. The
summary may start with a small letter, and must be there as many times as
a file is said to hold it (FILE:N, once by default).
"""

import os
import re
import sys
import textwrap

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "app", "description.h")


def constant(name, header=HEADER):
    """A string constant of the header, on one line."""
    with open(header, encoding="utf-8") as stream:
        text = stream.read()
    start = text.find(f"{name} =")
    end = text.find(";", start)
    if start < 0 or end < 0:
        raise ValueError(f"{header}: no {name}")
    pieces = re.findall(r'"((?:[^"\\]|\\.)*)"', text[start:end])
    if not pieces:
        raise ValueError(f"{header}: {name} has no text")
    return " ".join("".join(pieces).replace("\\n", " ").split())


def description(header=HEADER):
    """The description as one line."""
    return constant("programDescription", header)


def summary(header=HEADER):
    """The one line that sums the description up."""
    return constant("programSummary", header)


def cube_path(header=HEADER):
    match = re.search(r"\bcube runs an? (\w+)", description(header))
    if not match:
        raise ValueError(f"{header}: the description says no path of the cube (\"cube runs a ...\")")
    return match.group(1)


def words(text):
    return " ".join(text.split())


def check(paths):
    wanted = description().rstrip(".")
    failed = False
    for path in paths:
        with open(path, encoding="utf-8") as stream:
            if wanted not in words(stream.read()):
                print(f"{path}: does not hold the description of app/description.h:\n  {wanted}")
                failed = True
    return 1 if failed else 0


def check_summary(paths):
    """Each FILE[:N] holds the summary N times (1 by default), its first letter either way."""
    wanted = summary()
    pattern = re.compile(f"[{wanted[0].upper()}{wanted[0].lower()}]{re.escape(wanted[1:])}")
    failed = False
    for argument in paths:
        path, _, times = argument.rpartition(":") if re.search(r":\d+$", argument) else (argument, "", "1")
        with open(path, encoding="utf-8") as stream:
            found = len(pattern.findall(words(stream.read())))
        if found != int(times):
            print(f"{path}: holds the summary of app/description.h {found} times, not {times}:\n  {wanted}")
            failed = True
    return 1 if failed else 0


def main(argv):
    if argv[:1] == ["line"] and len(argv) == 1:
        print(description())
    elif argv[:1] == ["text"] and len(argv) <= 2:
        print(textwrap.fill(description(), int(argv[1]) if len(argv) == 2 else 76))
    elif argv == ["summary"]:
        print(summary())
    elif argv == ["cube-path"]:
        print(cube_path())
    elif argv[:1] == ["--check"] and len(argv) > 1:
        return check(argv[1:])
    elif argv[:1] == ["--check-summary"] and len(argv) > 1:
        return check_summary(argv[1:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
