#!/usr/bin/env python3
"""Serves the browser build's site folder as a real static host would (see web/README.md).

Usage: serve.py SITE [--port PORT] [--host ADDRESS]
  PORT 0 takes a free port. The first line printed is the address it serves.
Files with a content hash in their name (crumble.0123456789ab.wasm) never change: cached for a
year, immutable. Everything else (the page, the service worker, the manifest) is revalidated
on every load. A file's .br or .gz twin beside it is sent when the browser accepts it.
"""
import argparse
import email.utils
import http.server
import os
import re
import sys
from pathlib import Path

HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
}


def headers_for(name):
    """The caching headers of one file of the site, by its name."""
    if HASHED.search(name):
        return {"Cache-Control": "public, max-age=31536000, immutable"}
    return {"Cache-Control": "no-cache"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = Path(".")
    protocol_version = "HTTP/1.1"

    def do_HEAD(self):
        self.send_site_file(head=True)

    def do_GET(self):
        self.send_site_file(head=False)

    def send_site_file(self, head):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if path in ("", "/") else path.lstrip("/")
        file = (self.root / name).resolve()
        if self.root not in file.parents or not file.is_file() or file.suffix in (".br", ".gz"):
            self.send_error(404)
            return
        body_file, encoding = file, None
        accepted = self.headers.get("Accept-Encoding", "")
        for suffix, token in ((".br", "br"), (".gz", "gzip")):
            twin = file.with_name(file.name + suffix)
            if re.search(rf"\b{token}\b", accepted) and twin.is_file():
                body_file, encoding = twin, token
                break
        stat = body_file.stat()
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "id"}"'
        common = {"ETag": etag, "Vary": "Accept-Encoding", **headers_for(file.name)}
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            for key, value in common.items():
                self.send_header(key, value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        for key, value in common.items():
            self.send_header(key, value)
        self.end_headers()
        if not head:
            with open(body_file, "rb") as f:
                try:
                    self.wfile.write(f.read())
                except (BrokenPipeError, ConnectionResetError):
                    pass

    def log_message(self, format, *args):
        if os.environ.get("CRUMBLE_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build's site folder.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    SiteHandler.root = Path(args.site).resolve()
    if not (SiteHandler.root / "index.html").is_file():
        sys.exit(f"serve.py: {args.site} holds no index.html (build it with scripts/web.sh)")
    server = http.server.ThreadingHTTPServer((args.host, args.port), SiteHandler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"http://{'localhost' if host in ('127.0.0.1', '::1') else host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
