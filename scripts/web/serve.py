#!/usr/bin/env python3
"""Serves build/web on 127.0.0.1 the way a web host would: gzip for the clients that take it
(each file compressed once, kept in memory), the wasm MIME type, no caching of the page.

    scripts/web/serve.py [--port 8080] [--dir build/web]

Prints "serving http://127.0.0.1:PORT/" once it listens (port 0: any free port).
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    cache = {}
    lock = threading.Lock()

    def log_message(self, fmt, *args):  # quiet: the tests read the browser's console instead
        pass

    def body_of(self, path, zipped):
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size, zipped)
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        with open(path, "rb") as f:
            data = f.read()
        if zipped:
            data = gzip.compress(data, compresslevel=6, mtime=0)
        with self.lock:
            self.cache[key] = data
        return data

    def do_GET(self):
        rel = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        root = os.path.realpath(self.root)
        path = os.path.realpath(os.path.join(root, rel))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        ext = os.path.splitext(path)[1]
        zipped = "gzip" in self.headers.get("Accept-Encoding", "")
        body = self.body_of(path, zipped)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--dir", default="build/web")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.dir, "index.html")):
        sys.exit(f"serve: no {a.dir}/index.html (make web)")
    Handler.root = a.dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), Handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
