#!/usr/bin/env python3
"""Holds IDLE connections that never send a request and SLOW uploaders that send a 1 MB upload's
head and then a kilobyte every half second, against 127.0.0.1:PORT for SECONDS; a connection the
server closes is opened again at once. Prints how often the server closed each kind.

Usage: bench/server/hold_clients.py PORT IDLE SLOW SECONDS
"""
import resource
import selectors
import socket
import sys
import time

port, idle, slow, seconds = (int(a) for a in sys.argv[1:5])
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
HEAD = (b"POST /api/galleries/image/save/ HTTP/1.1\r\nHost: x\r\n"
        b"Content-Type: multipart/form-data; boundary=B\r\nContent-Length: 1048576\r\n\r\n")
sel = selectors.DefaultSelector()
closed = {"idle": 0, "slow": 0}


def open_one(kind):
    while True:
        try:
            s = socket.create_connection(("127.0.0.1", port), timeout=10)
            break
        except OSError:
            time.sleep(0.05)
    s.setblocking(False)
    if kind == "slow":
        s.sendall(HEAD)
    sel.register(s, selectors.EVENT_READ, kind)
    return s


uploaders = [open_one("slow") for _ in range(slow)]
for _ in range(idle):
    open_one("idle")
end = time.monotonic() + seconds
next_trickle = time.monotonic()
while time.monotonic() < end:
    for key, _ in sel.select(timeout=0.1):
        try:
            data = key.fileobj.recv(65536)
        except OSError:
            data = b""
        if not data:
            sel.unregister(key.fileobj)
            key.fileobj.close()
            closed[key.data] += 1
            replacement = open_one(key.data)
            if key.data == "slow":
                uploaders = [replacement if u is key.fileobj else u for u in uploaders]
    if time.monotonic() >= next_trickle:
        next_trickle += 0.5
        for u in uploaders:
            try:
                u.send(b"x" * 1024)
            except OSError:
                pass
print(f"server closed {closed['idle']} idle connections and {closed['slow']} slow uploads")
for key in list(sel.get_map().values()):
    key.fileobj.close()
