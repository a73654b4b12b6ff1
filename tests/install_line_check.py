#!/usr/bin/env python3
"""The README's install line names every package that debian/control builds with.

    install_line_check.py README.md debian/control

A build dependency missing from the README's `apt-get install` line is one
that a reader who follows the README does not have: the build then stops at
configure. debhelper-compat comes with debhelper; version constraints, the
architecture qualifier (:native) and build profiles (<!nocheck>) are not
part of a package's name. Exits 1, naming each package missing.
"""

import re
import sys


def build_depends(control):
    """The source package's Build-Depends, as package names."""
    match = re.search(r"^Build-Depends:(.*?)^(?=\S)", control, re.MULTILINE | re.DOTALL)
    if not match:
        raise ValueError("debian/control has no Build-Depends field")
    names = []
    for alternatives in match.group(1).split(","):
        first = alternatives.split("|")[0].strip()
        if first:
            names.append(re.match(r"[a-z0-9][a-z0-9+.-]*", first).group(0))
    return ["debhelper" if name == "debhelper-compat" else name for name in names]


def install_line(readme):
    """The packages of the README's `apt-get install` line of build packages."""
    for line in readme.splitlines():
        if "apt-get install" in line and "--no-install-recommends" in line:
            return [word for word in line.split("--no-install-recommends", 1)[1].split() if not word.startswith("-")]
    raise ValueError("README.md has no `apt-get install ... --no-install-recommends` line")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    with open(argv[0], encoding="utf-8") as stream:
        named = set(install_line(stream.read()))
    with open(argv[1], encoding="utf-8") as stream:
        wanted = build_depends(stream.read())
    missing = [name for name in wanted if name not in named]
    if missing:
        print(f"{argv[0]}'s install line lacks what {argv[1]} builds with: {' '.join(missing)}")
        return 1
    print(f"{argv[0]}'s install line names all {len(wanted)} build dependencies")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
