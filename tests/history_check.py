#!/usr/bin/env python3
"""The project's history stays scannable: every commit after SINCE has a
subject of at most 72 characters and a body that says why.

    history_check.py --root TREE --since COMMIT

`git log --oneline` is the project's history, so a subject that does not
fit on its line, or a change that does not say why it was made, is a
failure that names the commit. Commits up to SINCE are as they were made.
Outside a git checkout (the release tarball) there is no history to check:
the check says so and exits 77, which ctest shows as skipped.
"""

import argparse
import subprocess
import sys

SUBJECT_LIMIT = 72
# Commits, each as hash, subject and body, separated by characters no message holds.
FORMAT = "%H%x1f%s%x1f%b%x1e"


def commits(root, since):
    result = subprocess.run(["git", "-C", root, "log", "--no-merges", f"--format={FORMAT}", f"{since}..HEAD"],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"git log {since}..HEAD failed: {result.stderr.strip()}")
    for record in result.stdout.split("\x1e"):
        record = record.strip("\n")
        if record:
            commit, subject, body = record.split("\x1f")
            yield commit, subject, body


def faults(root, since):
    """One line for each commit that breaks a rule, newest first."""
    found = []
    for commit, subject, body in commits(root, since):
        if len(subject) > SUBJECT_LIMIT:
            found.append(f"{commit[:12]} subject is {len(subject)} characters (at most {SUBJECT_LIMIT}): {subject}")
        if not body.strip():
            found.append(f"{commit[:12]} has no body to say why: {subject}")
    return found


def in_checkout(root):
    result = subprocess.run(["git", "-C", root, "rev-parse", "--is-inside-work-tree"],
                            capture_output=True, text=True, check=False)
    return result.returncode == 0 and result.stdout.strip() == "true"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--since", required=True)
    args = parser.parse_args(argv)
    if not in_checkout(args.root):
        print(f"{args.root} is not a git checkout: no history to check")
        return 77
    try:
        found = faults(args.root, args.since)
    except RuntimeError as error:
        print(error)
        return 1
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
