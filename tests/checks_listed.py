"""The checks of a check script against the names a CMake list registers,
one ctest test a name: a check that no list names would never run, and a
name with no check would fail only when it runs.

    checks_listed.py --script SCRIPT --lists CMAKE_FILE -- Class.test_name ...

Imports SCRIPT (without running it) and asks unittest for the checks it
would find there by those names.
"""

import argparse
import importlib.util
import os
import sys
import unittest


def checks_of(script):
    """Class.test_name of every check that `script Class.test_name` can run."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(script)))
    module_spec = importlib.util.spec_from_file_location("listed_checks", script)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    loader = unittest.TestLoader()
    found = set()
    for name, value in vars(module).items():
        if isinstance(value, type) and issubclass(value, unittest.TestCase):
            found.update(f"{name}.{method}" for method in loader.getTestCaseNames(value))
    return found


def main():
    parser = argparse.ArgumentParser(description="A check script's checks against its CMake lists")
    parser.add_argument("--script", required=True)
    parser.add_argument("--lists", required=True, help="the CMake file that registers them, for the message")
    parser.add_argument("listed", nargs="*")
    args = parser.parse_args()
    found, listed = checks_of(args.script), set(args.listed)
    for name in sorted(found - listed):
        print(f"{args.script}: {name} is a check that {args.lists} does not list: it never runs; add it to a list there")
    for name in sorted(listed - found):
        print(f"{args.lists}: lists {name}, which is no check of {args.script}")
    if found == listed:
        print(f"{args.script}: its {len(found)} checks are the ones {args.lists} lists")
    sys.exit(0 if found == listed else 1)


if __name__ == "__main__":
    main()
