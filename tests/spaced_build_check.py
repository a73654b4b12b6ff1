"""A build folder's configuration, configured and built again from a source
tree and into a build folder whose paths have a space.

    spaced_build_check.py --source SOURCE_DIR [--target TARGET ...] -- CMAKE_OPTION...

The source tree is reached through a link named "source tree" in a new
folder "orbitka spaced ..."; options whose value starts with SOURCE_DIR
point into the link instead. Exits 1 with the failed step's output.
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts", "lib"))

import children  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description="A build from paths with a space")
    parser.add_argument("--source", required=True)
    parser.add_argument("--target", action="append", default=[])
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    children.guard_signals()
    children.in_background()
    source = os.path.abspath(args.source)
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka spaced "))
    link = os.path.join(folder, "source tree")
    try:
        os.symlink(source, link)
        build = os.path.join(folder, "build folder")
        options = [option.replace(source, link) for option in args.options]
        steps = [["cmake", "-S", link, "-B", build, *options],
                 ["cmake", "--build", build, "-j", "2", *[f"--target={target}" for target in args.target]]]
        for step in steps:
            result = children.run(step, capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=900)
            if result.returncode != 0:
                print(f"failed with status {result.returncode}: {' '.join(step)}\n{result.stdout[-8000:]}{result.stderr}")
                return 1
        print(f"configured and built in {build!r}: {', '.join(args.target) or 'all'}")
        return 0
    finally:
        if os.path.islink(link):
            os.unlink(link)  # the link alone, before the folder goes
        children.remove(folder)


if __name__ == "__main__":
    sys.exit(main())
