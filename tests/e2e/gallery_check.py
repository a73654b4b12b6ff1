"""The gallery (examples/) natively, over the system's freeglut and Mesa, on
private displays: each program draws, and holds still from gallery.FRAME on,
the same picture bit for bit thirty frames later. What the other platforms'
pictures are compared with.

    gallery_check.py --examples SOURCE/examples --build BUILD --capture BUILD/tools/libframe_capture.so \
                     [--artifacts DIR] [Class.test_name ...]

Exit status 77 (a skip for ctest) where Xvfb, xdotool or ImageMagick is missing.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "scripts", "lib"), HERE]

import children  # noqa: E402
import gallery  # noqa: E402
from checking import EnteringCase, keep_pictures_in, run_checks  # noqa: E402
from xdisplay import missing_tools  # noqa: E402

OPTIONS = argparse.Namespace()


class Gallery(EnteringCase):
    def test_each_example_draws_and_holds_still(self):
        names = gallery.examples(OPTIONS.examples)
        self.assertTrue(names, f"no example in {OPTIONS.examples}")
        for name in names:
            with self.subTest(example=name):
                gallery.window_title(os.path.join(OPTIONS.examples, f"{name}.cpp"))  # one the others can find
                held, later = gallery.native_pictures(gallery.native_binary(OPTIONS.build, name), OPTIONS.capture,
                                                      (gallery.FRAME, gallery.LATER))
                drawn = held.count(lambda p: max(p) > 12)
                self.assertGreater(drawn, held.width * held.height // 50,
                                   f"{name} drew {drawn} of {held.width * held.height} pixels at frame {gallery.FRAME}")
                self.assertSamePicture(held, later, f"{name} moved between frames {gallery.FRAME} and {gallery.LATER}")


def main():
    parser = argparse.ArgumentParser(description="The gallery's checks, natively")
    parser.add_argument("--examples", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--capture", required=True)
    parser.add_argument("--artifacts")
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, value and os.path.abspath(value))
    keep_pictures_in(OPTIONS.artifacts)
    children.guard_signals()
    run_checks(rest, missing_tools())


if __name__ == "__main__":
    main()
