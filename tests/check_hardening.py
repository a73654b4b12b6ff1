"""Checks the built program for the distribution-style hardening.

    check_hardening.py --fortify|--no-fortify BINARY COMPILE_COMMANDS_JSON

From the binary (readelf): a position-independent executable, a read-only
relocation segment, and immediate binding. From the compile commands of the
program's own sources: the stack protector and, where the build decided that
it compiles optimised (--fortify), _FORTIFY_SOURCE with optimisation; without
optimisation, no _FORTIFY_SOURCE of ours, which would only warn. The level
in force is the last -D_FORTIFY_SOURCE or -U_FORTIFY_SOURCE on the command
line, else the compiler's own (Ubuntu's GCC defines one); it must be 2 or more. The binary itself shows a canary or a checked libc call only
where the code has something to protect; what it shows is printed.
"""

import json
import os
import re
import subprocess
import sys


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


def fortify_level(words):
    """The _FORTIFY_SOURCE level a compile command gives, 0 for none."""
    level = None
    for word in words:
        if word == "-U_FORTIFY_SOURCE":
            level = 0
        elif word.startswith(("-D_FORTIFY_SOURCE", "-Wp,-D_FORTIFY_SOURCE")):
            value = word.partition("=")[2]
            level = int(value) if value.isdigit() else 1
    if level is not None:
        return level
    optimisation = [word for word in words if word.startswith("-O")][-1:]
    predefined = subprocess.run([words[0], *optimisation, "-dM", "-E", "-x", "c++", "/dev/null"],
                                check=True, capture_output=True, text=True).stdout
    found = re.search(r"^#define _FORTIFY_SOURCE (\d+)", predefined, re.M)
    return int(found.group(1)) if found else 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("--fortify", "--no-fortify"):
        sys.exit(__doc__)
    fortify, binary, commands_path = sys.argv[1] == "--fortify", sys.argv[2], sys.argv[3]
    failures = []

    header, segments, dynamic = readelf("-h", binary), readelf("-l", binary), readelf("-d", binary)
    if not re.search(r"Type:\s+DYN", header):
        failures.append("not a position-independent executable (ELF type is not DYN)")
    if "GNU_RELRO" not in segments:
        failures.append("no GNU_RELRO segment")
    if not re.search(r"\(FLAGS\)\s+.*BIND_NOW|\(FLAGS_1\)\s+.*\bNOW\b", dynamic):
        failures.append("no immediate binding (BIND_NOW)")

    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    own = [entry for entry in json.load(open(commands_path))
           if os.path.relpath(entry["file"], root).split(os.sep)[0] in ("app", "scene")]
    if not own:
        failures.append("no compile commands for app/ and scene/")
    levels = set()
    for entry in own:
        command = entry.get("command") or " ".join(entry["arguments"])
        name = os.path.relpath(entry["file"], root)
        words = command.split()
        if "-fstack-protector-strong" not in words:
            failures.append(f"{name}: compiled without -fstack-protector-strong")
        optimisations = [word for word in words if word.startswith("-O")]
        optimised = bool(optimisations) and optimisations[-1] != "-O0"
        level = fortify_level(words)
        levels.add(level)
        if fortify and level < 2:
            failures.append(f"{name}: compiled with _FORTIFY_SOURCE at level {level}, below 2")
        if fortify and not optimised:
            failures.append(f"{name}: _FORTIFY_SOURCE needs optimisation, and the last -O is {optimisations[-1:]}")
        if not fortify and "-D_FORTIFY_SOURCE=2" in words and not optimised:
            failures.append(f"{name}: our _FORTIFY_SOURCE=2 without optimisation")
        if not re.search(r"(^|\s)-f(PIE|PIC|pie|pic)", command):
            failures.append(f"{name}: not position-independent code")

    symbols = readelf("--dyn-syms", binary)
    guarded = sorted(set(re.findall(r"\b(__stack_chk_fail|__\w+_chk)\b", symbols)))
    fortified = f"and _FORTIFY_SOURCE={'/'.join(map(str, sorted(levels)))}" if fortify else "(unoptimised: no _FORTIFY_SOURCE)"
    print(f"{binary}: PIE, RELRO, BIND_NOW checked; {len(own)} sources with the stack protector "
          f"{fortified}; imported checks: {', '.join(guarded) or 'none (no local arrays or fortifiable calls)'}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
