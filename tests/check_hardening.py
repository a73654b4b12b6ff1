"""Checks the built program for the distribution-style hardening.

    check_hardening.py --fortify|--no-fortify BINARY COMPILE_COMMANDS_JSON

From the binary (readelf): a position-independent executable, a read-only
relocation segment, and immediate binding. From the compile commands of the
program's own sources: the stack protector and, where the build decided that
it compiles optimised (--fortify), _FORTIFY_SOURCE with optimisation; without
optimisation, no _FORTIFY_SOURCE of ours, which would only warn. The level
in force is the one the compiler itself gives each file, with all of its
flags (see fortify_level); it must be 2 or more. The binary itself shows a
canary or a checked libc call only where the code has something to protect;
what it shows is printed.
"""

import json
import os
import re
import shlex
import subprocess
import sys


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


# Options of a compile command that write files, or name what is compiled:
# left out when the command is run again to preprocess only.
OUTPUT_OPTIONS = {"-o", "-MF", "-MT", "-MQ"}
DEPENDENCY_OPTIONS = {"-MD", "-MMD", "-c"}


def fortify_level(words, source=None, directory=None):
    """The _FORTIFY_SOURCE level in force for a compile command, 0 for none.

    The compiler itself says it: the command is run again to preprocess only
    (-dM -E), with every flag as given, so that each spelling counts as the
    compiler reads it (-D, -U, -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3,
    a specs file, a compiler's own default). glibc's <features.h> turns the
    request into __USE_FORTIFY_LEVEL (0 without optimisation), which is read
    where the file includes it; else the _FORTIFY_SOURCE macro. Without the
    source (a command of a configured but unbuilt tree), an empty file is
    preprocessed with the same flags, and <features.h> included.
    """
    command, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in OUTPUT_OPTIONS:
            skip = True
        elif word in DEPENDENCY_OPTIONS or word.startswith(("-MF", "-MT", "-MQ")) or word == source:
            continue
        else:
            command.append(word)
    source_input = ["-x", "c++", source] if source else ["-x", "c++", "-include", "features.h", "/dev/null"]
    preprocessed = subprocess.run([words[0], *command, "-dM", "-E", *source_input, "-o", "-"],
                                  cwd=directory, check=True, capture_output=True, text=True).stdout
    for macro in ("__USE_FORTIFY_LEVEL", "_FORTIFY_SOURCE"):
        found = re.search(rf"^#define {macro} (\d+)\s*$", preprocessed, re.M)
        if found:
            return int(found.group(1))
    return 0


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
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        command = " ".join(words)
        name = os.path.relpath(entry["file"], root)
        if "-fstack-protector-strong" not in words:
            failures.append(f"{name}: compiled without -fstack-protector-strong")
        optimisations = [word for word in words if word.startswith("-O")]
        optimised = bool(optimisations) and optimisations[-1] != "-O0"
        level = fortify_level(words, entry["file"], entry.get("directory"))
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
