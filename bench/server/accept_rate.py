#!/usr/bin/env python3
"""Opens N idle connections to a fresh plumvale-server at once, then times M new connections that
each ask for the version and read the answer, and reports how fast the idle ones were accepted,
the new ones' rate and slowest answer, and the server's open files.

Usage: bench/server/accept_rate.py SERVER_BINARY [idle=3000] [new=200]
"""
import resource
import socket
import sys
import time

from local_server import fds, running_server


def main():
    binary = sys.argv[1]
    idle = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
    fresh = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    with running_server(binary) as (server, port):
        start = time.monotonic()
        held = [socket.create_connection(("127.0.0.1", port), timeout=30) for _ in range(idle)]
        # A connection counts as accepted once the server holds its descriptor.
        while fds(server.pid) < idle and time.monotonic() - start < 60:
            time.sleep(0.01)
        accepted = time.monotonic() - start
        files = fds(server.pid)
        slowest = 0.0
        start = time.monotonic()
        for _ in range(fresh):
            t = time.monotonic()
            s = socket.create_connection(("127.0.0.1", port), timeout=30)
            s.sendall(b"GET /api/configs/version/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            while s.recv(65536):
                pass
            s.close()
            slowest = max(slowest, time.monotonic() - t)
        took = time.monotonic() - start
        print(f"{idle} idle connections accepted in {accepted:.2f} s (server holds {files} files)")
        print(f"then {fresh} new connections: {fresh / took:.0f} per second, slowest {slowest * 1000:.0f} ms")
        for s in held:
            s.close()


if __name__ == "__main__":
    main()
