"""Checks orbitka.exe from the outside: a static build that imports only
Windows' own DLLs, with its icon and version information, and a --version
that works under Wine with no display.

    exe_check.py --exe orbitka.exe --objdump OBJDUMP --version 1.0.0 --prefix WINEPREFIX
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))

import children  # noqa: E402
import wine  # noqa: E402

# Windows' own DLLs; msvcrt is the C runtime that every Windows has.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "opengl32.dll", "glu32.dll", "msvcrt.dll", "advapi32.dll"}


def utf16(text):
    return text.encode("utf-16-le")


def main():
    parser = argparse.ArgumentParser()
    for name in ("--exe", "--objdump", "--version", "--prefix"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    children.guard_signals()
    failures = []

    headers = children.run([args.objdump, "-p", args.exe], capture_output=True, text=True, timeout=60, check=True).stdout
    imports = sorted(set(name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)))
    print(f"{args.exe}: {os.path.getsize(args.exe)} bytes; imports {', '.join(imports)}")
    strange = [name for name in imports if name not in SYSTEM_DLLS]
    if strange or not imports:
        failures.append(f"imports DLLs that Windows does not have: {strange or imports}")

    data = open(args.exe, "rb").read()
    for key, value in (("FileVersion", args.version), ("ProductVersion", args.version), ("ProductName", "Orbitka")):
        if utf16(key) + b"\0\0" not in data or utf16(value) not in data:
            failures.append(f"no {key} {value} in the version information")
    # RT_ICON resources are PNG or BMP images; the 256-pixel one is PNG.
    if b"\x89PNG\r\n\x1a\n" not in data:
        failures.append("no icon image in the resources")

    if wine.launcher() is None:
        print("skipped running it: wine64 is not installed")
    else:
        env = wine.headless_env(args.prefix)
        result = children.run([wine.launcher(), args.exe, "--version"], env=env, capture_output=True, text=True,
                              timeout=60, stdin=subprocess.DEVNULL)
        print(f"under Wine, no display: --version printed {result.stdout.strip()!r}, status {result.returncode}")
        if result.returncode != 0 or result.stdout.strip() != f"orbitka {args.version}":
            failures.append(f"--version under Wine: {result.returncode} {result.stdout!r} {result.stderr[-500:]!r}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
