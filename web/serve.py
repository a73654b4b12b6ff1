"""Serves the site folder on 127.0.0.1 only, on a free port, and prints its URL.

    serve.py SITE_DIR [NAME ...]

NAME: another host name to answer to besides 127.0.0.1, localhost and [::1]
(one that the hosts file gives 127.0.0.1, say).

SiteHandler is the one HTTP handler for the site, here and in the page's checks:
only files inside the site (no link out of it, no folder listing), with
nosniff, no-cache (the page's references carry their files' digests), the
page's Content-Security-Policy, no framing, no referrer and a same-origin
opener and resources; single byte ranges, gzip for text where the browser
takes it; answers only for its own host names (no DNS rebinding); an end to
idle connections and to requests that come too slowly, and a bound on the
connections served at once.
"""

import email.utils
import functools
import gzip
import http.server
import io
import os
import re
import signal
import socket
import sys
import threading
import time
import urllib.parse
from http import HTTPStatus

IDLE_SECONDS = 15  # a connection that sends nothing for this long is closed, and its thread ends
HEAD_SECONDS = 20  # the request line and the headers must be in by then, however slowly they come
MAX_CONNECTIONS = 64  # served at once, each by a thread; those beyond are answered 503 at once
BACKLOG = 1024  # connections the system holds until they are accepted
COMPRESSED_TYPES = ("text/html", "text/css", "text/javascript", "text/plain", "image/svg+xml", "application/json")
# The policy the page runs under (its checks hold it, web/tests): its own
# scripts, styles and WebAssembly only, orbitka.js loaded through the
# Trusted Types policy "orbitka".
CONTENT_SECURITY_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                           "require-trusted-types-for 'script'")
# Sent with every answer.
ANSWER_HEADERS = {
    "X-Content-Type-Options": "nosniff",
    "Cache-Control": "no-cache",
    "Content-Security-Policy": CONTENT_SECURITY_POLICY + "; frame-ancestors 'none'",
    "X-Frame-Options": "DENY",
    "Referrer-Policy": "no-referrer",
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Resource-Policy": "same-origin",
}
LOOPBACK_NAMES = ("127.0.0.1", "localhost", "[::1]")


def bounded(digits, ceiling):
    """The number that a string of digits spells, or ceiling where that is
    less: a header's number may be longer than int() takes."""
    digits = digits.lstrip("0") or "0"
    return ceiling if len(digits) > len(str(ceiling)) else min(int(digits), ceiling)


def byte_range(header, size):
    """(first, last) of a single range "bytes=a-b", "bytes=a-" or "bytes=-n"
    in a file of size bytes; None for a header to ignore (another unit,
    several ranges, bad syntax), "unsatisfiable" for a range past the end.
    Numbers of any length: a position past the end is the end."""
    unit, _, ranges = header.partition("=")
    if unit.strip().lower() != "bytes" or "," in ranges:
        return None
    first, dash, last = ranges.strip().partition("-")
    if not dash or not re.fullmatch(r"[0-9]*", first) or not re.fullmatch(r"[0-9]*", last) or not first + last:
        return None
    if not first:  # the last n bytes
        count = bounded(last, size)
        return (size - count, size - 1) if count > 0 and size > 0 else "unsatisfiable"
    if last and (len(last.lstrip("0")), last.lstrip("0")) < (len(first.lstrip("0")), first.lstrip("0")):
        return None  # last before first, compared as the digits stand
    start = bounded(first, size)
    end = bounded(last, size - 1) if last else size - 1
    return "unsatisfiable" if start >= size else (start, end)


