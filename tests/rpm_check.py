"""Builds the RPM with CPack and checks it as an RPM distribution would.

    rpm_check.py --cpack-config BUILD/CPackConfig.cmake --rpmlint-config FILE --scratch DIR

rpmlint finds no error; the header has the licence, the summary, the
description, the group and the URL; the file name is NAME-VERSION-RELEASE.ARCH.rpm;
and the package owns no folder that the file system or the icon theme owns.
Exit status 77 (a skip) where rpmbuild or rpmlint is missing.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

SHARED = ["/usr", "/usr/bin", "/usr/share", "/usr/share/applications", "/usr/share/metainfo", "/usr/share/doc",
          "/usr/share/man", "/usr/share/man/man6", "/usr/share/icons", "/usr/share/icons/hicolor"] + [
    f"/usr/share/icons/hicolor/{n}x{n}{apps}" for n in (16, 32, 48, 64, 128, 256) for apps in ("", "/apps")]


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=300)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack-config", required=True)
    parser.add_argument("--rpmlint-config", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    missing = [tool for tool in ("cpack", "rpmbuild", "rpm", "rpmlint") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return 77

    shutil.rmtree(args.scratch, ignore_errors=True)
    built = run("cpack", "-G", "RPM", "--config", args.cpack_config, "-B", args.scratch)
    packages = glob.glob(os.path.join(args.scratch, "*.rpm"))
    if built.returncode != 0 or len(packages) != 1:
        print(f"FAIL: cpack made {packages}: {built.stdout}{built.stderr}")
        return 1
    package = packages[0]
    failures = []

    lint = run("rpmlint", "-c", args.rpmlint_config, package)
    print("\n".join(line for line in lint.stdout.splitlines() if re.search(r": [EW]: |packages? and", line)))
    if not re.search(r"\b0 errors\b", lint.stdout):
        failures.append("rpmlint reports errors")

    fields = {}
    for tag in ("NAME", "VERSION", "RELEASE", "ARCH", "LICENSE", "SUMMARY", "DESCRIPTION", "GROUP", "URL"):
        fields[tag] = run("rpm", "-qp", "--qf", f"%{{{tag}}}", package).stdout
    print(f"{os.path.basename(package)}: License {fields['LICENSE']}, Group {fields['GROUP']}, URL {fields['URL']}")
    expected_name = "{NAME}-{VERSION}-{RELEASE}.{ARCH}.rpm".format(**fields)
    if os.path.basename(package) != expected_name:
        failures.append(f"file name {os.path.basename(package)}, expected {expected_name}")
    if fields["LICENSE"] != "MIT":
        failures.append(f"License {fields['LICENSE']!r}")
    for tag in ("SUMMARY", "DESCRIPTION", "GROUP", "URL"):
        if fields[tag] in ("", "(none)", "unknown"):
            failures.append(f"{tag} is {fields[tag]!r}")
    if "orbitka" not in fields["DESCRIPTION"].lower() or "teapot" not in fields["DESCRIPTION"]:
        failures.append(f"the description is not ours: {fields['DESCRIPTION']!r}")

    owned = run("rpm", "-qpl", package).stdout.split()
    shared = sorted(set(owned) & set(SHARED))
    print(f"{len(owned)} paths, shared folders owned: {shared or 'none'}")
    if shared:
        failures.append(f"owns shared folders: {shared}")
    for path in ("/usr/bin/orbitka", "/usr/share/man/man6/orbitka.6.gz", "/usr/share/applications/orbitka.desktop"):
        if path not in owned:
            failures.append(f"{path} is not in the package")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
