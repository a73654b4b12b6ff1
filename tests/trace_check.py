"""The scene's calls from another platform's build against the native
trace_scene, bit for bit: every block of frames has the same number of calls
and the same hash of every name and argument. Each trace must end with its
total line, for the frames asked for, with frames drawn in every camera mode
of the menu's table: two builds that stop at the same place do not agree.

    trace_check.py --native trace_scene --name NAME [--wine-prefix PREFIX] [--frames N] -- COMMAND...
    trace_check.py --solids --native solids_trace --name NAME [--wine-prefix PREFIX] -- COMMAND...

COMMAND runs the other build's trace (orbitka_trace.exe, or node with
orbitka_trace.js); with --wine-prefix it runs under Wine in a copy of PREFIX.
With --solids the traces are of GLUT's solids (tests/solids_trace.cpp), one
line a solid, ending with their total line.
"""

import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "scripts", "lib"), os.path.join(HERE, "..", "windows", "tests")]

import children  # noqa: E402
import wine  # noqa: E402
from menu import CAMERA_ENTRIES  # noqa: E402

TOTAL = re.compile(r"total frames (\d+) calls (\d+); frames by mode((?: \d+)*)$")
SOLIDS_TOTAL = re.compile(r"total solids (\d+) calls (\d+) values (\d+)$")


def trace(command, env=None, timeout=600):
    result = children.run(command, env=env, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise RuntimeError(f"{command} ended with status {result.returncode}: {result.stderr[-2000:]}")
    return result.stdout.replace("\r\n", "\n").splitlines()


def incomplete(lines, frames):
    """Why a trace is not whole, or None: its last line must be the total for
    the frames asked for, with frames in every camera mode (or, for the
    solids' trace, frames None, the total of a solid or more)."""
    if frames is None:
        solids = SOLIDS_TOTAL.match(lines[-1]) if lines else None
        if solids is None or int(solids.group(1)) == 0:
            return f"no total line of solids: it stopped early after {len(lines)} lines, the last {lines[-1] if lines else 'none'!r}"
        return None
    total = TOTAL.match(lines[-1]) if lines else None
    if total is None:
        return f"no total line: it stopped early after {len(lines)} lines, the last {lines[-1] if lines else 'none'!r}"
    if int(total.group(1)) != frames:
        return f"{total.group(1)} frames drawn of the {frames} asked for"
    by_mode = [int(count) for count in total.group(3).split()]
    if len(by_mode) != len(CAMERA_ENTRIES):
        return f"frames in {len(by_mode)} camera modes; the menu has {len(CAMERA_ENTRIES)}"
    unvisited = [entry.mode for entry, count in zip(CAMERA_ENTRIES, by_mode) if count == 0]
    if unvisited:
        return f"no frame in camera mode {', '.join(unvisited)}"
    return None


def compare(native, other, what, frames):
    """Prints the comparison; returns True when the traces are whole and the same."""
    print(f"native: {native[-1] if native else 'no trace'}")
    print(f"{what}: {other[-1] if other else 'no trace'}")
    whole = True
    for name, lines in (("native", native), (what, other)):
        problem = incomplete(lines, frames)
        if problem:
            print(f"FAIL: the {name} trace is not whole: {problem}")
            whole = False
    if not whole:
        return False
    for index, (mine, theirs) in enumerate(zip(native, other)):
        if mine != theirs:
            print(f"FAIL: first difference at line {index + 1}:\n  native: {mine}\n  {what}: {theirs}")
            return False
    if len(native) != len(other) or not native:
        print(f"FAIL: {len(native)} lines natively, {len(other)} on {what}")
        return False
    if frames is None:
        print(f"same: {len(native) - 1} solids, every call, argument and float bit for bit")
        return True
    blocks = sum(1 for line in native if line.startswith("frames "))
    print(f"same: {blocks} blocks of frames, every call and argument bit for bit")
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--wine-prefix")
    parser.add_argument("--frames", default="120000")
    parser.add_argument("--solids", action="store_true")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    children.guard_signals()
    env = None
    if args.wine_prefix:
        if wine.launcher() is None:
            print("skipped: wine64 is not installed")
            return 77
        env = wine.headless_env(args.wine_prefix)
        command = [wine.launcher(), *command]
    if args.solids:
        native = trace([args.native])
        other = trace(command, env=env)
        return 0 if compare(native, other, args.name, None) else 1
    native = trace([args.native, args.frames])
    other = trace([*command, args.frames], env=env)
    return 0 if compare(native, other, args.name, int(args.frames)) else 1


if __name__ == "__main__":
    sys.exit(main())
