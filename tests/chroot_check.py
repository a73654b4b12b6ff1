"""Builds the Debian package in a clean Debian chroot, as a distribution's
build daemon would, and runs lintian on the result.

    chroot_check.py --root SOURCE --scratch DIR

Needs root and a few minutes, so it runs only under CI (CI=true) or with
ORBITKA_TEST_CHROOT=1, and is a skip (77) otherwise. The chroot is made by
mmdebstrap --variant=buildd from this machine's own Debian mirror (read from
/etc/apt/sources.list and sources.list.d at run time), with the package's
Build-Depends, and lives only for the build.
The source is the commit's tracked files (git archive); inside, the package
is built with its unit tests, as dpkg-buildpackage does by default.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import time

import package_check


def run(command, **options):
    options.setdefault("timeout", 1200)
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


def debian_mirror():
    """The first Debian mirror this machine's apt uses for its own suite."""
    texts = []
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")) + sorted(
            glob.glob("/etc/apt/sources.list.d/*.sources")):
        if os.path.isfile(path):
            with open(path) as sources:
                texts.append(sources.read())
    for text in texts:
        for paragraph in re.split(r"\n\s*\n", text):
            uris = re.search(r"^URIs:\s*(\S+)", paragraph, re.M)
            suites = re.search(r"^Suites:\s*(.+)$", paragraph, re.M)
            if uris and suites and "bookworm" in suites.group(1).split() and "security" not in uris.group(1):
                return uris.group(1)
        for line in text.splitlines():
            words = line.split()
            if len(words) >= 3 and words[0] == "deb" and "bookworm" in words[2:] and "security" not in line:
                return next(word for word in words[1:] if "://" in word)
    return None


def build_depends(root):
    """The Build-Depends of debian/control, as package names."""
    with open(os.path.join(root, "debian", "control")) as control:
        text = control.read()
    field = re.search(r"^Build-Depends:(.*?)(?=^\S)", text, re.M | re.S).group(1)
    return [re.sub(r"[\s(<\[].*", "", item.strip()) for item in field.split(",") if item.strip()]


def main():
    sys.stdout.reconfigure(line_buffering=True)
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    if os.environ.get("CI") != "true" and os.environ.get("ORBITKA_TEST_CHROOT") != "1":
        print("skipped: the clean-chroot build needs root and minutes; set ORBITKA_TEST_CHROOT=1 or CI=true")
        return 77
    missing = [tool for tool in ("mmdebstrap", "lintian", "git", "xz") if shutil.which(tool) is None]
    mirror = debian_mirror()
    if os.geteuid() != 0 or missing or mirror is None:
        print(f"skipped: needs root ({os.geteuid() == 0}), {missing or 'no tool'} missing, mirror {mirror is not None}")
        return 77

    packages = ["debhelper"] + [name for name in build_depends(args.root) if name != "debhelper-compat"]
    out = os.path.join(args.scratch, "out")
    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(out)
    version = package_check.packaged_version(args.root)
    source = os.path.join(args.scratch, "source.tar")
    archived = run(["git", "-C", args.root, "archive", "--format=tar", f"--prefix=orbitka-{version}/", "-o", source,
                    "HEAD"])
    if archived.returncode != 0:
        print(f"FAIL: git archive: {archived.stderr}")
        return 1

    # The chroot lives only for the build (its output is /dev/null): made,
    # used and thrown away in one run, with no tarball of it written and read.
    # The build runs as an unprivileged user.
    started = time.monotonic()
    script = (f"useradd --create-home builder && cd /home/builder && tar -xf /source.tar && chown -R builder . && "
              f"runuser -u builder -- sh -c 'cd orbitka-{version} && dpkg-buildpackage -us -uc' >/home/builder/build.log 2>&1; "
              f"status=\\$?; mkdir -p /out && cp /home/builder/*.deb /home/builder/*.changes /home/builder/*.dsc "
              f"/home/builder/*.tar.* /home/builder/*.buildinfo /home/builder/build.log /out/ 2>/dev/null; "
              f"echo \\$status >/out/status")
    built = run(["mmdebstrap", "--variant=buildd", "--quiet", f"--include={','.join(packages)}",
                 "--dpkgopt=force-unsafe-io",
                 f"--customize-hook=copy-in {source} /",
                 f"--customize-hook=chroot \"$1\" sh -c \"{script}\"",
                 "--customize-hook=sync-out /out " + out,
                 "bookworm", "/dev/null", mirror])
    status = open(os.path.join(out, "status")).read().strip() if os.path.exists(os.path.join(out, "status")) else "none"
    print(f"chroot with {', '.join(packages)}, and dpkg-buildpackage in it: mmdebstrap status {built.returncode}, "
          f"build status {status}, {time.monotonic() - started:.0f} s")
    log = open(os.path.join(out, "build.log")).read() if os.path.exists(os.path.join(out, "build.log")) else ""
    tests = re.search(r"\d+% tests passed.*", log)
    print(f"unit tests in the chroot: {tests.group(0) if tests else 'no ctest summary'}")
    changes = glob.glob(os.path.join(out, "*_source.changes")) + glob.glob(os.path.join(out, "*.changes"))
    if built.returncode != 0 or status != "0" or not changes:
        print(f"FAIL: the build: {built.stderr[-3000:]}\n{log[-6000:]}")
        return 1

    check = package_check.Check()
    print(f"lintian on {os.path.basename(changes[0])}:", end=" ")
    package_check.lintian(check, changes[0])
    for failure in check.failures:
        print("FAIL:", failure)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
