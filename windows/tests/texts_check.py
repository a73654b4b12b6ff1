"""Checks the zip's and the installer's texts as Notepad reads them: CRLF
line ends only, valid UTF-8, a BOM exactly where a file is not plain ASCII
(older Notepads read a file without one as ANSI), and a title underline as
long as the title.

    texts_check.py FILE...
"""

import sys

BOM = b"\xef\xbb\xbf"


def faults(path):
    data = open(path, "rb").read()
    found = []
    body = data[len(BOM):] if data.startswith(BOM) else data
    try:
        text = body.decode("utf-8")
    except UnicodeDecodeError as error:
        return [f"not UTF-8: {error}"]
    if not text.isascii() and not data.startswith(BOM):
        found.append("not plain ASCII, and no BOM")
    if text.isascii() and data.startswith(BOM):
        found.append("plain ASCII, yet a BOM")
    if text.replace("\r\n", "").count("\n") or text.replace("\r\n", "").count("\r"):
        found.append("a line end other than CRLF")
    lines = text.split("\r\n")
    if len(lines) > 1 and lines[1] and set(lines[1]) <= set("=-") and len(lines[1]) != len(lines[0]):
        found.append(f"the title's underline is {len(lines[1])} characters, the title {len(lines[0])}")
    return found


def main():
    failures = 0
    for path in sys.argv[1:]:
        for fault in faults(path):
            print(f"FAIL: {path}: {fault}")
            failures += 1
        print(f"{path}: checked")
    return 1 if failures or len(sys.argv) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
