"""The scene's calls from another platform's build against the native
trace_scene, bit for bit: every block of frames has the same number of calls
and the same hash of every name and argument.

    trace_check.py --native trace_scene --name NAME [--wine-prefix PREFIX] [--frames N] -- COMMAND...

COMMAND runs the other build's trace (orbitka_trace.exe, or node with
orbitka_trace.js); with --wine-prefix it runs under Wine in a copy of PREFIX.
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "scripts", "lib"), os.path.join(HERE, "..", "windows", "tests")]

import children  # noqa: E402
import wine  # noqa: E402


def trace(command, env=None, timeout=600):
    result = children.run(command, env=env, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise RuntimeError(f"{command} ended with status {result.returncode}: {result.stderr[-2000:]}")
    return result.stdout.replace("\r\n", "\n").splitlines()


def compare(native, other, what):
    """Prints the comparison; returns True when the traces are the same."""
    print(f"native: {native[-1] if native else 'no trace'}")
    print(f"{what}: {other[-1] if other else 'no trace'}")
    for index, (mine, theirs) in enumerate(zip(native, other)):
        if mine != theirs:
            print(f"FAIL: first difference at line {index + 1}:\n  native: {mine}\n  {what}: {theirs}")
            return False
    if len(native) != len(other) or not native:
        print(f"FAIL: {len(native)} lines natively, {len(other)} on {what}")
        return False
    blocks = sum(1 for line in native if line.startswith("frames "))
    print(f"same: {blocks} blocks of frames, every call and argument bit for bit")
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--wine-prefix")
    parser.add_argument("--frames", default="120000")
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
    native = trace([args.native, args.frames])
    other = trace([*command, args.frames], env=env)
    return 0 if compare(native, other, args.name) else 1


if __name__ == "__main__":
    sys.exit(main())
