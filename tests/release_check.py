"""scripts/release gives the same dist/, byte for byte, from two clones at
different paths, under umask 022 and 002, at different times, with
SOURCE_DATE_EPOCH unset; and what dist/ holds is what it should.

    release_check.py --root SOURCE --scratch DIR

Both clones are of SOURCE's commit (HEAD), so uncommitted changes are not in
them. The second has built for Windows before, without SOURCE_DATE_EPOCH, as
a working tree has. Checked besides: the PE headers' time is the commit's; the tarball lists exactly `git ls-files` under
orbitka-VERSION/, SHA256SUMS agrees with the files, and the Windows zip and
the site carry LICENSE.txt and THIRD-PARTY-NOTICES.txt with the notices of
what their program contains. On a difference, diffoscope's first lines show
it. Two whole release builds take minutes, so this runs only under CI
(CI=true) or with ORBITKA_TEST_RELEASE=1, and is a skip (77) otherwise.
"""

import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tarfile
import time
import zipfile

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

    sums = dict(reversed(line.split(None, 1)) for line in open(os.path.join(dist, "SHA256SUMS")).read().splitlines())
    listed = {name: digest for name, digest in digests(dist).items() if name != "SHA256SUMS"}
    if sums != listed:
        failures.append(f"SHA256SUMS does not match the files: {sums} against {listed}")

    commit_time = int(run(["git", "-C", clone, "log", "-1", "--format=%ct"]).stdout)
    with zipfile.ZipFile(os.path.join(dist, f"orbitka-{version}-win64.zip")) as archive:
        for name in archive.namelist():
            if name.endswith((".exe", ".com")):
                stamp = pe_time(archive.read(name))
                print(f"{name}: PE time {stamp}, the commit's {commit_time}")
                if stamp != commit_time:
                    failures.append(f"{name}: PE time {stamp}, not the commit's {commit_time}")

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
        if first.get(name) != second.get(name):
            failures.append(f"{name} differs between the two clones")
            if name in first and name in second and shutil.which("diffoscope"):
                shown = run(["diffoscope", "--text", "-", "--no-progress", os.path.join(dists[0], name),
                             os.path.join(dists[1], name)], timeout=600)
                print("\n".join(shown.stdout.splitlines()[:40]))
    if not failures:
        print("the two dist/ folders are byte for byte the same")
        shutil.rmtree(args.scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
