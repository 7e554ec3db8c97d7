#!/usr/bin/env bash
# plumvale-server on every core and past one machine, measured in one run on this machine:
#   - the picture-list page of 72 from the answer cache at 8 and 200 connections: nginx
#     (worker_processes auto) serving the same bytes, the server on N threads (one per core), the
#     server on 1 thread;
#   - the page built from the database (a query key no earlier request used, on every request) at 8
#     connections on N and on 1 thread; the mean latency at 1 connection bounds one page's build;
#   - the cached list's p99 at 8 connections alone and while 20 sign-ins run without pause (N threads);
#   - with PostgreSQL installed: one instance on N threads against two instances on N/2 threads each
#     on one throw-away PostgreSQL cluster, built pages, both instances loaded at once.
#
# Usage: bench/server/scale.sh BUILD_DIR [seconds-per-run]
# BUILD_DIR holds bin/plumvale-server from a Release build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -ge 1 ]] || { sed -n 2,14p "$0" >&2; exit 2; }
server_bin=$1/bin/plumvale-server
duration=${2:-10}
cores=$(nproc)
half=$(( cores / 2 > 0 ? cores / 2 : 1 ))
[[ -x $server_bin ]] || { echo "no $server_bin" >&2; exit 2; }
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[[ -x $nginx_bin ]] || { echo "nginx is not installed" >&2; exit 2; }
pg_bin=$(dirname "$(command -v pg_ctl 2>/dev/null || ls -d /usr/lib/postgresql/*/bin/pg_ctl 2>/dev/null | tail -n1 || echo /none/pg_ctl)")

work=$(mktemp -d)
chmod 755 "$work"
pids=()
as_user=()
[[ $(id -u) == 0 ]] && as_user=(runuser -u nobody --)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  [[ -f $work/pg/data/postmaster.pid ]] && "${as_user[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
path="/api/resources/images/?category_id=1&ordering=-created_at&page_size=72"
cat >"$work/unique.lua" <<'LUA'
-- Every request carries a query key of its own, so none is answered from the cache.
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", wrk.path .. "&unique=" .. n .. "-" .. math.random(1, 1000000000))
end
LUA

# start_server NAME THREADS [extra options...]: starts a server with a data folder of its own.
declare -A port_of
start_server() {
  local name=$1 threads=$2
  shift 2
  local port
  port=$(free_port)
  QT_QPA_PLATFORM=offscreen "$server_bin" --data-dir "$work/data-$name" --port "$port" --threads "$threads" \
    --seed generated --seed-pictures 80 --seed-size 64 "$@" >"$work/server-$name.log" 2>&1 &
  pids+=($!)
  port_of[$name]=$port
}
wait_page() {  # NAME
  local port=${port_of[$1]}
  for _ in $(seq 1 300); do curl -sf "http://127.0.0.1:$port$path" -o "$work/page-$1.json" && return 0; sleep 0.2; done
  echo "$1 did not answer" >&2; cat "$work/server-$1.log" >&2; exit 1
}

start_server n "$cores"
start_server one 1
wait_page n
wait_page one
python3 "$here/sign_in_load.py" "${port_of[n]}" 20 0 --register-only

mkdir -p "$work/www" "$work/tmp"
cp "$work/page-n.json" "$work/www/page.json"
chmod -R a+rX "$work/www"
nginx_port=$(free_port)
cat >"$work/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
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
"$nginx_bin" -c "$work/nginx.conf" -p "$work" 2>"$work/nginx-start.log" &
pids+=($!)
for _ in $(seq 1 50); do curl -sf "http://127.0.0.1:$nginx_port$path" -o "$work/static.json" && break; sleep 0.1; done
cmp -s "$work/page-n.json" "$work/static.json" || { echo "nginx does not serve the same bytes" >&2; exit 1; }

# Prints "requests_per_second p99_ms mean_ms errors" for one wrk run.
run() {  # CONNECTIONS URL [SCRIPT]
  local connections=$1 url=$2 script=${3:-} threads=2
  (( connections >= 100 )) && threads=4
  (( connections < threads )) && threads=$connections
  local out
  out=$(mktemp -p "$work" wrk-XXXXXX)
  wrk -t"$threads" -c"$connections" -d"${duration}s" --latency ${script:+-s "$script"} "$url" >"$out" 2>&1 || true
  python3 - "$out" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
def ms(value, unit): return float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[unit]
rps = float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
p99 = ms(*re.search(r"99%\s+([\d.]+)(us|ms|s)\b", text).groups())
mean = ms(*re.search(r"Latency\s+([\d.]+)(us|ms|s)\b", text).groups())
errors = 0
s = re.search(r"Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)", text)
if s: errors += sum(int(x) for x in s.groups())
n = re.search(r"Non-2xx or 3xx responses: (\d+)", text)
if n: errors += int(n.group(1))
print(f"{rps:.0f} {p99:.2f} {mean:.3f} {errors}")
PY
}
field() { echo "$1" | cut -d' ' -f"$2"; }
ratio() { python3 -c "import sys; a,b=map(float,sys.argv[1:]); print(f'{a/b:.2f}x' if b else '-')" "$1" "$2"; }
line() { printf "%-62s %12s %12s %8s\n" "$@"; }

