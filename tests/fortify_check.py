"""A _FORTIFY_SOURCE level that CXXFLAGS give is never lowered.

    fortify_check.py SOURCE_DIR SCRATCH_DIR

Configures the project in SCRATCH_DIR with each level in CXXFLAGS and reads
the level each of app/'s and scene/'s compile commands ends with: a level of 2
or more stays as given, a lower one is raised to 2.
"""

import json
import os
import shlex
import shutil
import subprocess
import sys

from check_hardening import fortify_level

# (CXXFLAGS, the level the sources must be compiled with)
CASES = [
    ("-D_FORTIFY_SOURCE=3", 3),
    ("-D_FORTIFY_SOURCE=1", 2),
    ("-O2 -Wp,-D_FORTIFY_SOURCE=3", 3),
    # Fedora's spelling, in its build logs.
    ("-O2 -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3", 3),
    ("-O2 -D_FORTIFY_SOURCE=3 -U_FORTIFY_SOURCE", 2),
]


def main():
    source, scratch = sys.argv[1:3]
    failures = []
    for flags, expected in CASES:
        shutil.rmtree(scratch, ignore_errors=True)
        configured = subprocess.run(
            ["cmake", "-S", source, "-B", scratch, "-DBUILD_TESTING=OFF", "-DCMAKE_BUILD_TYPE=Release"],
            env=dict(os.environ, CXXFLAGS=flags), capture_output=True, text=True)
        if configured.returncode != 0:
            failures.append(f"CXXFLAGS={flags!r}: configure failed: {configured.stdout}{configured.stderr}")
            continue
        with open(os.path.join(scratch, "compile_commands.json")) as commands:
            own = [entry for entry in json.load(commands)
                   if os.path.relpath(entry["file"], source).split(os.sep)[0] in ("app", "scene")]
        levels = {fortify_level(shlex.split(entry["command"]), entry["file"], entry["directory"]) for entry in own}
        print(f"CXXFLAGS={flags!r}: {len(own)} sources at level {sorted(levels)}")
        if not own or levels != {expected}:
            failures.append(f"CXXFLAGS={flags!r}: levels {sorted(levels)}, expected {expected}")
    shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
