#!/usr/bin/env python3
"""A push-channel client that keeps reconnecting, as the pages do.

Usage: live_client.py HOST PORT SECONDS
Prints "connected" at each connection and "points A B" for each state.
Answers the server's pings; never sends anything else.
"""
import base64
import json
import os
import socket
import struct
import sys
import time


def frames(sock):
    buf = b""

    def need(n):
        nonlocal buf
        while len(buf) < n:
            chunk = sock.recv(65536)
            if not chunk:
                raise ConnectionError("closed")
            buf += chunk
        out, buf = buf[:n], buf[n:]
        return out

    while True:
        b0, b1 = need(2)
        length = b1 & 0x7F
        if length == 126:
            length = struct.unpack(">H", need(2))[0]
        elif length == 127:
            length = struct.unpack(">Q", need(8))[0]
        yield b0 & 0x0F, need(length)


def send_frame(sock, opcode, payload):
    mask = os.urandom(4)
    masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    sock.sendall(bytes([0x80 | opcode, 0x80 | len(payload)]) + mask + masked)


def run_once(host, port, deadline):
    sock = socket.create_connection((host, port), timeout=2)
    sock.settimeout(1)
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall((f"GET /api/live HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                  f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                  "Sec-WebSocket-Version: 13\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        chunk = sock.recv(1)
        if not chunk:
            raise ConnectionError("closed")
        head += chunk
    if not head.startswith(b"HTTP/1.1 101"):
        raise ConnectionError("no upgrade")
    print("connected", flush=True)
    it = frames(sock)
    while time.time() < deadline:
        try:
            opcode, payload = next(it)
        except socket.timeout:
            continue
        if opcode == 0x9:
            send_frame(sock, 0xA, payload)
        elif opcode == 0x1:
            state = json.loads(payload)
            print("points", state["A"]["points"], state["B"]["points"], flush=True)
        elif opcode == 0x8:
            raise ConnectionError("close frame")


def main():
    host, port, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            run_once(host, port, deadline)
        except (OSError, ConnectionError, StopIteration):
            time.sleep(0.3)


if __name__ == "__main__":
    main()
