#!/usr/bin/env python3
"""HTTP server on 127.0.0.1 for the downloader's tests.

Serves the files of --root; anything else is 404. /trickle/NAME sends the headers and the first
kilobyte of NAME, then nothing more until the client goes away. /moved/SCHEME/NAME redirects to
SCHEME://127.0.0.1:PORT/NAME, /nowhere/NAME to a port where nothing listens, /loop to itself.
/zeros streams zero bytes without a length, /huge says a length of 2 GiB and streams zero bytes,
each until the client goes away or 2 GiB are sent. Every request line is appended
to --log. With --witness FROM TO the files of FROM are copied to TO when the first request
arrives, before it is answered. With --tls CERT KEY it speaks https. The chosen port is the first
line on standard output.
"""
import argparse
import http.server
import os
import select
import shutil
import socket
import ssl
import threading
import time

STALL_LIMIT_SECONDS = 120
STREAM_LIMIT_BYTES = 2 << 30


def closed_port():
    """A port of 127.0.0.1 that nothing listens on."""
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--witness", nargs=2, metavar=("FROM", "TO"))
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    lock = threading.Lock()
    first = [True]

    def witness():
        source, target = args.witness
        os.makedirs(target, exist_ok=True)
        for name in os.listdir(source):
            path = os.path.join(source, name)
            if os.path.isfile(path):
                shutil.copy2(path, os.path.join(target, name))

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def do_GET(self):
            with lock:
                if first[0] and args.witness:
                    witness()
                first[0] = False
                with open(args.log, "a") as log:
                    log.write(self.path + "\n")
            path = self.path.split("?", 1)[0]
            if path in ("/zeros", "/huge"):
                self.send_response(200)
                self.send_header("Content-Type", "application/zip")
                if path == "/huge":
                    self.send_header("Content-Length", str(STREAM_LIMIT_BYTES))
                else:
                    self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                chunk = bytes(1 << 20)
                sent = 0
                try:
                    while sent < STREAM_LIMIT_BYTES:
                        self.wfile.write(chunk)
                        sent += len(chunk)
                except OSError:
                    pass
                return
            if path == "/loop" or path.startswith("/nowhere/"):
                port = self.server.server_address[1] if path == "/loop" else closed_port()
                target = path if path == "/loop" else "/" + path[len("/nowhere/"):]
                self.send_response(302)
                self.send_header("Location", "http://127.0.0.1:%d%s" % (port, target))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if path.startswith("/moved/"):
                scheme, _, rest = path[len("/moved/"):].partition("/")
                self.send_response(302)
                self.send_header("Location", "%s://127.0.0.1:%d/%s" % (
                    scheme, self.server.server_address[1], rest))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            trickle = path.startswith("/trickle/")
            name = path[len("/trickle/"):] if trickle else path.lstrip("/")
            file = os.path.join(args.root, name)
            if not name or "/" in name or name.startswith(".") or not os.path.isfile(file):
                body = b"not found"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            with open(file, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if not trickle:
                self.wfile.write(data)
                return
            self.wfile.write(data[:1024])
            self.wfile.flush()
            self.stall()

        def stall(self):
            end = time.monotonic() + STALL_LIMIT_SECONDS
            while time.monotonic() < end:
                readable, _, _ = select.select([self.connection], [], [], 0.1)
                if readable:
                    try:
                        if not self.connection.recv(1, socket.MSG_PEEK):
                            return
                    except OSError:
                        return
            self.close_connection = True

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*args.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
