"""Serves the site folder on 127.0.0.1 only, on a free port, and prints its URL.

    serve.py SITE_DIR
"""

import functools
import http.server
import os
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}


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
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=sys.argv[1]))
    print(f"Orbitka: http://127.0.0.1:{server.server_port}/index.html (Ctrl-C stops it)", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
