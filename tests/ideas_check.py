#!/usr/bin/env python3
"""Holds the numbers of docs/ideas.md to the program.

    ideas_check.py TRACE_SCENE TRACE_PATHS IDEAS_MD MATERIALS_H

- each state row (| after frame | field | bits | value |) against what
  `trace_scene --state FROM TO` prints for that frame, its value text
  being the float of those bits;
- the paths' line and the cube's corners against what trace_paths finds;
- the light and material rows against scene/materials.h.
Exits 1, naming each number that differs.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

STATE_ROW = re.compile(r"^\| (\d+) \| (\w+) \| (0x[0-9a-f]{8}) \| (-?[0-9.]+) \|$", re.M)
# The doc's tables name records of materials.h in backquotes: | `name` | numbers | ... |
RECORD_ROW = re.compile(r"^\| `(\w+)` \|(.*)\|$", re.M)


def float_bits(text):
    return struct.unpack("<I", struct.pack("<f", float(text)))[0]


def traced_state(trace_scene, first, last):
    """{frame: {field: bits}} of the pinned run, frames first to last."""
    output = subprocess.run([trace_scene, "--state", str(first), str(last)], check=True, capture_output=True, text=True).stdout
    states, frame = {}, None
    for line in output.splitlines():
        heading = re.match(r"frame (\d+) ", line)
        if heading:
            frame = int(heading.group(1))
            states[frame] = {}
        elif frame is not None and line.strip():
            name, word = line.split()[:2]
            states[frame][name] = int(word, 16)
    return states


def check_state_rows(text, trace_scene):
    rows = STATE_ROW.findall(text)
    if not rows:
        return ["no state rows (| after frame | field | bits | value |) found"]
    frames = [int(row[0]) for row in rows]
    states = traced_state(trace_scene, min(frames), max(frames))
    problems = []
    for frame, field, bits, value in rows:
        got = states.get(int(frame), {}).get(field)
        if got is None:
            problems.append(f"after frame {frame}: trace_scene --state prints no field {field}")
        elif got != int(bits, 16):
            problems.append(f"after frame {frame}: {field} is 0x{got:08x}, the doc says {bits}")
        if float_bits(value) != int(bits, 16):
            problems.append(f"after frame {frame}: {field}'s value {value} is the float 0x{float_bits(value):08x}, not {bits}")
    return problems


def check_paths(text, trace_paths):
    with tempfile.TemporaryDirectory() as out:
        summary = subprocess.run([trace_paths, out], check=True, capture_output=True, text=True).stdout.strip()
        with open(os.path.join(out, "cube_labels.gp"), encoding="utf-8") as labels:
            corners = re.findall(r'set label "([^"]*)" at ([-0-9.]+),([-0-9.]+)', labels.read())
    problems = [] if summary in text else [f"the paths' line is not in the doc: {summary}"]
    for label, x, z in corners:
        row = f"| ({x}, {z}) | {label} |".replace("-", "−")
        if row not in text:
            problems.append(f"no row for the corner at ({x}, {z}): {label}")
    return problems


def records(header):
    """{name: [numbers]} of each constexpr Material or Light initialiser."""
    with open(header, encoding="utf-8") as stream:
        source = stream.read()
    found = {}
    for name, body in re.findall(r"inline constexpr \w+ (\w+) = \{(.*?)\n\};", source, re.S):
        found[name] = [float(number) for number in re.findall(r"-?\d+\.?\d*(?=f)", body)]
    return found


def check_records(text, header):
    known = records(header)
    problems = []
    rows = RECORD_ROW.findall(text)
    for name in known:
        if name not in [row[0] for row in rows]:
            problems.append(f"{name} of {header} has no row")
    for name, cells in rows:
        if name not in known:
            problems.append(f"{name}: no such record in {header}")
            continue
        numbers = [float(number) for number in re.findall(r"-?\d+\.?\d*", cells)]
        wanted = known[name]
        if len(numbers) != len(wanted):
            # The materials' rows leave out each alpha, which is 1.
            wanted = [value for i, value in enumerate(wanted) if i % 4 != 3 or i == 12]
        if numbers != wanted:
            problems.append(f"{name}: the doc says {numbers}, {header} holds {known[name]}")
    return problems


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    trace_scene, trace_paths, ideas, materials = argv
    with open(ideas, encoding="utf-8") as stream:
        text = stream.read()
    problems = check_state_rows(text, trace_scene) + check_paths(text, trace_paths) + check_records(text, materials)
    for problem in problems:
        print(f"{ideas}: {problem}")
    if not problems:
        print(f"{ideas}: its state rows, paths and materials are the program's")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
