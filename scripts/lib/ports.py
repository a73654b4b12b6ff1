"""The display numbers and loopback ports the harness may take.

By default it takes any free one. On a shared machine a person confines it:
ORBITKA_DISPLAYS for the X display numbers of its virtual displays and
ORBITKA_PORTS for the TCP ports it listens on or has its browsers and
drivers listen on, each a list of numbers and ranges such as "100-199" or
"20000-20499,21000". Numbers are tried from a random place in the list, so
that runs at once seldom try the same first.
"""

import errno
import os
import random
import socket


def numbers(variable, lowest, highest):
    """The numbers an environment variable allows, in the order to try them,
    or None where it is unset or empty (any will do)."""
    text = os.environ.get(variable, "").strip()
    if not text:
        return None
    allowed = []
    for part in text.split(","):
        first, _, last = part.strip().partition("-")
        try:
            low, high = int(first), int(last or first)
        except ValueError:
            raise ValueError(f"{variable}={text!r}: {part.strip()!r} is not a number or a range N-M") from None
        if not lowest <= low <= high <= highest:
            raise ValueError(f"{variable}={text!r}: {part.strip()!r} is not a range within {lowest}-{highest}")
        allowed.extend(range(low, high + 1))
    allowed = sorted(set(allowed))
    start = random.randrange(len(allowed))
    return allowed[start:] + allowed[:start]


def display_numbers():
    """ORBITKA_DISPLAYS's display numbers, or None for any."""
    return numbers("ORBITKA_DISPLAYS", 0, 65535 - 6000)


def port_numbers():
    """ORBITKA_PORTS's ports, or None for any."""
    return numbers("ORBITKA_PORTS", 1, 65535)


def listening(make):
    """make(port) for a port that ORBITKA_PORTS allows (0, any, where it is
    unset), trying the next while one is taken; make binds it."""
    allowed = port_numbers()
    if allowed is None:
        return make(0)
    for port in allowed:
        try:
            return make(port)
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
    raise RuntimeError(f"every port of ORBITKA_PORTS={os.environ['ORBITKA_PORTS']} is taken")


def free_port():
    """A port for a program of ours to listen on on 127.0.0.1: one that
    ORBITKA_PORTS allows and that is free now, or 0 (let it choose) where
    ORBITKA_PORTS is unset."""
    def probe(port):
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as sock:
            sock.bind(("127.0.0.1", port))
        return port
    return listening(probe)
