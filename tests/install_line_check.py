#!/usr/bin/env python3
"""The README's install line names every package that debian/control builds with.

    install_line_check.py ROOT

A build dependency missing from ROOT/README.md's `apt-get install` line is
one that a reader who follows the README does not have: the build then
stops at configure. The Build-Depends are read as the clean-chroot check
reads them (chroot_check.build_depends); debhelper-compat comes with
debhelper. Exits 1, naming each package missing.
"""

import os
import sys

from chroot_check import build_depends


def install_line(readme):
    """The packages of the README's `apt-get install` line of build packages."""
    for line in readme.splitlines():
        if "apt-get install" in line and "--no-install-recommends" in line:
            return [word for word in line.split("--no-install-recommends", 1)[1].split() if not word.startswith("-")]
    raise ValueError("README.md has no `apt-get install ... --no-install-recommends` line")


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip())
        return 2
    root = argv[0]
    with open(os.path.join(root, "README.md"), encoding="utf-8") as stream:
        named = set(install_line(stream.read()))
    wanted = ["debhelper" if name == "debhelper-compat" else name for name in build_depends(root)]
    missing = [name for name in wanted if name not in named]
    if missing:
        print(f"README.md's install line lacks what debian/control builds with: {' '.join(missing)}")
        return 1
    print(f"README.md's install line names all {len(wanted)} build dependencies")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
