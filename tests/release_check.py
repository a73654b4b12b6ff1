"""scripts/release gives the same dist/, byte for byte, from two clones at
different paths, under umask 022 and 002, at different times, with
SOURCE_DATE_EPOCH unset; and what dist/ holds is what it should.

    release_check.py --root SOURCE --scratch DIR

Both clones are of SOURCE's commit (HEAD), so uncommitted changes are not in
them. The second has built for Windows before, without SOURCE_DATE_EPOCH, as
a working tree has (a .buildinfo may differ in its Build-Date only).
Checked besides: the PE headers' time is debian/changelog's, the release's;
the tarball lists exactly `git ls-files` under orbitka-VERSION/, SHA256SUMS
agrees with the files (all but the .buildinfo), the .buildinfo gives the
.deb the same digest, and the Windows zip and the site carry LICENSE.txt
and THIRD-PARTY-NOTICES.txt with the notices of what their program
contains. Last, the README's `dpkg-buildpackage -us -uc -b` in the unpacked
tarball, with no SOURCE_DATE_EPOCH, must give the .deb that SHA256SUMS
lists. On a difference, diffoscope's first lines show it. Two whole release builds take minutes, so this runs only under CI
(CI=true) or with ORBITKA_TEST_RELEASE=1, and is a skip (77) otherwise.
"""

import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tarfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))
import children  # noqa: E402

# (archive's name ending, notices that must be in its THIRD-PARTY-NOTICES.txt)
NOTICES = [
    ("-win64.zip", ["Pawel W. Olszta", "mingw-w64 project", "Lockless Inc.", "GCC Runtime Library Exception"]),
    ("-web.zip", ["Pawel W. Olszta", "The Emscripten Authors", "Rich Felker"]),
]


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


def release(clone, umask, before=""):
    env = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
    # The unit tests are built and run by the suite and by the chroot check:
    # here only the bytes matter.
    env["DEB_BUILD_OPTIONS"] = "nocheck"
    started = time.monotonic()
    result = run(["bash", "-c", f"umask {umask} && {before} exec scripts/release"], cwd=clone, env=env, timeout=3000)
    print(f"scripts/release in {clone} (umask {umask}): status {result.returncode}, "
          f"{time.monotonic() - started:.0f} s")
    last = result.stdout.strip().splitlines()[-1:] or [""]
    if result.returncode != 0 or last[0] != os.path.join(clone, "dist"):
        raise RuntimeError(f"scripts/release: {result.stdout[-3000:]}{result.stderr[-5000:]}")
    return last[0]


def digests(folder):
    return {name: hashlib.sha256(open(os.path.join(folder, name), "rb").read()).hexdigest()
            for name in sorted(os.listdir(folder))}


def read_sums(folder):
    with open(os.path.join(folder, "SHA256SUMS")) as sums:
        return dict(reversed(line.split(None, 1)) for line in sums.read().splitlines())


def release_time(tree):
    """The time at the top of tree's debian/changelog, which dpkg-buildpackage gives the .deb."""
    return int(run(["dpkg-parsechangelog", "-l", os.path.join(tree, "debian", "changelog"), "-S", "Timestamp"]).stdout)


def without_build_date(path):
    """A .buildinfo without its Build-Date, which is the moment of the build."""
    with open(path) as buildinfo:
        return re.sub(r"^Build-Date: .*\n", "", buildinfo.read(), flags=re.M)


def rebuild_failures(dist, scratch):
    """The README's dpkg-buildpackage -us -uc -b in the unpacked tarball, as
    anyone would run it (no SOURCE_DATE_EPOCH, another time zone, the unit
    tests run), gives the .deb that SHA256SUMS lists."""
    tarball = next(name for name in os.listdir(dist) if name.endswith(".tar.xz"))
    folder = os.path.join(scratch, "rebuild")
    os.makedirs(folder)
    run(["tar", "-xJf", os.path.join(dist, tarball), "-C", folder], check=True)
    tree = os.path.join(folder, tarball[:-len(".tar.xz")])
    env = {key: value for key, value in os.environ.items() if key not in ("SOURCE_DATE_EPOCH", "DEB_BUILD_OPTIONS")}
    env["TZ"] = "America/Los_Angeles"
    started = time.monotonic()
    built = run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=tree, env=env, timeout=1200)
    sums = read_sums(dist)
    debs = sorted(name for name in sums if name.endswith(".deb"))
    print(f"dpkg-buildpackage -us -uc -b in the unpacked {tarball}: status {built.returncode}, "
          f"{time.monotonic() - started:.0f} s")
    if built.returncode != 0:
        return [f"the rebuild from {tarball}: {built.stdout[-3000:]}{built.stderr[-3000:]}"]
    failures = []
    for name in debs:
        path = os.path.join(folder, name)
        digest = hashlib.sha256(open(path, "rb").read()).hexdigest() if os.path.exists(path) else "none"
        print(f"rebuilt {name}: {digest[:16]}…, SHA256SUMS {sums[name][:16]}…")
        if digest != sums[name]:
            failures.append(f"the rebuilt {name} is {digest}, SHA256SUMS lists {sums[name]}")
            if os.path.exists(path) and shutil.which("diffoscope"):
                shown = run(["diffoscope", "--text", "-", "--no-progress", os.path.join(dist, name), path], timeout=600)
                print("\n".join(shown.stdout.splitlines()[:40]))
    return failures


def pe_time(image):
    """The COFF header's TimeDateStamp of a PE image."""
    header = struct.unpack_from("<I", image, 0x3C)[0]
    return struct.unpack_from("<I", image, header + 8)[0]


