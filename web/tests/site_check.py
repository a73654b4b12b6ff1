"""The site as built and as serve.py serves it, without a browser: the
references that carry their files' digests, and what the server gives and
refuses.

    site_check.py --site build-web/site --source web --cmake cmake [Class.test_name ...]
"""

import argparse
import gzip
import hashlib
import http.client
import os
import re
import select
import shutil
import socket
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, ".."), os.path.join(HERE, "..", "..", "scripts", "lib"),
                os.path.join(HERE, "..", "..", "tests", "e2e")]

import children  # noqa: E402
import ports  # noqa: E402
import serve  # noqa: E402
from checking import EnteringCase, run_checks  # noqa: E402
from waiting import wait_until  # noqa: E402

OPTIONS = argparse.Namespace(site=None, source=None, cmake=None)
REFERENCE = re.compile(r"""["']((?:page|orbitka)\.(?:js|css))\?v=([0-9a-f]+)["']""")


def digest(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()[:16]


def references(path):
    """{name: digest} of the references in a file of the site."""
    with open(path, encoding="utf-8") as text:
        return dict(REFERENCE.findall(text.read()))


class References(unittest.TestCase):
    def test_every_reference_carries_its_files_digest(self):
        site = OPTIONS.site
        self.assertEqual(references(os.path.join(site, "index.html")),
                         {"page.js": digest(os.path.join(site, "page.js")),
                          "orbitka.css": digest(os.path.join(site, "orbitka.css"))})
        self.assertEqual(references(os.path.join(site, "page.js")),
                         {"orbitka.js": digest(os.path.join(site, "orbitka.js"))})

    def test_a_new_program_changes_the_references_up_to_the_page(self):
        folder = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-site-"))
        self.addCleanup(children.remove, folder)
        program = os.path.join(folder, "program.js")
        shutil.copy(os.path.join(OPTIONS.site, "orbitka.js"), program)

        def lay_out():
            site = os.path.join(folder, "site")
            children.run([OPTIONS.cmake, f"-DSOURCE={OPTIONS.source}", f"-DPROGRAM={program}", f"-DSITE={site}",
                          "-P", os.path.join(OPTIONS.source, "site.cmake")], check=True)
            return {**references(os.path.join(site, "index.html")), **references(os.path.join(site, "page.js"))}

        before = lay_out()
        with open(program, "a", encoding="utf-8") as text:
            text.write("\n// a new build\n")
        after = lay_out()
        changed = sorted(name for name in before if before[name] != after[name])
        self.assertEqual(changed, ["orbitka.js", "page.js"])


class ServedSite(EnteringCase):
    """serve.py over a small site with links into it and out of it."""
    handler = serve.SiteHandler

    def setUp(self):
        top = children.leave_nothing(tempfile.mkdtemp(prefix="orbitka-serve-"))
        self.addCleanup(children.remove, top)
        self.site = os.path.join(top, "site")
        os.makedirs(os.path.join(self.site, "empty"))
        outside = os.path.join(top, "outside")
        os.makedirs(outside)
        self.files = {"index.html": b"<!DOCTYPE html><title>t</title>\n",
                      "page.js": b"".join(b"var line%d = %d;\n" % (i, i) for i in range(400)),
                      "orbitka.png": bytes(range(256)) * 8}
        for name, data in self.files.items():
            with open(os.path.join(self.site, name), "wb") as out:
                out.write(data)
        with open(os.path.join(outside, "secret.txt"), "wb") as out:
            out.write(b"not the site's\n")
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(self.site, "link.txt"))
        os.symlink(outside, os.path.join(self.site, "out"))
        os.symlink("page.js", os.path.join(self.site, "inner.js"))
        self.server = ports.listening(lambda port: serve.server(self.site, self.handler, names=("orbitka.test",),
                                                                port=port))
        thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        thread.start()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)

    def get(self, path, **headers):
        """(status, headers, body) of one GET."""
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_port, timeout=10)
        try:
            connection.request("GET", path, headers=headers)
            answer = connection.getresponse()
            return answer.status, answer.headers, answer.read()
        finally:
            connection.close()

    def raw(self, request):
        """(status, headers) of what the server answers to a request's bytes
        as sent; (None, {}) where the connection closes with no status line."""
        with socket.create_connection(("127.0.0.1", self.server.server_port), timeout=10) as connection:
            connection.sendall(request)
            answer = b""
            while b"\r\n\r\n" not in answer:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                answer += chunk
        head = answer.split(b"\r\n\r\n")[0].decode("latin-1").split("\r\n")
        if not head[0].startswith("HTTP/"):
            return None, {}
        return int(head[0].split()[1]), dict(line.split(": ", 1) for line in head[1:] if ": " in line)


