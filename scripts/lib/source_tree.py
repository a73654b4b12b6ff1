"""A copy of the source tree as a new clone would have it, for the checks
that build in a folder of their own."""

import os
import shutil

import children


def copy_source_tree(root, folder):
    """Copies the files git tracks in root, and those it neither tracks nor
    ignores, into folder, links as links. False where root is not a git
    checkout."""
    listed = children.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                          capture_output=True, timeout=60)
    if listed.returncode != 0:
        return False
    for name in filter(None, listed.stdout.decode().split("\0")):
        source = os.path.join(root, name)
        if os.path.lexists(source):  # a tracked file may be deleted in the work tree
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(folder, name), follow_symlinks=False)
    return True