class DeadlineReader(socket.SocketIO):
    """A connection's reading end that gives up at a deadline, however
    slowly the bytes come: each read waits no longer than what is left."""

    def __init__(self, connection, idle_seconds):
        super().__init__(connection, "rb")
        self.connection = connection
        self.idle_seconds = idle_seconds
        self.deadline = None  # time.monotonic()'s, or None: the idle time alone

    def readinto(self, buffer):
        if self.deadline is not None:
            left = self.deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the request line and headers came too slowly")
            self.connection.settimeout(min(self.idle_seconds, left))
        return super().readinto(buffer)


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip (not refused with q=0)."""
    codings = {}
    for item in (header or "").split(","):
        name, _, parameters = item.partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name.strip():
            codings[name.strip().lower()] = quality
    return codings.get("gzip", codings.get("*", 0.0)) > 0


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files, with the types browsers insist on for scripts and WebAssembly."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}
    timeout = IDLE_SECONDS
    head_seconds = HEAD_SECONDS
    answer_headers = ANSWER_HEADERS
    server_version = "Orbitka"
    _compressed = {}  # (path, mtime_ns, size): gzip bytes, for every thread

    def version_string(self):
        return self.server_version  # and no Python version

    def setup(self):
        super().setup()
        self.rfile.close()
        self.reader = DeadlineReader(self.connection, self.timeout)
        self.rfile = io.BufferedReader(self.reader)

    def handle_one_request(self):
        # From the first wait for a request on: the idle time, then this deadline.
        self.reader.deadline = time.monotonic() + self.head_seconds
        super().handle_one_request()

    def parse_request(self):
        if not super().parse_request():
            return False
        self.reader.deadline = None
        self.connection.settimeout(self.timeout)
        hosts = self.headers.get_all("Host") or []
        if len(hosts) != 1:
            self.send_error(HTTPStatus.BAD_REQUEST, "One Host header, please")
            return False
        if not self.serves(hosts[0]):
            self.send_error(HTTPStatus.MISDIRECTED_REQUEST, "Not a name of this server")
            return False
        return True

    def serves(self, host):
        """Whether Host names this server: one of its names, with its port or none."""
        names = getattr(self.server, "names", LOOPBACK_NAMES)
        name, colon, port = host.strip().lower().rpartition(":")
        if not colon or name.endswith(":"):  # no port, or an IPv6 address without brackets
            name, port = host.strip().lower(), None
        return name in names and port in (None, str(self.server.server_address[1]))

    def end_headers(self):
        for name, value in self.answer_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def inside_site(self, path):
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        return real == root or real.startswith(root + os.sep)

    def list_directory(self, path):
        self.send_error(HTTPStatus.NOT_FOUND, "No listing here")
        return None

    def not_modified(self, status):
        since = self.headers.get("If-Modified-Since")
        if since is None or "If-None-Match" in self.headers:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return when.tzinfo is not None and int(status.st_mtime) <= when.timestamp()

    def send_head(self):
        try:
            path = self.translate_path(self.path)
            os.fsencode(path)  # a lone surrogate is no file name's
            if "\0" in path:
                raise ValueError("a NUL in the path")
        except ValueError:  # a NUL (%00), bytes that are no UTF-8 (%FF), a lone surrogate (%ED%A0%80)
            self.send_error(HTTPStatus.BAD_REQUEST, "No file has such a name")
            return None
        if os.path.isdir(path):
            parts = urllib.parse.urlsplit(self.path)
            if not parts.path.endswith("/"):
                self.send_response(HTTPStatus.MOVED_PERMANENTLY)
                self.send_header("Location", urllib.parse.urlunsplit(parts._replace(path=parts.path + "/")))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not self.inside_site(path) or not os.path.isfile(path):
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        try:
            with open(path, "rb") as source:
                status = os.fstat(source.fileno())
                body = source.read()
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        kind = self.guess_type(path)
        modified = self.date_time_string(status.st_mtime)
        if self.not_modified(status):
            self.send_response(HTTPStatus.NOT_MODIFIED)
            self.send_header("Last-Modified", modified)
            self.end_headers()
            return None

        span = None
        if "Range" in self.headers and self.headers.get("If-Range", modified) == modified:
            span = byte_range(self.headers["Range"], len(body))
        if span == "unsatisfiable":
            self.send_response(HTTPStatus.REQUESTED_RANGE_NOT_SATISFIABLE)
            self.send_header("Content-Range", f"bytes */{len(body)}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        compress = kind.split(";")[0] in COMPRESSED_TYPES
        if span is not None:
            first, last = span
            self.send_response(HTTPStatus.PARTIAL_CONTENT)
            self.send_header("Content-Range", f"bytes {first}-{last}/{len(body)}")
            body = body[first:last + 1]
        else:
            self.send_response(HTTPStatus.OK)
            if compress and accepts_gzip(self.headers.get("Accept-Encoding")):
                key = (path, status.st_mtime_ns, status.st_size)
                if key not in self._compressed:
                    self._compressed[key] = gzip.compress(body, mtime=0)
                body = self._compressed[key]
                self.send_header("Content-Encoding", "gzip")
        if compress:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        return io.BytesIO(body)


class Server(http.server.ThreadingHTTPServer):
    """A thread for each connection, MAX_CONNECTIONS at most (slots): one
    more is answered 503 at once and closed, rather than waiting unseen."""
    request_queue_size = BACKLOG

    def __init__(self, address, handler, names=()):
        super().__init__(address, handler)
        self.names = {*LOOPBACK_NAMES, *(name.lower() for name in names)}
        self.slots = threading.BoundedSemaphore(MAX_CONNECTIONS)

    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            try:
                request.settimeout(1)
                request.sendall(b"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Length: 0\r\n"
                                b"Connection: close\r\n\r\n")
            except OSError:
                pass
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()


def server(folder, handler=SiteHandler, names=(), port=0):
    """A threading HTTP server for folder on 127.0.0.1, on port (0: a free
    one), answering for the loopback names and names."""
    return Server(("127.0.0.1", port), functools.partial(handler, directory=folder), names)


def stop(signum, _frame):
    """Ctrl-C, SIGTERM or SIGHUP: stop quietly with 128 + the signal, also when
    started with SIGINT ignored (in the background of a script)."""
    print(flush=True)
    os._exit(128 + signum)


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, stop)
    site = server(sys.argv[1], names=sys.argv[2:])
    print(f"Orbitka: http://127.0.0.1:{site.server_port}/index.html (Ctrl-C stops it)", flush=True)
    site.serve_forever()


if __name__ == "__main__":
    main()