class Serving(ServedSite):
    def test_only_files_inside_the_site_and_no_listing(self):
        cases = [("/index.html", 200), ("/", 200), ("/inner.js", 200), ("/link.txt", 404), ("/out/secret.txt", 404),
                 ("/out/", 404), ("/empty/", 404), ("/empty", 301), ("/../outside/secret.txt", 404),
                 ("/%2e%2e/outside/secret.txt", 404), ("/missing.js", 404)]
        got = [(path, self.get(path)[0]) for path, _ in cases]
        self.assertEqual(got, cases)
        for path in ("/link.txt", "/out/secret.txt", "/empty/"):
            self.assertNotIn(b"not the site's", self.get(path)[2], path)
            self.assertNotIn(b"Directory listing", self.get(path)[2], path)

    def test_a_path_it_cannot_name_a_file_by_is_refused(self):
        # Each used to end the connection with no status line, and a traceback.
        cases = [(b"/index.html%00", 400), (b"/index.html\x00", 400), (b"/%ED%A0%80", 400), (b"/%FF", 404),
                 (b"/index.html", 200)]
        got = [(path, self.raw(b"GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" % path)[0]) for path, _ in cases]
        self.assertEqual(got, cases)

    def test_every_answer_is_nosniff_and_revalidated_on_loopback(self):
        self.assertEqual(self.server.server_address[0], "127.0.0.1")
        for path in ("/index.html", "/page.js", "/missing.js", "/empty"):
            _, headers, _ = self.get(path)
            self.assertEqual(headers["X-Content-Type-Options"], "nosniff", path)
            self.assertEqual(headers["Cache-Control"], "no-cache", path)
        status, headers, _ = self.get("/page.js")
        self.assertEqual((status, headers["Content-Type"], headers["Accept-Ranges"]), (200, "text/javascript", "bytes"))
        status, _, body = self.get("/page.js", **{"If-Modified-Since": headers["Last-Modified"]})
        self.assertEqual((status, body), (304, b""))

    def test_every_answer_carries_the_policy_the_page_runs_under(self):
        policy = {"Content-Security-Policy": serve.CONTENT_SECURITY_POLICY + "; frame-ancestors 'none'",
                  "X-Frame-Options": "DENY", "Referrer-Policy": "no-referrer",
                  "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Resource-Policy": "same-origin"}
        answers = {path: self.raw(b"GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" % path)
                   for path in (b"/index.html", b"/missing.js", b"/empty", b"/index.html%00")}
        answers[b"Host: elsewhere"] = self.raw(b"GET /index.html HTTP/1.1\r\nHost: elsewhere.test\r\n\r\n")
        for what, (status, headers) in answers.items():
            with self.subTest(what=what, status=status):
                self.assertEqual({name: headers.get(name) for name in policy}, policy)
                self.assertEqual(headers.get("Server"), "Orbitka", "the server's name, and no Python version")

    def test_only_its_own_host_names_are_answered(self):
        port = self.server.server_port
        # (Host, status): its names with its port or none; a rebound name or another port is misdirected.
        cases = [(f"127.0.0.1:{port}", 200), ("127.0.0.1", 200), (f"localhost:{port}", 200), ("LocalHost", 200),
                 (f"[::1]:{port}", 200), ("[::1]", 200), (f"orbitka.test:{port}", 200),
                 (f"attacker.example:{port}", 421), ("attacker.example", 421), ("127.0.0.1:1", 421),
                 (f"127.0.0.1.attacker.example:{port}", 421), ("::1", 421), ("", 421)]
        got = [(host, self.raw(f"GET /index.html HTTP/1.1\r\nHost: {host}\r\n\r\n".encode())[0]) for host, _ in cases]
        self.assertEqual(got, cases)
        # None, or two.
        self.assertEqual(self.raw(b"GET /index.html HTTP/1.0\r\n\r\n")[0], 400)
        self.assertEqual(self.raw(b"GET /index.html HTTP/1.1\r\nHost: localhost\r\nHost: elsewhere.test\r\n\r\n")[0],
                         400)

    def test_a_crowd_is_let_in_at_once_and_served_by_a_bounded_number_of_threads(self):
        # 200 connections in a row, none sending yet: each takes a thread up to
        # the bound, and is then served; the rest get a 503 without asking.
        crowd, began = [], time.monotonic()
        self.addCleanup(lambda: [connection.close() for connection in crowd])
        for _ in range(200):
            crowd.append(socket.create_connection(("127.0.0.1", self.server.server_port), timeout=10))
        let_in = time.monotonic() - began
        self.assertLess(let_in, 5, "connections waited to be let in (the listen backlog)")

        def answered_unasked():
            found = [connection for connection in crowd if select.select([connection], [], [], 0)[0]]
            return found if len(found) >= 200 - serve.MAX_CONNECTIONS else None

        turned_away = wait_until(answered_unasked, 10, "the connections beyond the bound to be turned away")
        self.assertEqual(len(turned_away), 200 - serve.MAX_CONNECTIONS)
        statuses = []
        for connection in crowd:
            if connection not in turned_away:
                connection.sendall(b"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            statuses.append(connection.recv(64).split(b"\r\n")[0])
        self.assertEqual(sorted(set(statuses)), [b"HTTP/1.0 200 OK", b"HTTP/1.1 503 Service Unavailable"])
        self.assertEqual(statuses.count(b"HTTP/1.0 200 OK"), serve.MAX_CONNECTIONS)
        print(f"200 connections let in in {let_in:.2f} s; {serve.MAX_CONNECTIONS} served, the rest 503")

    def test_a_single_byte_range(self):
        data = self.files["orbitka.png"]
        size = len(data)
        modified = self.get("/orbitka.png")[1]["Last-Modified"]
        # (Range, other headers, status, Content-Range, body)
        cases = [("bytes=0-9", {}, 206, f"bytes 0-9/{size}", data[0:10]),
                 ("bytes=2000-", {}, 206, f"bytes 2000-{size - 1}/{size}", data[2000:]),
                 ("bytes=-5", {}, 206, f"bytes {size - 5}-{size - 1}/{size}", data[-5:]),
                 ("bytes=100-99999", {}, 206, f"bytes 100-{size - 1}/{size}", data[100:]),
                 ("bytes=0-9", {"If-Range": modified}, 206, f"bytes 0-9/{size}", data[0:10]),
                 (f"bytes={size}-", {}, 416, f"bytes */{size}", b""),
                 ("bytes=-0", {}, 416, f"bytes */{size}", b""),
                 ("bytes=0-1,5-6", {}, 200, None, data),
                 ("items=0-1", {}, 200, None, data),
                 ("bytes=9-2", {}, 200, None, data),
                 ("bytes=x-", {}, 200, None, data),
                 ("bytes=0-9", {"If-Range": "Thu, 01 Jan 1970 00:00:00 GMT"}, 200, None, data),
                 # Numbers longer than int() takes (4,300 digits): past the end is the end.
                 ("bytes=" + "9" * 5000 + "-", {}, 416, f"bytes */{size}", b""),
                 ("bytes=10-" + "9" * 5000, {}, 206, f"bytes 10-{size - 1}/{size}", data[10:]),
                 ("bytes=-" + "9" * 5000, {}, 206, f"bytes 0-{size - 1}/{size}", data),
                 ("bytes=" + "9" * 5000 + "-" + "8" * 5000, {}, 200, None, data)]
        for requested, headers, status, content_range, body in cases:
            with self.subTest(range=requested[:40], headers=headers):
                got_status, got_headers, got_body = self.get("/orbitka.png", Range=requested, **headers)
                self.assertEqual((got_status, got_headers["Content-Range"]), (status, content_range))
                self.assertEqual((len(got_body), hashlib.sha256(got_body).hexdigest()),
                                 (len(body), hashlib.sha256(body).hexdigest()))

    def test_text_is_compressed_where_the_browser_takes_it(self):
        script = self.files["page.js"]
        # (path, Accept-Encoding, compressed)
        cases = [("/page.js", "gzip, deflate, br", True), ("/page.js", "br;q=1, gzip;q=0.5", True),
                 ("/page.js", "gzip;q=0", False), ("/page.js", "identity", False), ("/page.js", "*", True),
                 ("/orbitka.png", "gzip", False)]
        for path, accepted, compressed in cases:
            with self.subTest(path=path, accepted=accepted):
                _, headers, body = self.get(path, **{"Accept-Encoding": accepted})
                self.assertEqual(headers["Content-Encoding"], "gzip" if compressed else None)
                self.assertEqual(int(headers["Content-Length"]), len(body))
                if compressed:
                    self.assertLess(len(body), len(script) / 3)
                    self.assertEqual(gzip.decompress(body), script)
                    self.assertEqual(headers["Vary"], "Accept-Encoding")
        # A range is of the file's own bytes, never of the compressed ones.
        _, headers, body = self.get("/page.js", Range="bytes=0-15", **{"Accept-Encoding": "gzip"})
        self.assertEqual((headers["Content-Encoding"], body), (None, script[:16]))


class IdleServing(ServedSite):
    """The same server with its idle time cut short, so that the check need not wait for it."""

    class handler(serve.SiteHandler):
        timeout = 0.5
        head_seconds = 1.5

    def test_an_idle_connection_is_closed_and_others_are_served_meanwhile(self):
        self.assertLessEqual(serve.SiteHandler.timeout, 60, "serve.py waits too long for an idle client")
        idle = socket.create_connection(("127.0.0.1", self.server.server_port))
        self.addCleanup(idle.close)
        idle.settimeout(5)
        started = time.monotonic()
        self.assertEqual(self.get("/page.js")[0], 200, "a client was not served while another idled")
        idle.sendall(b"GET /page.js HT")  # a request that never ends
        self.assertEqual(idle.recv(1024), b"", "the idle connection was not closed")
        self.assertLess(time.monotonic() - started, 3)

    def test_a_request_that_trickles_in_is_cut_off_at_its_deadline(self):
        self.assertLessEqual(serve.SiteHandler.head_seconds, 60, "serve.py waits too long for a request's headers")
        slow = socket.create_connection(("127.0.0.1", self.server.server_port))
        self.addCleanup(slow.close)
        started = time.monotonic()
        request = b"GET /page.js HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"." * 1000
        sent = 0
        try:
            for byte in request:  # each byte well within the idle time
                slow.sendall(bytes([byte]))
                sent += 1
                time.sleep(0.1)
                if time.monotonic() - started > 10:
                    break
        except OSError:  # closed under it
            pass
        cut_off = time.monotonic() - started
        self.assertLess(cut_off, 4, f"a request sent a byte every 0.1 s was still read after {cut_off:.1f} s")
        self.assertGreater(cut_off, 1.4, f"cut off after {cut_off:.1f} s, before its deadline")


def main():
    parser = argparse.ArgumentParser(description="Checks of the site and its server")
    parser.add_argument("--site", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--cmake", required=True)
    args, rest = parser.parse_known_args()
    for key, value in vars(args).items():
        setattr(OPTIONS, key, os.path.abspath(value) if key != "cmake" else value)
    children.guard_signals()
    run_checks(rest)


if __name__ == "__main__":
    main()
