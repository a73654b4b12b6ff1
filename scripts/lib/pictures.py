"""Pictures as the harness handles them: an Image of 8-bit RGB pixels, with
counting and bounding boxes; a PNG writer, a reader for the PPM files that
frame_capture saves, a square cut out of a picture, what tells two
pictures apart in words, and how alike two GL implementations' pictures of
one scene are.
"""

import hashlib
import struct
import zlib


class Image:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def pixels(self):
        data = self.data
        for i in range(0, len(data), 3):
            yield data[i], data[i + 1], data[i + 2]

    def count(self, predicate):
        return sum(1 for p in self.pixels() if predicate(p))

    def region(self, predicate):
        """Bounding box (left, top, right, bottom) and count of the pixels that match."""
        left, top, right, bottom, count = self.width, self.height, -1, -1, 0
        width, data = self.width, self.data
        for i in range(0, len(data), 3):
            if predicate((data[i], data[i + 1], data[i + 2])):
                x, y = (i // 3) % width, (i // 3) // width
                left, right = min(left, x), max(right, x)
                top, bottom = min(top, y), max(bottom, y)
                count += 1
        return (left, top, right, bottom), count


def write_png(path, image):
    """Saves an Image as an 8-bit RGB PNG."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    stride = image.width * 3
    rows = b"".join(b"\0" + image.data[y * stride:(y + 1) * stride] for y in range(image.height))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def read_ppm(path):
    """A picture that frame_capture saved (binary PPM, 8 bits a channel)."""
    with open(path, "rb") as ppm:
        if ppm.readline().strip() != b"P6":
            raise ValueError(f"{path}: not a binary PPM")
        width, height = map(int, ppm.readline().split())
        ppm.readline()  # the largest value: 255
        return Image(width, height, ppm.read())


def square_around(image, box, size):
    """A size x size Image centred on a box (left, top, right, bottom), moved
    inwards where it would leave the picture."""
    left, top, right, bottom = box
    x = min(max((left + right) // 2 - size // 2, 0), image.width - size)
    y = min(max((top + bottom) // 2 - size // 2, 0), image.height - size)
    stride = image.width * 3
    data = b"".join(image.data[(y + row) * stride + x * 3:(y + row) * stride + (x + size) * 3] for row in range(size))
    return Image(size, size, data)


def digest(image):
    """A short name for a picture's pixels: the start of their SHA-256."""
    return hashlib.sha256(image.data).hexdigest()[:12]


def difference(first, second):
    """Two pictures told apart in words: their sizes, or how many pixels
    differ and the first of them, and their digests."""
    if (first.width, first.height) != (second.width, second.height):
        return (f"{first.width}x{first.height} against {second.width}x{second.height}, "
                f"sha256 {digest(first)} against {digest(second)}")
    differing, where = 0, None
    a, b = first.data, second.data
    for i in range(0, len(a), 3):
        if a[i:i + 3] != b[i:i + 3]:
            differing += 1
            if where is None:
                where = i // 3
    total = first.width * first.height
    if where is None:
        return f"all {total} pixels alike, sha256 {digest(first)}"
    x, y = where % first.width, where // first.width
    return (f"{differing} of {total} pixels differ, the first at ({x}, {y}): {first.pixel(x, y)} against "
            f"{second.pixel(x, y)}; sha256 {digest(first)} against {digest(second)}")


# Two GL implementations draw one scene alike where the silhouettes (what is
# not background) overlap this much and the colours inside both differ this
# little on average.
MIN_IOU = 0.99
MAX_MEAN_DIFFERENCE = 2  # per channel, of 255


def silhouette(image):
    return [max(p) > 12 for p in image.pixels()]


def likeness(reference, other):
    """IoU of the two silhouettes, and the mean colour difference per channel inside both."""
    a, b = silhouette(reference), silhouette(other)
    both = sum(1 for x, y in zip(a, b) if x and y)
    either = sum(1 for x, y in zip(a, b) if x or y)
    sums = [0, 0, 0]
    for inside, p, q in zip((x and y for x, y in zip(a, b)), reference.pixels(), other.pixels()):
        if inside:
            for channel in range(3):
                sums[channel] += abs(p[channel] - q[channel])
    return both / either if either else 0.0, [s / both if both else 255.0 for s in sums]


def alike(reference, other):
    """Whether the two pictures are of one scene by the measure above, and it in words."""
    if (reference.width, reference.height) != (other.width, other.height):
        return False, f"{reference.width}x{reference.height} against {other.width}x{other.height}"
    iou, mean = likeness(reference, other)
    words = f"IoU {iou:.4f}, mean colour difference inside {', '.join(f'{d:.2f}' for d in mean)} (of 255, R G B)"
    return iou >= MIN_IOU and max(mean) <= MAX_MEAN_DIFFERENCE, words
