#!/usr/bin/env python3
"""Keeps N sign-ins under way against plumvale-server for a while: registers N accounts, then N
threads each sign in again and again, one request at a time, until the time is up. Prints
"sign-ins answered, of which 200, mean seconds per sign-in".

Usage: sign_in_load.py PORT CONCURRENCY SECONDS [--register-only]
"""
import http.client
import json
import sys
import threading
import time


def post(port, path, fields):
    body = "&".join(f"{k}={v}" for k, v in fields.items())
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    conn.request("POST", path, body, {"Content-Type": "application/x-www-form-urlencoded"})
    status = conn.getresponse().status
    conn.close()
    return status


def main():
    port, concurrency, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    names = [f"bench{i}" for i in range(concurrency)]
    if "--register-only" in sys.argv:
        for name in names:
            status = post(port, "/api/accounts/register/",
                          {"username": name, "email": f"{name}%40example.org", "password": "bench-password-1"})
            if status not in (200, 400):  # 400: registered by an earlier run
                sys.exit(f"registering {name} answered {status}")
        return
    deadline = time.monotonic() + seconds
    answered, ok, spent = [0], [0], [0.0]
    lock = threading.Lock()

    def run(name):
        while time.monotonic() < deadline:
            start = time.monotonic()
            status = post(port, "/api/accounts/auth/", {"username": name, "password": "bench-password-1"})
            with lock:
                answered[0] += 1
                ok[0] += status == 200
                spent[0] += time.monotonic() - start

    threads = [threading.Thread(target=run, args=(n,)) for n in names]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(answered[0], ok[0], f"{spent[0] / max(answered[0], 1):.3f}")


if __name__ == "__main__":
    main()
