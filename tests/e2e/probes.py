"""Pixel probes of a picture, piglit's way, and where the program's
projection puts a point: what every platform's checks look at.
"""

import math

from colours import BLACK, COPPER, GOLD, GREY_METAL

# The fewest pixels of each material in any frame of a 640 x 480 picture;
# smallest of them, the sphere at its farthest, about 7 pixels in radius.
MATERIAL_MINIMUMS = {GOLD: 300, GREY_METAL: 300, COPPER: 80}


def corners(width, height):
    """Two pixels in from each corner of a picture: background in every frame."""
    return [(2, 2), (width - 3, 2), (2, height - 3), (width - 3, height - 3)]


def probe(image, x, y, expected, where=""):
    """Checks one pixel against a colour or a hue; says what it saw if not."""
    observed = image.pixel(x, y)
    if expected.matches(observed):
        return True
    print(f"Probe {where} at ({x}, {y})\n  Expected: {expected}\n  Observed: {observed}")
    return False


def project(point, eye, width, height, fovy=45.0, near=1.0):
    """Window pixel (x from the left, y from the top) of a world point, for
    gluLookAt(eye, origin, +y up) and gluPerspective(fovy, width / height)."""
    fx, fy, fz = (-e for e in eye)
    length = math.sqrt(fx * fx + fy * fy + fz * fz)
    f = (fx / length, fy / length, fz / length)
    s = (f[1] * 0 - f[2] * 1, f[2] * 0 - f[0] * 0, f[0] * 1 - f[1] * 0)  # f x up
    s_len = math.sqrt(sum(c * c for c in s))
    s = tuple(c / s_len for c in s)
    u = (s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0])
    d = tuple(p - e for p, e in zip(point, eye))
    cx, cy, depth = (sum(a * b for a, b in zip(d, s)), sum(a * b for a, b in zip(d, u)),
                     sum(a * b for a, b in zip(d, f)))
    if depth < near:
        raise ValueError("point behind the near plane")
    scale = 1.0 / math.tan(math.radians(fovy) / 2)
    aspect = width / height
    ndc_x, ndc_y = scale * cx / (aspect * depth), scale * cy / depth
    return (ndc_x + 1) / 2 * width, (1 - ndc_y) / 2 * height


def corners_are_background(image):
    """Probes the four corners for the background; says what it saw at each that is not."""
    passed = True
    for x, y in corners(image.width, image.height):
        passed = probe(image, x, y, BLACK, "corner") and passed
    return passed
