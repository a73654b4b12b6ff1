"""Every icon has a transparent background: its corners are fully
transparent, and its middle, on the teapot, is mostly opaque.

    icons_check.py ICON...

PNGs (8-bit RGBA, as scripts/screenshot writes them) and every image of a
Windows .ico (32-bit BMP or PNG entries).
"""

import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))

from icon_data import read_rgba  # noqa: E402


def png_alphas(path):
    width, height, rows = read_rgba(path)
    return width, height, lambda x, y: rows[y][x * 4 + 3]


def ico_images(path):
    """(name, width, height, alpha at (x, y)) for each image in an .ico."""
    with open(path, "rb") as ico:
        data = ico.read()
    count = struct.unpack("<HHH", data[:6])[2]
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * index:22 + 16 * index])
        entry = data[offset:offset + size]
        name = f"{path}[{index}]"
        if entry[:8] == b"\x89PNG\r\n\x1a\n":
            # A private folder: a name of its own that no other user can have planted.
            with tempfile.TemporaryDirectory(prefix="icons-check-") as scratch:
                png = os.path.join(scratch, "entry.png")
                with open(png, "xb") as out:
                    out.write(entry)
                yield (name, *png_alphas(png))
            continue
        width, height = width or 256, height or 256
        if bits != 32:
            raise ValueError(f"{name}: {bits} bits per pixel, no alpha channel")
        header = struct.unpack("<I", entry[:4])[0]
        # Bottom-up rows of BGRA after the header.
        yield name, width, height, lambda x, y, e=entry, w=width, h=height, o=header: e[o + ((h - 1 - y) * w + x) * 4 + 3]


def main():
    failures = []
    for path in sys.argv[1:]:
        images = ico_images(path) if path.endswith(".ico") else [(path, *png_alphas(path))]
        for name, width, height, alpha in images:
            corners = [alpha(x, y) for x in (0, width - 1) for y in (0, height - 1)]
            middle = alpha(width // 2, height // 2)
            print(f"{os.path.basename(name)}: {width}x{height}, corner alpha {corners}, middle {middle}")
            if any(corners) or middle < 128:
                failures.append(f"{name}: corners {corners} (0 expected), middle {middle} (128 or more expected)")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
