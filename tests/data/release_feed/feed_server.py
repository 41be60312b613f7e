#!/usr/bin/env python3
"""Serves made-up release feeds on 127.0.0.1 for the release-feed tests.

Usage: feed_server.py FOLDER [CERT KEY]
Prints the port it listens on, then one line "GET <path>" per request it receives.
  /<file>          a file of FOLDER
  /redirect?to=U   302 to U
  /loop            302 to itself
  /big             a JSON body of 10 MB
  /deep            an array nested 10,000 levels deep
  /chunked         a JSON body of 10 MB in chunked encoding, without a length
  /unsized         a JSON body of 10 MB without a length, ended by closing the connection
  /gzip            a 1 KB feed padded to 10 MB, gzip-compressed (Content-Encoding: gzip)
  /bomb            256 MB of digits gzip-compressed to about 256 KB (Content-Encoding: gzip)
With CERT and KEY it speaks TLS only. When the environment's FEED_BOMB names a file, /bomb serves
its bytes, made beforehand by "feed_server.py --bomb FILE" (compressing takes a second or two).
"""
import gzip
import http.server
import os
import ssl
import sys
import urllib.parse
import zlib


def bomb():
    """256 MB of digits in a JSON string, gzip-compressed to about 256 KB."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, 31)
    zeros = b"0" * (1024 * 1024)
    body = compressor.compress(b'{"pad": "')
    body += b"".join(compressor.compress(zeros) for _ in range(256))
    return body + compressor.flush()


if sys.argv[1] == "--bomb":
    with open(sys.argv[2], "wb") as out:
        out.write(bomb())
    sys.exit(0)

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream(self, chunked):
        pad = b"x" * (64 * 1024)
        self.protocol_version = "HTTP/1.1" if chunked else "HTTP/1.0"
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        parts = [b'{"releases": [], "pad": "'] + [pad] * 160 + [b'"}']
        try:
            for part in parts:
                if chunked:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
                else:
                    self.wfile.write(part)
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass

    def do_GET(self):
        print("GET " + self.path, flush=True)
        url = urllib.parse.urlparse(self.path)
        if url.path == "/redirect":
            target = urllib.parse.parse_qs(url.query)["to"][0]
            self.reply(302, headers=[("Location", target)])
        elif url.path == "/big":
            body = b'{"releases": [], "pad": "' + b"x" * (10 * 1024 * 1024) + b'"}'
            self.reply(200, body, [("Content-Type", "application/json")])
        elif url.path == "/loop":
            self.reply(302, headers=[("Location", "/loop")])
        elif url.path in ("/chunked", "/unsized"):
            self.stream(url.path == "/chunked")
        elif url.path == "/bomb":
            if os.environ.get("FEED_BOMB"):
                with open(os.environ["FEED_BOMB"], "rb") as made:
                    body = made.read()
            else:
                body = bomb()
            self.reply(200, body,
                       [("Content-Type", "application/json"), ("Content-Encoding", "gzip")])
        elif url.path == "/gzip":
            body = b'{"releases": [], "pad": "' + b"x" * (10 * 1024 * 1024) + b'"}'
            self.reply(200, gzip.compress(body),
                       [("Content-Type", "application/json"), ("Content-Encoding", "gzip")])
        elif url.path == "/deep":
            self.reply(200, b"[" * 10000 + b"]" * 10000)
        else:
            name = os.path.basename(url.path)
            path = os.path.join(FOLDER, name)
            if not name or not os.path.isfile(path):
                self.reply(404)
                return
            with open(path, "rb") as feed:
                self.reply(200, feed.read(), [("Content-Type", "application/json")])


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
