"""Checks orbitka.exe from the outside: a static build that imports only
Windows' KnownDLLs, with the stack protector and checked calls, its icon,
version information and manifest, and a --version that works under Wine with
no display; and orbitka.com, the way in from cmd.exe, imports and hardening
alike, with its icon and version information: the text and the status that
the shell sees.

    exe_check.py --exe orbitka.exe --com orbitka.com --objdump OBJDUMP --windres WINDRES --version 1.0.0 \
                 --prefix WINEPREFIX [--fortified]

Where Wine differs from Windows: with the standard handles redirected (the
check's pipes), Wine lends even a GUI program those handles and cmd.exe waits
for it, so orbitka.exe alone would print here too; the .com's own part shows
where orbitka.exe is missing beside it. In a console (a terminal's, under
Wine), a GUI program cannot write to the console's handles, as on Windows 7:
the .com relays its text there.
"""

import argparse
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))

import children  # noqa: E402
import resources  # noqa: E402
import wine  # noqa: E402

# The DLLs the programs may import: Windows' KnownDLLs, which Windows takes
# from System32 alone (msvcrt is the C runtime that every Windows has).
# Another DLL imported directly, opengl32.dll or glu32.dll among them, would
# be looked for in the program's own folder first, before any code of ours
# could say otherwise: the GLUT loads those two from System32 itself.
KNOWN_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll"}


def import_faults(objdump, path):
    """What a program imports that is no KnownDLL."""
    headers = children.run([objdump, "-p", path], capture_output=True, text=True, timeout=60, check=True).stdout
    imports = sorted(set(name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)))
    print(f"{path}: {os.path.getsize(path)} bytes; imports {', '.join(imports)}")
    strange = [name for name in imports if name not in KNOWN_DLLS]
    if strange or not imports:
        return [f"{os.path.basename(path)} imports DLLs that are not Windows' KnownDLLs: {strange or imports}"]
    return []


def hardening_faults(objdump, path, fortified):
    """The stack protector's checks, and the checked calls of _FORTIFY_SOURCE
    (libssp's __memcpy_chk and the like), as calls in the program's code."""
    code = children.run([objdump, "-d", path], capture_output=True, text=True, timeout=120, check=True).stdout
    canaries = len(re.findall(r"call +[0-9a-f]+ <__stack_chk_fail>", code))
    checked = sorted(set(re.findall(r"call +[0-9a-f]+ <(__[a-z0-9]+_chk)>", code)))
    print(f"{os.path.basename(path)}: {canaries} calls of __stack_chk_fail; checked calls {checked}")
    faults = []
    if canaries == 0:
        faults.append(f"{os.path.basename(path)}: no function checks its stack canary (-fstack-protector-strong)")
    if fortified and not checked:
        faults.append(f"{os.path.basename(path)}: no checked call of _FORTIFY_SOURCE (__memcpy_chk ...)")
    return faults


def as_shown(terminal_text):
    """The text a terminal shows: Wine's console moves the cursor on for a
    space (CSI n C) and hides and shows it around each write."""
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), terminal_text)
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)


def on_a_terminal(command, env, cwd, timeout=60):
    """The status and the text of a command whose standard handles are a
    terminal, as a console's are: Wine gives it a console of its own."""
    master, slave = pty.openpty()
    try:
        process = children.popen(command, env=env, cwd=cwd, stdin=slave, stdout=slave, stderr=slave)
    finally:
        os.close(slave)
    text, deadline = b"", time.monotonic() + timeout
    # Wine's console host writes the program's text to the terminal on its
    # own time, and on a loaded machine later than a second after the
    # launcher has ended: read until every writer has gone, or, once the
    # launcher has ended, the terminal has been quiet for five seconds.
    quiet_since = None
    try:
        while time.monotonic() < deadline:
            if select.select([master], [], [], 0.5)[0]:
                try:
                    chunk = os.read(master, 4096)
                except OSError:  # EIO: the terminal's last writer has gone
                    break
                if not chunk:
                    break
                text += chunk
                quiet_since = None
            elif process.poll() is not None:
                quiet_since = quiet_since or time.monotonic()
                if time.monotonic() - quiet_since >= 5:
                    break
        return process.wait(timeout=max(1, deadline - time.monotonic())), as_shown(text.decode("utf-8", errors="replace"))
    finally:
        os.close(master)
        children.stop(process)


