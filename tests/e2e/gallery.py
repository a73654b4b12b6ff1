"""The gallery's programs (examples/), as each platform's checks see them:
every one holds still from FRAME on, so that its picture from then on is the
one to compare, natively frame for frame and elsewhere with the native one.
"""

import os
import re
import tempfile

import children
from captures import capture
from pictures import read_ppm

FRAME = 120  # every example has stopped moving by this frame
LATER = 150  # and still shows the same then


def examples(sources):
    """The gallery's names, from its folder of sources: solids for solids.cpp."""
    return sorted(name[:-4] for name in os.listdir(sources) if name.endswith(".cpp"))


def window_title(source):
    """The title the program gives its window, from its glutCreateWindow call."""
    with open(source, encoding="utf-8") as text:
        found = re.findall(r'glutCreateWindow\(\s*"([^"\\]+)"\s*\)', text.read())
    if len(found) != 1:
        raise ValueError(f"{source}: {len(found)} glutCreateWindow calls with a plain title, not one")
    return found[0]


def native_pictures(binary, capture_library, frames=(FRAME,)):
    """The pictures of the native build at the given frames, exactly as drawn."""
    folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-gallery-"))
    try:
        capture(binary, capture_library, folder, 1, max(frames), "", frames=",".join(map(str, frames)))
        return [read_ppm(os.path.join(folder, f"frame-{frame:05d}.ppm")) for frame in frames]
    finally:
        children.remove(folder)


def native_binary(build, name):
    """Where a build puts the native example (examples/CMakeLists.txt)."""
    return os.path.join(build, "examples", name, name)
