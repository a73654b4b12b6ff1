"""Serves the site folder on 127.0.0.1 only, on a free port, and prints its URL.

    serve.py SITE_DIR

SiteHandler is the one HTTP handler for the site, here and in the page's checks.
"""

import functools
import http.server
import os
import signal
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files, with the types browsers insist on for scripts and WebAssembly."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}


def server(folder, handler=SiteHandler):
    """A threading HTTP server for folder on 127.0.0.1, on a free port."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))


def stop(signum, _frame):
    """Ctrl-C, SIGTERM or SIGHUP: stop quietly with 128 + the signal, also when
    started with SIGINT ignored (in the background of a script)."""
    print(flush=True)
    os._exit(128 + signum)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, stop)
    site = server(sys.argv[1])
    print(f"Orbitka: http://127.0.0.1:{site.server_port}/index.html (Ctrl-C stops it)", flush=True)
    site.serve_forever()


if __name__ == "__main__":
    main()
