"""The release tarball's own tests, run as a distribution's %ctest or
PKGBUILD check() runs them: a plain

    cmake -S . -B b && cmake --build b && ctest --test-dir b --output-on-failure

in the unpacked tarball, with no display, no git checkout (GIT_DIR points
nowhere) and, where the check may make a namespace for it, no network. It
must pass, run the unit tests, and run no long check and no check of the
scripts; then, configured with ORBITKA_FULL_TESTS=ON, the package check
must show as skipped (77) with its reason, as there is no checkout to build
the package from. The times are printed.

    tarball_check.py --root SOURCE --scratch DIR

The tarball is the commit's tracked files (git archive HEAD), as
scripts/release makes it. A whole build takes a minute, so this runs only
under CI (CI=true) or with ORBITKA_TEST_RELEASE=1, and is a skip (77)
otherwise.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

import package_check

import children  # noqa: E402  (scripts/lib, on the path package_check makes)

# Labels of checks that a plain ctest must not run.
NOT_BY_DEFAULT = ("long", "harness", "sanitize")


def run(command, **options):
    options.setdefault("timeout", 900)
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


def isolated():
    """The command prefix that cuts the network off, where this may do it."""
    if shutil.which("unshare") and run(["unshare", "--net", "true"], timeout=30).returncode == 0:
        return ["unshare", "--net"], "no network (unshare --net)"
    return [], "the network left as it is (unshare --net is not allowed here)"


def main():
    sys.stdout.reconfigure(line_buffering=True)
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    children.in_background()
    if os.environ.get("CI") != "true" and os.environ.get("ORBITKA_TEST_RELEASE") != "1":
        print("skipped: a whole build from the tarball takes a minute; set ORBITKA_TEST_RELEASE=1 or CI=true")
        return 77
    if not package_check.git_checkout(args.root):
        print(f"skipped: {args.root} is not a git checkout: the tarball is made from its commit")
        return 77

    version = package_check.upstream_version(args.root)
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    archive = os.path.join(args.scratch, "source.tar")
    run(["git", "-C", args.root, "archive", "--format=tar", f"--prefix=orbitka-{version}/", "-o", archive, "HEAD"],
        check=True)
    run(["tar", "-xf", archive, "-C", args.scratch], check=True)
    tree = os.path.join(args.scratch, f"orbitka-{version}")

    # As a distribution's build environment: none of this session's display,
    # CI switches or checkout.
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "CI") and not key.startswith("ORBITKA_")}
    env.update(GIT_DIR=os.path.join(args.scratch, "no-git"), GIT_CEILING_DIRECTORIES=args.scratch)
    prefix, network = isolated()
    print(f"unpacked {os.path.basename(tree)}; no DISPLAY, GIT_DIR points nowhere, {network}")

    failures = []
    steps = [("configure", ["cmake", "-S", ".", "-B", "b"]),
             ("build", ["cmake", "--build", "b", "-j", "2"]),
             ("ctest", ["ctest", "--test-dir", "b", "--output-on-failure", "-j", "2"])]
    results = {}
    for name, command in steps:
        started = time.monotonic()
        result = run(prefix + command, cwd=tree, env=env)
        results[name] = result
        print(f"{' '.join(command)}: status {result.returncode}, {time.monotonic() - started:.0f} s")
        if result.returncode != 0:
            failures.append(f"{' '.join(command)}: status {result.returncode}:\n"
                            f"{result.stdout[-4000:]}{result.stderr[-2000:]}")
            break

    if "ctest" in results and results["ctest"].returncode == 0:
        output = results["ctest"].stdout
        summary = re.search(r"\d+% tests passed, \d+ tests failed out of (\d+)", output)
        skipped = re.findall(r"Test +#\d+: (\S+) \.+\*+Skipped", output)
        print(f"{summary.group(0) if summary else 'no ctest summary'}; skipped: {', '.join(skipped) or 'none'}")
        labels = {}
        for label in ("unit",) + NOT_BY_DEFAULT:
            listed = run(["ctest", "--test-dir", "b", "-N", "-L", f"^{label}$"], cwd=tree, env=env).stdout
            found = re.search(r"Total Tests: (\d+)", listed)
            labels[label] = int(found.group(1)) if found else 0
        print("tests by label: " + ", ".join(f"{label} {count}" for label, count in labels.items()))
        if labels["unit"] == 0:
            failures.append("the plain ctest ran no unit test")
        for label in NOT_BY_DEFAULT:
            if labels[label]:
                failures.append(f"the plain ctest runs {labels[label]} tests of label {label}")

        # With every check asked for, what needs a checkout says so and is a skip.
        configured = run(["cmake", "-S", ".", "-B", "b", "-DORBITKA_FULL_TESTS=ON"], cwd=tree, env=env)
        package = run(prefix + ["ctest", "--test-dir", "b", "-R", r"^package\.deb$", "--output-on-failure", "-V"],
                      cwd=tree, env=env)
        reason = re.search(r"skipped: .*", package.stdout)
        shown = "Skipped" in package.stdout and package.returncode == 0
        print(f"package.deb with ORBITKA_FULL_TESTS=ON: {'skipped' if shown else 'not shown as skipped'}, "
              f"{reason.group(0) if reason else 'no reason given'}")
        if configured.returncode != 0 or not shown or not reason:
            failures.append(f"package.deb in the tarball: configure status {configured.returncode}, ctest status "
                            f"{package.returncode}:\n{package.stdout[-3000:]}")

    if not failures:
        shutil.rmtree(args.scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
