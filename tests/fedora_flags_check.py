"""Builds the program as Fedora's rpmbuild does, and checks what its
debuginfo step and its hardening would find.

    fedora_flags_check.py --root SOURCE --scratch DIR

Configures SOURCE with Fedora's compiler and linker flags (as %cmake exports
them; the specs files of redhat-rpm-config left out, which Debian lacks), in
a build folder inside the source as %cmake makes it (redhat-linux-build),
and builds the program. Then, on a copy of the binary:
- debugedit -b SOURCE -l, as find-debuginfo runs it, must list every one of
  app/'s and scene/'s sources, so that the debugsource package gets them;
- check_hardening.py --fortify must pass: Fedora asks for
  -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3, and the level must be 3.
Exit status 77 (a skip) where debugedit is missing, or the scratch folder
lies outside the source.
"""

import argparse
import glob
import json
import os
import shlex
import shutil
import subprocess
import sys
import time

from check_hardening import fortify_level

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))
import children  # noqa: E402

# Fedora 39's %optflags and %build_ldflags for x86_64, without -specs=.
CXXFLAGS = ("-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall "
            "-Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS "
            "-fstack-protector-strong -m64 -march=x86-64 -mtune=generic -fasynchronous-unwind-tables "
            "-fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer")
LDFLAGS = "-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -Wl,--build-id=sha1 -flto=auto"
FORTIFY_LEVEL = 3


def run(command, **options):
    options.setdefault("timeout", 600)
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)


def main():
    sys.stdout.reconfigure(line_buffering=True)
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    children.in_background()
    if shutil.which("debugedit") is None:
        print("skipped: debugedit (what rpmbuild's find-debuginfo runs) is not installed")
        return 77
    root = os.path.realpath(args.root)
    scratch = os.path.realpath(args.scratch)
    if os.path.commonpath([root, scratch]) != root:
        print(f"skipped: the scratch folder {scratch} is outside the source {root}, where %cmake's build folder is")
        return 77
    build = os.path.join(scratch, "redhat-linux-build")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(build)

    env = dict(os.environ, CFLAGS=CXXFLAGS, CXXFLAGS=CXXFLAGS, LDFLAGS=LDFLAGS)
    started = time.monotonic()
    # %cmake's own definitions that matter here: the flags are CXXFLAGS alone.
    configured = run(["cmake", "-S", root, "-B", build, "-DBUILD_TESTING=OFF", "-DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG",
                      "-DCMAKE_INSTALL_PREFIX=/usr", "-DCMAKE_INSTALL_DO_STRIP=OFF"], env=env)
    if configured.returncode != 0:
        print(f"FAIL: configure: {configured.stdout[-3000:]}{configured.stderr[-3000:]}")
        return 1
    built = run(["cmake", "--build", build, "--target", "orbitka", "-j", "2"], env=env)
    print(f"configured and built with Fedora's flags in {os.path.relpath(build, root)}: status {built.returncode}, "
          f"{time.monotonic() - started:.0f} s")
    if built.returncode != 0:
        print(f"FAIL: build: {built.stdout[-3000:]}{built.stderr[-3000:]}")
        return 1

    failures = []
    binary = os.path.join(scratch, "orbitka")
    shutil.copy(os.path.join(build, "orbitka"), binary)
    listing = os.path.join(scratch, "debugsources.list")
    edited = run(["debugedit", "-b", root, "-d", "/usr/src/debug/orbitka", "-l", listing, binary])
    with open(listing, "rb") as stream:
        listed = {os.path.normpath(name.decode()) for name in stream.read().split(b"\0") if name}
    wanted = {os.path.relpath(path, root) for folder in ("app", "scene")
              for path in glob.glob(os.path.join(root, folder, "*.cpp"))}
    missing = sorted(wanted - listed)
    print(f"debugedit -l: status {edited.returncode}, {len(listed)} files listed; "
          f"{len(wanted) - len(missing)} of app/'s and scene/'s {len(wanted)} sources")
    if edited.returncode != 0 or missing:
        failures.append(f"debugedit: status {edited.returncode} {edited.stderr.strip()}; not listed: {missing}; "
                        f"listed: {sorted(listed)[:20]}")

    commands = os.path.join(build, "compile_commands.json")
    hardening = run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_hardening.py"),
                     "--fortify", os.path.join(build, "orbitka"), commands])
    print(hardening.stdout.strip())
    if hardening.returncode != 0:
        failures.append(f"check_hardening.py: status {hardening.returncode} {hardening.stderr.strip()}")
    with open(commands) as stream:
        own = [entry for entry in json.load(stream) if os.path.relpath(entry["file"], root).split(os.sep)[0] == "app"]
    levels = {fortify_level(shlex.split(entry["command"]), entry["file"], entry["directory"]) for entry in own}
    if levels != {FORTIFY_LEVEL}:
        failures.append(f"_FORTIFY_SOURCE levels {sorted(levels)}, not the {FORTIFY_LEVEL} Fedora asks for")

    if not failures:
        shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
