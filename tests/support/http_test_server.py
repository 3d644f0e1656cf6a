"""HTTP server for the download tests, on 127.0.0.1 only.

Usage: http_test_server.py FOLDER [SECONDS]
Prints the port on its first line, then serves until it is ended, or for
SECONDS (two minutes when not given) at most. Files of FOLDER are served as
packages under /files/NAME, and as a plain web server serves a site under
/site/PATH.

Routes (HEAD and GET):
  /files/NAME            the file, application/octet-stream,
                         Content-Disposition: attachment; filename="NAME"
  /named/NAME?cd=VALUE   the file NAME with the Content-Disposition VALUE
  /nodisposition/NAME    the file without Content-Disposition
  /type/NAME?ct=TYPE     the file with the content type TYPE
  /redirect?to=URL       302 to URL
  /slow/NAME             the file, 2 KiB every 100 ms
  /short/NAME            declares the file's length, sends half of it
  /endless/NAME          no Content-Length; the body never ends (the file's
                         bytes over and over) until the client goes
  /declared/NAME?length=N  declares the length N, sends the file
  /agent                 the request's User-Agent as text/plain
  /site/PATH             the file PATH below FOLDER (no link, nothing outside
                         it) with the type its suffix has (mimetypes, as
                         python's own server does; application/octet-stream
                         when it has none), no Content-Disposition
  /bare/PATH             the same file without a Content-Type, so that the
                         browser guesses the type from the content
  anything else          404
"""

import mimetypes
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

FOLDER = sys.argv[1]
LIFETIME_S = int(sys.argv[2]) if len(sys.argv) > 2 else 120


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.route(False)

    def do_GET(self):
        self.route(True)

    def file_bytes(self, name):
        path = os.path.join(FOLDER, os.path.basename(unquote(name)))
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def site_bytes(self, path):
        root = os.path.realpath(FOLDER)
        full = os.path.normpath(os.path.join(root, unquote(path)))
        if os.path.realpath(full) != full or not full.startswith(root + os.sep):
            return None
        if not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()

    def answer(self, body, headers, send_body, declared=None, pace=None):
        self.send_response(200)
        for key, value in headers:
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(body) if declared is None else declared))
        self.end_headers()
        if not send_body:
            return
        if pace is None:
            self.wfile.write(body)
            return
        chunk, delay = pace
        for start in range(0, len(body), chunk):
            self.wfile.write(body[start:start + chunk])
            self.wfile.flush()
            time.sleep(delay)

    def route(self, send_body):
        url = urlsplit(self.path)
        query = parse_qs(url.query)
        parts = url.path.strip("/").split("/", 1)
        kind = parts[0]
        name = parts[1] if len(parts) > 1 else ""
        if kind == "redirect":
            self.send_response(302)
            self.send_header("Location", query.get("to", [""])[0])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if kind == "agent":
            agent = self.headers.get("User-Agent", "").encode()
            self.answer(agent, [("Content-Type", "text/plain")], send_body)
            return
        if kind in ("site", "bare"):
            body = self.site_bytes(name) if name else None
            if body is None:
                self.send_error(404)
                return
            headers = []
            if kind == "site":
                guessed = mimetypes.guess_type(unquote(name))[0]
                headers.append(("Content-Type", guessed or "application/octet-stream"))
            self.answer(body, headers, send_body)
            return
        body = self.file_bytes(name) if name else None
        if body is None:
            self.send_error(404)
            return
        octet = ("Content-Type", "application/octet-stream")
        named = ("Content-Disposition", 'attachment; filename="%s"' % os.path.basename(name))
        if kind == "files":
            self.answer(body, [octet, named], send_body)
        elif kind == "named":
            self.answer(body, [octet, ("Content-Disposition", query.get("cd", [""])[0])], send_body)
        elif kind == "nodisposition":
            self.answer(body, [octet], send_body)
        elif kind == "type":
            self.answer(body, [("Content-Type", query.get("ct", [""])[0]), named], send_body)
        elif kind == "slow":
            self.answer(body, [octet, named], send_body, pace=(2048, 0.1))
        elif kind == "endless":
            self.send_response(200)
            self.send_header(*octet)
            self.send_header(*named)
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            if not send_body:
                return
            try:
                while True:
                    self.wfile.write(body)
            except OSError:
                pass
        elif kind == "declared":
            self.answer(body, [octet, named], send_body, declared=int(query.get("length", ["0"])[0]))
            self.close_connection = True
        elif kind == "short":
            self.answer(body[: len(body) // 2], [octet, named], send_body, declared=len(body))
            self.close_connection = True
        else:
            self.send_error(404)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Timer(LIFETIME_S, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
