"""Zips made the same, byte for byte, from the same files: members sorted by
name, every time SOURCE_DATE_EPOCH (UTC; 1980 at the earliest, as zip
allows), files 0644 and folders 0755, whatever the umask or the clock said
when they were made.

    reproducible_zip.py folder OUT.zip DIR PREFIX   DIR's files under PREFIX/
    reproducible_zip.py repack OUT.zip IN.zip       IN's members, made so
"""

import os
import sys
import time
import zipfile


def stamp():
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    return max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))


def write(out, members):
    """members: (name, bytes or None for a folder), in any order."""
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for name, data in sorted(members, key=lambda member: member[0]):
            info = zipfile.ZipInfo(name, stamp())
            info.create_system = 3  # Unix, so that the modes are read
            if data is None:
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            else:
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, data, compresslevel=9)
    os.replace(out + ".part", out)


def from_folder(folder, prefix):
    yield prefix + "/", None
    for parent, folders, files in os.walk(folder):
        relative = os.path.relpath(parent, folder)
        base = prefix if relative == "." else f"{prefix}/{relative}"
        for name in folders:
            yield f"{base}/{name}/", None
        for name in files:
            with open(os.path.join(parent, name), "rb") as member:
                yield f"{base}/{name}", member.read()


def from_zip(path):
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            yield info.filename, None if info.is_dir() else archive.read(info)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "folder":
        write(sys.argv[2], list(from_folder(sys.argv[3], sys.argv[4])))
    elif len(sys.argv) == 4 and sys.argv[1] == "repack":
        write(sys.argv[2], list(from_zip(sys.argv[3])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
