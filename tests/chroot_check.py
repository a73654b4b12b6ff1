"""Builds the Debian package in a clean Debian chroot, as a distribution's
build daemon would, and runs lintian on the result.

    chroot_check.py --root SOURCE --scratch DIR

Needs root and a few minutes, so it runs only under CI (CI=true) or with
ORBITKA_TEST_CHROOT=1, and is a skip (77) otherwise. The chroot is made by
mmdebstrap --variant=buildd from this machine's own Debian mirror (read from
/etc/apt/sources.list and sources.list.d at run time), with the package's
Build-Depends, and lives only for the checks.
The source is the commit's tracked files (git archive); inside, the package
is built with its unit tests, as dpkg-buildpackage does by default. Then, in
the same chroot:
- a binNMU, as sbuild --make-binNMU makes one (a binary-only changelog entry,
  VERSION+b1, built with -B), is installed and its autopkgtest (debian/tests)
  run against it, as Debian's CI does after such a rebuild;
- the package is cross-built for arm64 (apt-get build-dep -a arm64, then
  dpkg-buildpackage -a arm64 -Pcross,nocheck), and the .deb's binary must be
  an AArch64 executable.
Each step's time is printed.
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

import children  # noqa: E402  (scripts/lib, on the path package_check makes)


def run(command, **options):
    options.setdefault("timeout", 1200)
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


CROSS = "arm64"
# (step, what it is), in the order the chroot runs them; each leaves
# STEP.status, STEP.time (seconds) and STEP.log in /out.
STEPS = [("build", "dpkg-buildpackage, with the unit tests"),
         ("binnmu", "the binNMU's build (+b1, -B)"),
         ("autopkgtest", "autopkgtest of the installed binNMU"),
         ("cross-deps", f"apt-get build-dep -a {CROSS} -Pcross,nocheck"),
         ("cross", f"dpkg-buildpackage -a {CROSS} -Pcross,nocheck")]

# Run in the chroot as root, from /; the source is /source.tar, and what the
# host reads comes out in /out. The builds run as an unprivileged user.
CHROOT_STEPS = r"""set -u
version=@VERSION@
cross=@CROSS@
arch=$(dpkg --print-architecture)
export DEBIAN_FRONTEND=noninteractive
mkdir -p /out
step() {
    name=$1
    shift
    start=$(date +%s)
    "$@" >"/out/$name.log" 2>&1
    echo $? >"/out/$name.status"
    echo $(($(date +%s) - start)) >"/out/$name.time"
}
# builder_in DIR COMMAND...: COMMAND as the builder, in DIR.
# shellcheck disable=SC2016 # expanded by the builder's shell
builder_in() { runuser -u builder -- sh -c 'cd "$0" && exec "$@"' "$@"; }
useradd --create-home builder
cd /home/builder || exit 1
mkdir binnmu
tar -xf /source.tar
tar -xf /source.tar -C binnmu
# The binNMU's entry, as sbuild --make-binNMU writes it.
changelog=binnmu/orbitka-$version/debian/changelog
{
    printf '%s\n' "orbitka ($version+b1) unstable; urgency=low, binary-only=yes" "" \
        "  * Binary-only non-maintainer upload for $arch; no source changes." \
        "  * Rebuild against the current libraries." "" \
        " -- Orbitka Build Daemon <buildd@example.org>  $(date -R)" ""
    cat $changelog
} >changelog.binnmu && mv changelog.binnmu $changelog
chown -R builder .

step build builder_in orbitka-$version dpkg-buildpackage -us -uc
step binnmu builder_in binnmu/orbitka-$version env DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -B -Pnocheck
step autopkgtest sh -c "apt-get install -y -q --no-install-recommends autopkgtest ./binnmu/orbitka_$version+b1_$arch.deb &&
    autopkgtest --no-built-binaries binnmu/orbitka-$version/ -- null"
