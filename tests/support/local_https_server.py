#!/usr/bin/env python3
"""A small HTTPS server for tests, driven through files in one work folder.

    local_https_server.py --dir DIR --cert CERT.pem --key KEY.pem [--max-tls 1.1]

It listens on 127.0.0.1 on a free port and writes that port to DIR/port once it accepts
connections. Every request is answered from DIR/response.json

    {"status": 200, "reason": "OK", "content_type": "text/plain", "delay_ms": 0}

and DIR/response.body (the body's bytes), both read anew for each request, so a test can change
the answer while the server runs. Every request is recorded, before it is answered, as
DIR/requests/NNNNNN.json (written whole, then renamed into place):

    method, path, tls_version, headers ([name, value] in the order received), body (base64),
    and for a multipart/form-data body also parts: one object per part with name, filename
    (null when the part has none), content_type, headers and data (base64), taken apart here
    byte by byte so that nothing is decoded or re-encoded on the way.

A connection whose TLS handshake fails adds one line to DIR/tls_failures. Every request the
server is done with (answered, or the client went away before the answer) adds one line to
DIR/answered, after the answer was written.

The server stops on SIGTERM, when its parent process goes away, or after --lifetime seconds.
"""

import argparse
import base64
import json
import os
import re
import signal
import socket
import ssl
import sys
import threading
import time
import warnings
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def parse_multipart(content_type, body):
    """The parts of a multipart/form-data body, or None when it is not one."""
    if not content_type.lower().startswith("multipart/form-data"):
        return None
    match = re.search(r'boundary=("([^"]*)"|[^;\s]+)', content_type, re.IGNORECASE)
    if not match:
        return None
    boundary = (match.group(2) if match.group(2) is not None else match.group(1)).encode("latin-1")
    delimiter = b"--" + boundary
    parts = []
    # The body is: preamble, then per part "--boundary CRLF headers CRLF CRLF data CRLF", then
    # "--boundary--".
    chunks = body.split(delimiter)
    for chunk in chunks[1:]:
        if chunk.startswith(b"--"):
            break
        if chunk.startswith(b"\r\n"):
            chunk = chunk[2:]
        if chunk.endswith(b"\r\n"):
            chunk = chunk[:-2]
        head, separator, data = chunk.partition(b"\r\n\r\n")
        if not separator:
            head, data = chunk, b""
        headers = []
        for line in head.split(b"\r\n"):
            if b":" in line:
                name, value = line.split(b":", 1)
                headers.append([name.strip().decode("utf-8", "replace"),
                                value.strip().decode("utf-8", "replace")])
        part = {"name": None, "filename": None, "content_type": None, "headers": headers,
                "data": base64.b64encode(data).decode("ascii")}
        for name, value in headers:
            lower = name.lower()
            if lower == "content-disposition":
                found = re.search(r'(?:^|;)\s*name="([^"]*)"', value)
                if found:
                    part["name"] = found.group(1)
                found = re.search(r'(?:^|;)\s*filename="([^"]*)"', value)
                if found:
                    part["filename"] = found.group(1)
            elif lower == "content-type":
                part["content_type"] = value
        parts.append(part)
    return parts


def write_whole(path, data):
    temporary = path + ".part"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.requests = os.path.join(folder, "requests")
        os.makedirs(self.requests, exist_ok=True)
        self.lock = threading.Lock()
        self.count = 0

    def record(self, entry):
        with self.lock:
            self.count += 1
            number = self.count
        path = os.path.join(self.requests, "%06d.json" % number)
        write_whole(path, json.dumps(entry).encode("utf-8"))

    def append_line(self, name, line):
        with self.lock:
            with open(os.path.join(self.folder, name), "a", encoding="utf-8") as out:
                out.write(line.replace("\n", " ") + "\n")

    def tls_failure(self, reason):
        self.append_line("tls_failures", reason)

    def answered(self, path):
        self.append_line("answered", path)

    def response(self):
        settings = {"status": 200, "reason": None, "content_type": "text/plain; charset=utf-8",
                    "delay_ms": 0}
        try:
            with open(os.path.join(self.folder, "response.json"), "rb") as source:
                settings.update(json.loads(source.read().decode("utf-8")))
        except FileNotFoundError:
            pass
        try:
            with open(os.path.join(self.folder, "response.body"), "rb") as source:
                body = source.read()
        except FileNotFoundError:
            body = b""
        return settings, body


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip(), 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self):
        recorder = self.server.recorder
        body = self.read_body()
        entry = {
            "method": self.command,
            "path": self.path,
            "tls_version": self.connection.version() if hasattr(self.connection, "version") else None,
            "headers": [[name, value] for name, value in self.headers.items()],
            "body": base64.b64encode(body).decode("ascii"),
        }
        parts = parse_multipart(self.headers.get("Content-Type", ""), body)
        if parts is not None:
            entry["parts"] = parts
        recorder.record(entry)

        settings, reply = recorder.response()
        try:
            if settings.get("delay_ms"):
                time.sleep(settings["delay_ms"] / 1000.0)
            self.send_response(int(settings["status"]), settings.get("reason"))
            if settings.get("content_type"):
                self.send_header("Content-Type", settings["content_type"])
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(reply)
            self.wfile.flush()
        finally:
            recorder.answered(self.path)

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = do_HEAD = do_OPTIONS = answer


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, context, recorder):
        super().__init__(("127.0.0.1", 0), Handler)
        self.context = context
        self.recorder = recorder

    def finish_request(self, request, client_address):
        # The handshake runs here, in the connection's own thread, so that a client refusing
        # the certificate neither blocks the server nor goes unnoticed.
        try:
            request.settimeout(30)
            secure = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as error:
            self.recorder.tls_failure(str(error))
            return
        try:
            self.RequestHandlerClass(secure, client_address, self)
        finally:
            try:
                secure.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        # A client that gave up (a time-out in a test) is no error of the server.
        pass


def main():
    # The old TLS versions are asked for on purpose.
    warnings.filterwarnings("ignore", category=DeprecationWarning)
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--max-tls", choices=["1.0", "1.1", "1.2", "1.3"])
    parser.add_argument("--lifetime", type=float, default=900.0)
    options = parser.parse_args()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    if options.max_tls:
        versions = {"1.0": ssl.TLSVersion.TLSv1, "1.1": ssl.TLSVersion.TLSv1_1,
                    "1.2": ssl.TLSVersion.TLSv1_2, "1.3": ssl.TLSVersion.TLSv1_3}
        if versions[options.max_tls] < ssl.TLSVersion.TLSv1_2:
            # OpenSSL 3 offers the old versions only at the lowest security level.
            context.set_ciphers("DEFAULT:@SECLEVEL=0")
            context.minimum_version = ssl.TLSVersion.TLSv1
        context.maximum_version = versions[options.max_tls]

    recorder = Recorder(options.dir)
    server = Server(context, recorder)
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))

    parent = os.getppid()
    started = time.monotonic()

    def watchdog():
        while True:
            time.sleep(0.5)
            if os.getppid() != parent or time.monotonic() - started > options.lifetime:
                os._exit(0)

    threading.Thread(target=watchdog, daemon=True).start()

    write_whole(os.path.join(options.dir, "port"), str(server.server_address[1]).encode("ascii"))
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