url_n="http://127.0.0.1:${port_of[n]}$path"
url_one="http://127.0.0.1:${port_of[one]}$path"
url_nginx="http://127.0.0.1:$nginx_port$path"
declare -A r
for c in 8 200; do
  r[nginx,$c]=$(run "$c" "$url_nginx")
  r[n,$c]=$(run "$c" "$url_n")
  r[one,$c]=$(run "$c" "$url_one")
done
r[n,built]=$(run 8 "$url_n" "$work/unique.lua")
r[one,built]=$(run 8 "$url_one" "$work/unique.lua")
r[one,single]=$(run 1 "$url_one" "$work/unique.lua")
r[n,alone]=$(run 8 "$url_n")
python3 "$here/sign_in_load.py" "${port_of[n]}" 20 "$((duration + 2))" >"$work/signins.txt" &
load=$!
sleep 1
r[n,signins]=$(run 8 "$url_n")
wait "$load"

echo "picture list page of 72 ($(stat -c %s "$work/page-n.json") bytes), ${duration}s per run, $cores cores, N = $cores"
line "" "A" "B" "A/B"
for c in 8 200; do
  line "cached, c=$c: req/s, server N threads (A) vs nginx auto (B)" "$(field "${r[n,$c]}" 1)" "$(field "${r[nginx,$c]}" 1)" "$(ratio "$(field "${r[n,$c]}" 1)" "$(field "${r[nginx,$c]}" 1)")"
  line "cached, c=$c: p99 ms, server N threads vs nginx auto" "$(field "${r[n,$c]}" 2)" "$(field "${r[nginx,$c]}" 2)" "$(ratio "$(field "${r[n,$c]}" 2)" "$(field "${r[nginx,$c]}" 2)")"
  line "cached, c=$c: req/s, N threads (A) vs 1 thread (B)" "$(field "${r[n,$c]}" 1)" "$(field "${r[one,$c]}" 1)" "$(ratio "$(field "${r[n,$c]}" 1)" "$(field "${r[one,$c]}" 1)")"
done
line "built, c=8: req/s, N threads vs 1 thread" "$(field "${r[n,built]}" 1)" "$(field "${r[one,built]}" 1)" "$(ratio "$(field "${r[n,built]}" 1)" "$(field "${r[one,built]}" 1)")"
line "built, c=8: p99 ms, N threads vs 1 thread" "$(field "${r[n,built]}" 2)" "$(field "${r[one,built]}" 2)" "$(ratio "$(field "${r[n,built]}" 2)" "$(field "${r[one,built]}" 2)")"
line "built, 1 thread: c=1 mean ms (bounds the build)" "$(field "${r[one,single]}" 3)" "" ""
line "list p99 ms, c=8, N threads: with 20 sign-ins vs alone" "$(field "${r[n,signins]}" 2)" "$(field "${r[n,alone]}" 2)" "$(ratio "$(field "${r[n,signins]}" 2)" "$(field "${r[n,alone]}" 2)")"
read -r answered ok mean <<<"$(cat "$work/signins.txt")"
echo "sign-ins: $answered answered ($ok with 200), ${mean}s each on average; list errors alone/with: $(field "${r[n,alone]}" 4)/$(field "${r[n,signins]}" 4)"
for k in "${!r[@]}"; do [[ $(field "${r[$k]}" 4) == 0 ]] || echo "warning: $k had $(field "${r[$k]}" 4) errors" >&2; done

if [[ ! -x $pg_bin/pg_ctl ]]; then
  echo "PostgreSQL is not installed: no instances measured"
  exit 0
fi
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
pids=()
mkdir -p "$work/pg"
[[ ${#as_user[@]} -gt 0 ]] && chown nobody "$work/pg"
pg_port=$(free_port)
"${as_user[@]}" "$pg_bin/initdb" -D "$work/pg/data" -U plumvale --auth=trust -E UTF8 --no-locale >"$work/pg-init.log" 2>&1
"${as_user[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
  -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1 -c max_connections=200" start >/dev/null
database="postgresql://plumvale@127.0.0.1:$pg_port/postgres"
start_server pg1 "$cores" --database "$database"
wait_page pg1
start_server pg2a "$half" --database "$database"
start_server pg2b "$half" --database "$database"
wait_page pg2a
wait_page pg2b
pg_one=$(run 8 "http://127.0.0.1:${port_of[pg1]}$path" "$work/unique.lua")
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true
run 8 "http://127.0.0.1:${port_of[pg2a]}$path" "$work/unique.lua" >"$work/pg2a.txt" &
a=$!
run 8 "http://127.0.0.1:${port_of[pg2b]}$path" "$work/unique.lua" >"$work/pg2b.txt"
wait "$a"
both=$(( $(field "$(cat "$work/pg2a.txt")" 1) + $(field "$(cat "$work/pg2b.txt")" 1) ))
line "PostgreSQL, built, c=8 each: req/s, 2 instances vs 1" "$both" "$(field "$pg_one" 1)" "$(ratio "$both" "$(field "$pg_one" 1)")"
line "PostgreSQL, built: p99 ms, 2 instances (each) vs 1" "$(field "$(cat "$work/pg2a.txt")" 2)/$(field "$(cat "$work/pg2b.txt")" 2)" "$(field "$pg_one" 2)" ""