def contents_failures(dist, clone):
    failures = []
    names = os.listdir(dist)
    version = next(name for name in names if name.endswith(".tar.xz"))[len("orbitka-"):-len(".tar.xz")]
    for wanted in (f"orbitka-{version}.tar.xz", f"orbitka-{version}-win64.zip", f"orbitka-{version}-win64.msi",
                   f"orbitka-{version}-web.zip", "SHA256SUMS"):
        if wanted not in names:
            failures.append(f"{wanted} is not in dist/")
    if not any(name.endswith(".deb") for name in names):
        failures.append("no .deb in dist/")

    tracked = {f"orbitka-{version}/{name}" for name in run(["git", "-C", clone, "ls-files"]).stdout.splitlines()}
    with tarfile.open(os.path.join(dist, f"orbitka-{version}.tar.xz")) as tarball:
        members = {member.name for member in tarball.getmembers() if not member.isdir()}
    print(f"tarball: {len(members)} files, {len(tracked)} tracked")
    if members != tracked:
        failures.append(f"the tarball differs from git ls-files: extra {sorted(members - tracked)[:10]}, "
                        f"missing {sorted(tracked - members)[:10]}")

    sums = read_sums(dist)
    listed = {name: digest for name, digest in digests(dist).items()
              if name != "SHA256SUMS" and not name.endswith(".buildinfo")}
    if sums != listed:
        failures.append(f"SHA256SUMS does not match the files: {sums} against {listed}")
    # The .buildinfo names the .deb by the digest SHA256SUMS gives it.
    buildinfos = [name for name in names if name.endswith(".buildinfo")]
    if len(buildinfos) != 1:
        failures.append(f"dist/ holds {buildinfos or 'no'} .buildinfo, not one")
    else:
        text = open(os.path.join(dist, buildinfos[0])).read()
        recorded = dict(reversed(line.split()[::2]) for line in
                        re.search(r"^Checksums-Sha256:\n((?: .*\n)+)", text, re.M).group(1).splitlines())
        debs = [name for name in sums if name.endswith(".deb")]
        print(f"{buildinfos[0]}: {', '.join(f'{name} {digest[:12]}' for name, digest in recorded.items())}")
        for name in debs:
            if recorded.get(name) != sums[name]:
                failures.append(f"{buildinfos[0]} gives {name} {recorded.get(name)}, SHA256SUMS {sums[name]}")

    released = release_time(clone)
    with zipfile.ZipFile(os.path.join(dist, f"orbitka-{version}-win64.zip")) as archive:
        for name in archive.namelist():
            if name.endswith((".exe", ".com")):
                stamp = pe_time(archive.read(name))
                print(f"{name}: PE time {stamp}, debian/changelog's {released}")
                if stamp != released:
                    failures.append(f"{name}: PE time {stamp}, not debian/changelog's {released}")

    for ending, notices in NOTICES:
        path = os.path.join(dist, f"orbitka-{version}{ending}")
        if not os.path.exists(path):
            continue
        with zipfile.ZipFile(path) as archive:
            files = {os.path.basename(name): name for name in archive.namelist()}
            text = archive.read(files["THIRD-PARTY-NOTICES.txt"]).decode() if "THIRD-PARTY-NOTICES.txt" in files else ""
            has_licence = "LICENSE.txt" in files
        missing = [notice for notice in notices if notice not in text]
        print(f"{os.path.basename(path)}: LICENSE.txt {has_licence}, notices missing: {missing or 'none'}")
        if missing or not has_licence:
            failures.append(f"{os.path.basename(path)}: LICENSE.txt {has_licence}, notices missing {missing}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    children.in_background()
    sys.stdout.reconfigure(line_buffering=True)
    if os.environ.get("CI") != "true" and os.environ.get("ORBITKA_TEST_RELEASE") != "1":
        print("skipped: two whole release builds take minutes; set ORBITKA_TEST_RELEASE=1 or CI=true")
        return 77

    top = run(["git", "-C", args.root, "rev-parse", "--show-toplevel"]) if shutil.which("git") else None
    if top is None or top.returncode != 0 or os.path.realpath(top.stdout.strip()) != os.path.realpath(args.root):
        print(f"skipped: {args.root} is not a git checkout (a tarball?): a release is made from a commit")
        return 77

    shutil.rmtree(args.scratch, ignore_errors=True)
    clones = [os.path.join(args.scratch, "one", "orbitka"), os.path.join(args.scratch, "second", "clone", "orbitka")]
    dists = []
    try:
        for clone, umask, before in zip(clones, ("022", "002"), ("", "scripts/windows >/dev/null &&")):
            run(["git", "clone", "--quiet", args.root, clone], check=True)
            dists.append(release(clone, umask, before))
    except (RuntimeError, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}")
        return 1

    failures = contents_failures(dists[0], clones[0])
    first, second = digests(dists[0]), digests(dists[1])
    print(f"dist/: {len(first)} files; {sum(os.path.getsize(os.path.join(dists[0], n)) for n in first)} bytes")
    for name in sorted(set(first) | set(second)):
        if name.endswith(".buildinfo") and name in first and name in second:
            if without_build_date(os.path.join(dists[0], name)) != without_build_date(os.path.join(dists[1], name)):
                failures.append(f"{name} differs between the two clones, beyond its Build-Date")
            continue
        if first.get(name) != second.get(name):
            failures.append(f"{name} differs between the two clones")
            if name in first and name in second and shutil.which("diffoscope"):
                shown = run(["diffoscope", "--text", "-", "--no-progress", os.path.join(dists[0], name),
                             os.path.join(dists[1], name)], timeout=600)
                print("\n".join(shown.stdout.splitlines()[:40]))
    if not failures:
        print("the two dist/ folders are byte for byte the same (the .buildinfo but for its Build-Date)")
        failures += rebuild_failures(dists[0], args.scratch)
    if not failures:
        shutil.rmtree(args.scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