step cross-deps apt-get build-dep -y -q -a $cross -Pcross,nocheck ./orbitka-$version
step cross builder_in orbitka-$version env DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -B -a $cross -Pcross,nocheck
cp /home/builder/*.deb /home/builder/*.changes /home/builder/*.dsc /home/builder/*.tar.* /home/builder/*.buildinfo \
    /home/builder/binnmu/*.deb /out/ 2>/dev/null
true
"""


def read(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as stream:
        return stream.read().strip()


def elf_machine(package, folder):
    """The ELF machine of usr/bin/orbitka in a .deb, as readelf names it."""
    shutil.rmtree(folder, ignore_errors=True)
    run(["dpkg-deb", "-x", package, folder], check=True, timeout=60)
    header = run(["readelf", "-h", os.path.join(folder, "usr", "bin", "orbitka")]).stdout
    found = re.search(r"Machine:\s+(.+)", header)
    return found.group(1).strip() if found else f"no ELF header ({header.strip()[:200]!r})"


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
    # An architecture qualifier (python3:native) is the build machine's own package here.
    return [re.sub(r"[\s(<\[:].*", "", item.strip()) for item in field.split(",") if item.strip()]


def main():
    sys.stdout.reconfigure(line_buffering=True)
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    children.in_background()
    if os.environ.get("CI") != "true" and os.environ.get("ORBITKA_TEST_CHROOT") != "1":
        print("skipped: the clean-chroot build needs root and minutes; set ORBITKA_TEST_CHROOT=1 or CI=true")
        return 77
    missing = [tool for tool in ("mmdebstrap", "lintian", "git", "xz") if shutil.which(tool) is None]
    mirror = debian_mirror()
    if os.geteuid() != 0 or missing or mirror is None:
        print(f"skipped: needs root ({os.geteuid() == 0}), {missing or 'no tool'} missing, mirror {mirror is not None}")
        return 77

    if not package_check.git_checkout(args.root):
        print(f"skipped: {args.root} is not a git checkout (a tarball?): the chroot builds the files git tracks")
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

    # The chroot lives only for the checks (its output is /dev/null): made,
    # used and thrown away in one run, with no tarball of it written and read.
    steps = os.path.join(args.scratch, "steps.sh")
    with open(steps, "w") as script:
        script.write(CHROOT_STEPS.replace("@VERSION@", version).replace("@CROSS@", CROSS))
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    started = time.monotonic()
    built = run(["mmdebstrap", "--variant=buildd", "--quiet", f"--architectures={arch},{CROSS}",
                 f"--include={','.join(packages + [f'crossbuild-essential-{CROSS}'])}",
                 # No fsync (mmdebstrap's own eatmydata hook), and no manual
                 # pages, documentation or translations of the packages,
                 # which no build reads: a fifth of the chroot's time.
                 "--dpkgopt=force-unsafe-io", "--hook-directory=/usr/share/mmdebstrap/hooks/eatmydata",
                 "--dpkgopt=path-exclude=/usr/share/man/*", "--dpkgopt=path-exclude=/usr/share/doc/*",
                 "--dpkgopt=path-include=/usr/share/doc/*/copyright", "--dpkgopt=path-exclude=/usr/share/locale/*",
                 f"--customize-hook=copy-in {source} {steps} /",
                 "--customize-hook=chroot \"$1\" sh /steps.sh",
                 "--customize-hook=sync-out /out " + out,
                 "bookworm", "/dev/null", mirror], timeout=2000)
    print(f"chroot with {', '.join(packages)} and crossbuild-essential-{CROSS}: mmdebstrap status "
          f"{built.returncode}, {time.monotonic() - started:.0f} s in all")
    failures = []
    if built.returncode != 0:
        failures.append(f"mmdebstrap: {built.stderr[-3000:]}")
    for step, what in STEPS:
        status = read(out, f"{step}.status") or "not run"
        print(f"  {what}: status {status}, {read(out, f'{step}.time') or '?'} s")
        if status != "0":
            failures.append(f"{what}: status {status}:\n{read(out, f'{step}.log')[-5000:]}")
    tests = re.search(r"\d+% tests passed.*", read(out, "build.log"))
    print(f"unit tests in the chroot: {tests.group(0) if tests else 'no ctest summary'}")
    verdicts = sorted(set(re.findall(r"^(\S+ +(?:PASS|FAIL|SKIP|FLAKY).*)$", read(out, "autopkgtest.log"), re.M)))
    print(f"autopkgtest of {version}+b1: {'; '.join(verdicts) or 'no verdict'}")
    if read(out, "autopkgtest.status") == "0" and not any(" PASS" in verdict for verdict in verdicts):
        failures.append("autopkgtest of the binNMU ended well with no test passed")

    cross = os.path.join(out, f"orbitka_{version}_{CROSS}.deb")
    if os.path.exists(cross):
        machine = elf_machine(cross, os.path.join(args.scratch, "cross"))
        print(f"{os.path.basename(cross)}: usr/bin/orbitka is for {machine}")
        if machine != "AArch64":
            failures.append(f"{os.path.basename(cross)}: usr/bin/orbitka is for {machine}, not AArch64")
    else:
        failures.append(f"no {os.path.basename(cross)} came out: {sorted(os.listdir(out))}")
    changes = os.path.join(out, f"orbitka_{version}_{arch}.changes")
    if not os.path.exists(changes):
        failures.append(f"no {os.path.basename(changes)} came out")
    if failures:
        for failure in failures:
            print("FAIL:", failure)
        return 1

    check = package_check.Check()
    print(f"lintian on {os.path.basename(changes)}:", end=" ")
    package_check.lintian(check, changes)
    for failure in check.failures:
        print("FAIL:", failure)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