def console_faults(args, env):
    """What cmd.exe shows for "orbitka ..." typed in the program's folder."""
    faults = []
    folder = tempfile.mkdtemp(prefix="orbitka-console-")
    try:
        for path in (args.exe, args.com):
            shutil.copy(path, folder)

        def cmd(*words):
            return children.run([wine.launcher(), "cmd", "/c", *words], env=env, cwd=folder, capture_output=True,
                                timeout=60, stdin=subprocess.DEVNULL)

        cases = (  # words, status, the text's place, what it holds
            (("orbitka", "--version"), 0, "stdout", f"orbitka {args.version}\r\n"),
            (("orbitka", "/?"), 0, "stdout", "  -iconic             start minimised"),
            (("orbitka", "-display", ":0"), 2, "stderr", "orbitka: unknown option '-display'"),
            (("orbitka", "Jiří"), 2, "stderr", "orbitka: unexpected argument 'Jiří'"),
        )
        for words, status, place, text in cases:
            result = cmd(*words)
            shown = getattr(result, place).decode("utf-8", errors="replace")
            print(f"cmd /c {' '.join(words)}: status {result.returncode}, {place} {shown[:60]!r}")
            if result.returncode != status or text not in shown:
                faults.append(f"cmd /c {' '.join(words)}: status {result.returncode}, {place} {shown!r}")
        # In a console window itself, where orbitka.exe, a GUI program, cannot
        # write to the console's handles (nor on Windows 7).
        cases = (  # words, status, what the console shows
            (("orbitka", "--version"), 0, f"orbitka {args.version}"),
            (("orbitka", "/?"), 0, "Pouze pohyb těles"),
            (("orbitka", "-display", ":0"), 2, "orbitka: unknown option '-display'"),
        )
        for words, status, text in cases:
            returned, shown = on_a_terminal([wine.launcher(), "cmd", "/c", *words], env, folder)
            print(f"in a console, {' '.join(words)}: status {returned}, {len(shown)} characters shown")
            if returned != status or text not in shown:
                faults.append(f"in a console, {' '.join(words)}: status {returned}, shown {shown!r}")
        os.remove(os.path.join(folder, os.path.basename(args.exe)))
        alone = cmd("orbitka", "--version")  # "orbitka" is orbitka.com, and it says what is missing
        if alone.returncode != 1 or b"orbitka.exe" not in alone.stderr:
            faults.append(f"orbitka.com without orbitka.exe: {alone.returncode} {alone.stderr!r}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return faults


def resource_faults(found, name, described, version):
    """What is missing from a program's icon and version information."""
    numbers = tuple(int(part) for part in version.split(".")) + (0,)
    expected = {"FileDescription": described, "OriginalFilename": name, "ProductName": "Orbitka",
                "FileVersion": version, "ProductVersion": version, "CompanyName": "The Orbitka developers"}
    print(f"{name}: version {found.file_version}, icons {found.icon_sizes}, {found.strings.get('FileDescription')!r}")
    faults = [f"{name}: {key} is {found.strings.get(key)!r}, not {value!r}"
              for key, value in expected.items() if found.strings.get(key) != value]
    if not found.strings.get("Comments"):
        faults.append(f"{name}: no Comments in the version information")
    if (found.file_version, found.product_version) != (numbers, numbers):
        faults.append(f"{name}: FILEVERSION {found.file_version}, PRODUCTVERSION {found.product_version}, not {numbers}")
    if found.translations != [(0x409, 1200)]:
        faults.append(f"{name}: translations {found.translations}, not US English in UTF-16 (0x409, 1200)")
    if found.icon_sizes != [16, 32, 48, 64, 128, 256]:
        faults.append(f"{name}: icon sizes {found.icon_sizes}, not 16 to 256 pixels")
    return faults


def main():
    parser = argparse.ArgumentParser()
    for name in ("--exe", "--com", "--objdump", "--windres", "--version", "--prefix"):
        parser.add_argument(name, required=True)
    parser.add_argument("--fortified", action="store_true", help="the build compiles with _FORTIFY_SOURCE")
    args = parser.parse_args()
    children.guard_signals()
    failures = []

    for path in (args.exe, args.com):
        failures += import_faults(args.objdump, path)
    for path in (args.exe, args.com):
        failures += hardening_faults(args.objdump, path, args.fortified)

    # Explorer, Task Manager and the file's Details read the version
    # information; FileDescription is the name they show. orbitka.com, which
    # Explorer lists beside orbitka.exe as a second "orbitka", says what it is.
    for path, described in ((args.exe, "Orbitka"), (args.com, "Orbitka for the command prompt")):
        failures += resource_faults(resources.read(args.windres, path), os.path.basename(path), described, args.version)
    data = open(args.exe, "rb").read()
    # The manifest is stored as its XML.
    for entry in (b"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", b"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                  b"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                  b">PerMonitorV2, PerMonitor</dpiAwareness>", b">true/pm</dpiAware>", b">UTF-8</activeCodePage>"):
        if entry not in data:
            failures.append(f"the manifest lacks {entry.decode()}")
    # RT_ICON resources are PNG or BMP images; the 256-pixel one is PNG.
    if b"\x89PNG\r\n\x1a\n" not in data:
        failures.append("no PNG icon image in the resources")

    ran = wine.launcher() is not None
    if not ran:
        print("skipped running it: wine64 is not installed")
    else:
        env = wine.headless_env(args.prefix)
        result = children.run([wine.launcher(), args.exe, "--version"], env=env, capture_output=True, text=True,
                              timeout=60, stdin=subprocess.DEVNULL)
        print(f"under Wine, no display: --version printed {result.stdout.strip()!r}, status {result.returncode}")
        if result.returncode != 0 or result.stdout.strip() != f"orbitka {args.version}":
            failures.append(f"--version under Wine: {result.returncode} {result.stdout!r} {result.stderr[-500:]!r}")
        failures += console_faults(args, env)

    for failure in failures:
        print("FAIL:", failure)
    # What could be checked passed, but the run under Wine is missing: a skip.
    return 1 if failures else 0 if ran else 77


if __name__ == "__main__":
    sys.exit(main())
