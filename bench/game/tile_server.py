#!/usr/bin/env python3
"""A stand-in imagery tile server on loopback: /tiles/{z}/{x}/{y}.png answers a 256-pixel PNG
drawn from the tile's address, so every tile differs as real imagery does. Prints its port on the
first line of its output, then serves until killed. Counts the tiles served in the file given as
its one argument (rewritten after each tile)."""
import http.server
import os
import re
import struct
import sys
import threading
import zlib

SIDE = 256
PATH = re.compile(r"^/tiles/(\d+)/(\d+)/(\d+)\.png$")
served = 0
lock = threading.Lock()


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def tile_png(z, x, y):
    # Bands and speckle that change with the address: a body of the usual tens of kilobytes.
    seed = (z * 7919 + x * 104729 + y * 1299709) & 0xFFFFFFFF
    rows = []
    for row in range(SIDE):
        line = bytearray([0])
        for col in range(SIDE):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            speck = (seed >> 16) & 15
            line += bytes(((col + x * 37) & 255 ^ speck, (row + y * 53) & 255, (z * 17 + speck) & 255))
        rows.append(bytes(line))
    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        global served
        match = PATH.match(self.path)
        if not match:
            self.send_error(404)
            return
        body = tile_png(*(int(g) for g in match.groups()))
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        with lock:
            served += 1
            if len(sys.argv) > 1:
                with open(sys.argv[1] + ".new", "w") as out:
                    out.write(f"{served}\n")
                os.replace(sys.argv[1] + ".new", sys.argv[1])

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
