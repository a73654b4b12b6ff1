"""Builds the Debian package and checks it from the outside.

    package_check.py --cpack-config BUILD/CPackConfig.cmake --scratch DIR

Makes the package with CPack into a scratch folder, unpacks it there with
dpkg-deb -x, checks that the binary, a valid desktop entry and the icon are
in place and that the dependencies came from the binary's libraries, then
runs the unpacked binary on a private display and ends it with Escape.
Exit status 77 (a skip) where dpkg-deb, desktop-file-validate or Xvfb is missing.
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))

import xsession  # noqa: E402

FILES = ["usr/bin/orbitka", "usr/share/applications/orbitka.desktop",
         "usr/share/icons/hicolor/128x128/apps/orbitka.png"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack-config", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()

    tools = ["cpack", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate"]
    missing = [tool for tool in tools if shutil.which(tool) is None] + xsession.missing_tools()
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return 77

    shutil.rmtree(args.scratch, ignore_errors=True)
    os.makedirs(args.scratch)
    subprocess.run(["cpack", "-G", "DEB", "--config", args.cpack_config, "-B", args.scratch],
                   check=True, stdout=subprocess.DEVNULL, timeout=300)
    packages = glob.glob(os.path.join(args.scratch, "*.deb"))
    if len(packages) != 1:
        print(f"FAIL: expected one package, found {packages}")
        return 1
    package = packages[0]
    root = os.path.join(args.scratch, "root")
    subprocess.run(["dpkg-deb", "-x", package, root], check=True, timeout=60)

    failures = []
    for name in FILES:
        if not os.path.isfile(os.path.join(root, name)):
            failures.append(f"{name} is not in the package")
    binary = os.path.join(root, FILES[0])
    if os.path.isfile(binary) and not os.access(binary, os.X_OK):
        failures.append("the binary is not executable")

    validation = subprocess.run(["desktop-file-validate", os.path.join(root, FILES[1])],
                                capture_output=True, text=True, timeout=30)
    print(validation.stdout.strip() or "desktop entry: valid")
    if validation.returncode != 0 or " error: " in validation.stdout:
        failures.append(f"the desktop entry is not valid: {validation.stdout.strip()}")

    depends = subprocess.run(["dpkg-deb", "-f", package, "Depends"], capture_output=True, text=True,
                             check=True, timeout=30).stdout.strip()
    print(f"Depends: {depends}")
    for library in ("libc6", "libglut"):
        if library not in depends:
            failures.append(f"no dependency on {library}: {depends!r}")

    if not failures:
        with xsession.VirtualDisplay() as display, xsession.Orbitka(display, binary) as program:
            program.wait_for_window()
            program.pointer_to(320, 240)
            program.keys("Escape")
            status = program.wait_for_exit()
            print(f"unpacked binary: window shown, Escape, status {status}")
            if status != 0:
                failures.append(f"the unpacked binary ended with status {status}: {program.stderr()}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
