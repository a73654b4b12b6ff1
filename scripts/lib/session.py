"""The harness's pictures and private displays, for the scripts.

    session.py screenshot --binary B --out F.png    the window after a few seconds
    session.py icon --binary B --library L --out F.png
                                                    a 256-pixel square around the teapot
    session.py capture --binary B --library L --out-dir D --last N ...
                                                    the pictures of exact frames
    session.py with-display [--timeout S] -- COMMAND...
                                                    a command on a private display

Exit status 77 (a skip, for the checks run through with-display) where Xvfb
or another X tool is missing.
"""

import argparse
import os
import subprocess
import sys

import children
from captures import capture, icon, screenshot
from xdisplay import VirtualDisplay, missing_tools


def with_display(argv, timeout):
    """Runs a command on a private display; its status, or 124 (as timeout(1)
    says) when it is still running after timeout seconds."""
    with VirtualDisplay() as display:
        process = children.popen(argv, env=display.env(), stdin=subprocess.DEVNULL)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            print(f"session: {argv[0]} still running after {timeout:g} s; ended it", file=sys.stderr)
            return 124
        finally:
            children.stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    shot = commands.add_parser("screenshot", help="save a PNG of the window after a few seconds")
    shot.add_argument("--binary", required=True)
    shot.add_argument("--out", required=True)
    shot.add_argument("--seconds", type=float, default=3.0)
    make_icon = commands.add_parser("icon", help="save a 256 x 256 PNG of the teapot, for the desktop icons")
    make_icon.add_argument("--binary", required=True)
    make_icon.add_argument("--library", required=True, help="the frame_capture library")
    make_icon.add_argument("--frame", type=int, default=20)
    make_icon.add_argument("--out", required=True)
    record = commands.add_parser("capture", help="save the pictures of exact frames, for the animation")
    record.add_argument("--binary", required=True)
    record.add_argument("--library", required=True, help="the frame_capture library")
    record.add_argument("--out-dir", required=True)
    record.add_argument("--every", type=int, default=1)
    record.add_argument("--last", type=int, required=True)
    record.add_argument("--choices", default="", help='menu choices after given frames, as in "240:2"')
    record.add_argument("--frames", default="", help='keep just these frames, as in "1,300,1000"')
    on_display = commands.add_parser("with-display", help="run a command on a private display")
    on_display.add_argument("--timeout", type=float, default=900,
                            help="seconds after which the command is ended (default 900)")
    on_display.add_argument("argv", nargs=argparse.REMAINDER, help="-- COMMAND [ARG...]")
    args = parser.parse_args()
    children.guard_signals()
    missing = missing_tools()
    if missing:
        print(f"session: missing {', '.join(missing)}", file=sys.stderr)
        sys.exit(77)
    if args.command == "with-display":
        argv = args.argv[1:] if args.argv[:1] == ["--"] else args.argv
        sys.exit(with_display(argv, args.timeout))
    if args.command == "capture":
        print(capture(args.binary, args.library, os.path.abspath(args.out_dir), args.every, args.last, args.choices,
                      frames=args.frames))
    elif args.command == "icon":
        print(os.path.abspath(icon(args.binary, args.library, args.out, args.frame)))
    else:
        print(os.path.abspath(screenshot(args.binary, args.out, args.seconds)))


if __name__ == "__main__":
    main()
