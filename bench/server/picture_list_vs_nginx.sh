#!/usr/bin/env bash
# Serves one picture-list page of 72 from plumvale-server and the same bytes as a static file from
# nginx (one worker), loads both with wrk at 8 and 200 connections in one run, and prints
# requests per second, p99 latency, errors and the server-to-nginx ratios.
#
# Usage: bench/server/picture_list_vs_nginx.sh [release-build-dir] [seconds-per-run]
# The build dir must hold bin/plumvale-server from a Release build (default: build-bench).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
duration=${2:-10}
server_bin=$build/bin/plumvale-server
[[ -x $server_bin ]] || { echo "no $server_bin; build a Release tree first" >&2; exit 2; }
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[[ -x $nginx_bin ]] || { echo "nginx is not installed" >&2; exit 2; }

work=$(mktemp -d)
server_pid=""
nginx_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
server_port=$(free_port)
nginx_port=$(free_port)

# A generated catalogue is enough: the answer's size and shape are what matter, not the drawings.
QT_QPA_PLATFORM=offscreen "$server_bin" --data-dir "$work/data" --port "$server_port" \
  --seed generated --seed-pictures 80 --seed-size 64 >"$work/server.log" 2>&1 &
server_pid=$!
path="/api/resources/images/?category_id=1&ordering=-created_at&page_size=72"
for _ in $(seq 1 100); do
  curl -sf "http://127.0.0.1:$server_port$path" -o "$work/page.json" && break
  sleep 0.2
done
[[ -s $work/page.json ]] || { echo "plumvale-server did not answer"; cat "$work/server.log"; exit 1; }
count=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["results"]))' "$work/page.json")
[[ $count == 72 ]] || { echo "expected 72 pictures on the page, got $count" >&2; exit 1; }

mkdir -p "$work/www"
cp "$work/page.json" "$work/www/page.json"
# nginx started by root reads files as an unprivileged worker.
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/page.json"
cat >"$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000000;
  default_type application/json;
  client_body_temp_path $work/tmp; proxy_temp_path $work/tmp; fastcgi_temp_path $work/tmp;
  uwsgi_temp_path $work/tmp; scgi_temp_path $work/tmp;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
    location / { try_files /page.json =404; }
  }
}
CONF
mkdir -p "$work/tmp"
"$nginx_bin" -c "$work/nginx.conf" -p "$work" 2>"$work/nginx-start.log" &
nginx_pid=$!
for _ in $(seq 1 50); do curl -sf "http://127.0.0.1:$nginx_port$path" -o "$work/static.json" && break; sleep 0.1; done
cmp -s "$work/page.json" "$work/static.json" || { echo "nginx does not serve the same bytes" >&2; tail -n 5 "$work/nginx-start.log" "$work/nginx-error.log" >&2; exit 1; }

# Prints "requests_per_second p99_ms errors" for one wrk run.
run() {
  local url=$1 connections=$2 threads=$3
  wrk -t"$threads" -c"$connections" -d"${duration}s" --latency "$url" >"$work/wrk.txt" 2>&1 || true
  python3 - "$work/wrk.txt" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
rps = float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
m = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", text)
p99 = float(m.group(1)) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[m.group(2)]
errors = 0
s = re.search(r"Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)", text)
if s: errors += sum(int(x) for x in s.groups())
n = re.search(r"Non-2xx or 3xx responses: (\d+)", text)
if n: errors += int(n.group(1))
print(f"{rps:.0f} {p99:.2f} {errors}")
PY
}

bytes=$(stat -c %s "$work/page.json")
echo "picture list page of 72 ($bytes bytes), ${duration}s per run, nginx with 1 worker"
printf "%-12s %-16s %12s %10s %8s\n" connections target "requests/s" "p99 ms" errors
for load in "8 2" "200 4"; do
  read -r connections threads <<<"$load"
  read -r s_rps s_p99 s_err < <(run "http://127.0.0.1:$server_port$path" "$connections" "$threads")
  read -r n_rps n_p99 n_err < <(run "http://127.0.0.1:$nginx_port$path" "$connections" "$threads")
  printf "%-12s %-16s %12s %10s %8s\n" "$connections" plumvale-server "$s_rps" "$s_p99" "$s_err"
  printf "%-12s %-16s %12s %10s %8s\n" "$connections" nginx "$n_rps" "$n_p99" "$n_err"
  python3 -c "import sys; s,n,sp,np=map(float,sys.argv[1:]); print(f'{\"\":12} ratio server/nginx: throughput {s/n:.2f}x, p99 {sp/np:.2f}x')" \
    "$s_rps" "$n_rps" "$s_p99" "$n_p99"
done
