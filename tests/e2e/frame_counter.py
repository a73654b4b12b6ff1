"""The frames orbitka draws, counted by the preloaded frame_counter library."""

import os
import sys
import tempfile

import children


class FrameCounter:
    """A counter file of its own; env() preloads the library that writes it."""

    def __init__(self, library):
        handle, self.path = tempfile.mkstemp(prefix="orbitka-frames-")
        os.close(handle)
        children.leave_nothing(self.path)
        self.library = library

    def env(self):
        return {"LD_PRELOAD": children.preload_path(self.library), "ORBITKA_FRAME_COUNTER": self.path}

    def frames(self):
        with open(self.path, "rb") as counter:
            data = counter.read(8)
        return int.from_bytes(data, sys.byteorder) if len(data) == 8 else 0

    def close(self):
        children.remove(self.path)
