"""The scene's calls from orbitka_trace.exe under Wine against the native
trace_scene, bit for bit: every block of frames has the same number of calls
and the same hash of every name and argument.

    trace_check.py --native trace_scene --windows orbitka_trace.exe --prefix WINEPREFIX [--frames N]
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))

import children  # noqa: E402
import wine  # noqa: E402


def trace(command, env=None, timeout=600):
    result = children.run(command, env=env, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise RuntimeError(f"{command[-2]} ended with status {result.returncode}: {result.stderr[-2000:]}")
    return result.stdout.replace("\r\n", "\n").splitlines()


def compare(native, other, what):
    """Prints the comparison; returns True when the traces are the same."""
    total = native[-1] if native else "no trace"
    print(f"native: {total}")
    print(f"{what}: {other[-1] if other else 'no trace'}")
    for index, (mine, theirs) in enumerate(zip(native, other)):
        if mine != theirs:
            print(f"FAIL: first difference at line {index + 1}:\n  native: {mine}\n  {what}: {theirs}")
            return False
    if len(native) != len(other):
        print(f"FAIL: {len(native)} lines natively, {len(other)} on {what}")
        return False
    blocks = sum(1 for line in native if line.startswith("frames "))
    print(f"same: {blocks} blocks of frames, every call and argument bit for bit")
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--frames", default="120000")
    args = parser.parse_args()
    children.guard_signals()
    if wine.launcher() is None:
        print("skipped: wine64 is not installed")
        return 77
    native = trace([args.native, args.frames])
    env = dict(os.environ, **wine.env(wine.private_prefix(args.prefix)))
    env.pop("DISPLAY", None)
    windows = trace([wine.launcher(), args.windows, args.frames], env=env)
    return 0 if compare(native, windows, "Windows under Wine") else 1


if __name__ == "__main__":
    sys.exit(main())
