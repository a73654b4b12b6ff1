"""The resources of a Windows program as mingw-w64's windres reads them back
out of the built file: its version information and its icons.

    read(windres, path) -> Resources
"""

import re
from dataclasses import dataclass, field

import children


@dataclass
class Resources:
    file_version: tuple = ()      # FILEVERSION's four numbers; () without version information
    product_version: tuple = ()
    strings: dict = field(default_factory=dict)  # StringFileInfo's values, by name
    translations: list = field(default_factory=list)  # VarFileInfo's (language, code page) pairs
    icon_sizes: list = field(default_factory=list)    # each group icon's image sizes in pixels


def numbers(text, name):
    found = re.search(rf"^\s*{name}\s+(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\s*$", text, re.M)
    return tuple(int(part) for part in found.groups()) if found else ()


def parse(text):
    """Resources from windres's rc text."""
    strings = {key: value.replace('""', '"') for key, value in re.findall(r'^\s*VALUE "(\w+)", "((?:[^"]|"")*)"\s*$',
                                                                         text, re.M)}
    translations = [(int(language, 0), int(code_page, 0)) for language, code_page in
                    re.findall(r'VALUE "Translation", (0x[0-9a-fA-F]+|\d+), (0x[0-9a-fA-F]+|\d+)', text)]
    # A group icon's element: "width height colours pad" in octal escapes; a
    # width of 0 is 256.
    sizes = [int(width, 8) or 256 for width in re.findall(r'^\s*"\\(\d{3})\\\d{3}\\\d{3}\\\d{3}", 1, \d+, ', text, re.M)]
    return Resources(numbers(text, "FILEVERSION"), numbers(text, "PRODUCTVERSION"), strings, translations, sizes)


def read(windres, path):
    """The file's resources; None where it is no Windows program, no
    resources where it has none."""
    result = children.run([windres, "-J", "coff", "-i", path, "-O", "rc"], capture_output=True, text=True,
                          errors="replace", timeout=60)
    if result.returncode != 0:
        if "no resource section" in result.stderr:
            return Resources()
        if "file format not recognized" in result.stderr:
            return None
        raise RuntimeError(f"{windres} -i {path}: {result.stderr.strip()}")
    return parse(result.stdout)
