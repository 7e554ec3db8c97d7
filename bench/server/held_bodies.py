#!/usr/bin/env python3
"""Opens N connections that each announce a body of B bytes, send all of it but the last
megabyte and then hold, and reports the server's resident memory and open files before, while
held, and after the connections close.

Usage: bench/server/held_bodies.py SERVER_BINARY [connections=60] [megabytes=25]
"""
import socket
import sys
import time

from local_server import fds, rss_mb, running_server


def main():
    binary = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    body = (int(sys.argv[3]) if len(sys.argv) > 3 else 25) * 1000 * 1000
    with running_server(binary) as (server, port):
        time.sleep(0.5)
        before = (rss_mb(server.pid), fds(server.pid))
        head = (f"POST /api/accounts/register/ HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                f"Content-Length: {body}\r\n\r\n").encode()
        chunk = b" " * (1 << 20)
        held, refused = [], 0
        for _ in range(count):
            s = socket.create_connection(("127.0.0.1", port))
            s.settimeout(5)
            s.sendall(head)
            try:
                for _ in range(body // len(chunk) - 1):
                    s.sendall(chunk)
            except OSError:
                refused += 1
            held.append(s)
        time.sleep(2)
        during = (rss_mb(server.pid), fds(server.pid))
        answers = {}
        for s in held:
            s.setblocking(False)
            try:
                status = s.recv(64).split(b" ")[1].decode()
            except (OSError, IndexError):
                status = "none"
            answers[status] = answers.get(status, 0) + 1
            s.close()
        time.sleep(2)
        after = (rss_mb(server.pid), fds(server.pid))
        print(f"{count} connections x {body / 1e6:.0f} MB bodies, all but 1 MB sent ({refused} cut off while sending)")
        print(f"  answers while held: {answers}")
        for name, (rss, files) in (("before", before), ("held", during), ("after", after)):
            print(f"  {name:7s} RSS {rss:8.1f} MB   open files {files}")


if __name__ == "__main__":
    main()
