#!/usr/bin/env bash
# Measures one build of plumvale-server against another (a baseline) in one run, with the same
# generated catalogue and the same loads, one after the other:
#   - a picture-list page of 72 from the answer cache, and built from the database (a query key
#     no earlier request used on every request), at 8 connections on one wrk thread; the mean
#     latency at 1 connection bounds the time one page takes to build;
#   - the cached list's p99 at 8 connections alone and while 20 sign-ins run without pause.
#
# Usage: bench/server/scale.sh BUILD_DIR BASELINE_BUILD_DIR [seconds-per-run]
# Each build dir holds bin/plumvale-server from a Release build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -ge 2 ]] || { sed -n 2,11p "$0" >&2; exit 2; }
builds=("$1" "$2")
names=(build baseline)
duration=${3:-10}
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
for b in "${builds[@]}"; do [[ -x $b/bin/plumvale-server ]] || { echo "no $b/bin/plumvale-server" >&2; exit 2; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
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

ports=()
for i in 0 1; do
  port=$(free_port)
  QT_QPA_PLATFORM=offscreen "${builds[$i]}/bin/plumvale-server" --data-dir "$work/data$i" --port "$port" \
    --seed generated --seed-pictures 80 --seed-size 64 >"$work/server$i.log" 2>&1 &
  pids+=($!)
  ports+=("$port")
done
for i in 0 1; do
  for _ in $(seq 1 150); do curl -sf "http://127.0.0.1:${ports[$i]}$path" -o "$work/page$i.json" && break; sleep 0.2; done
  [[ -s $work/page$i.json ]] || { echo "${names[$i]} did not answer"; cat "$work/server$i.log"; exit 1; }
  python3 "$here/sign_in_load.py" "${ports[$i]}" 20 0 --register-only
done
# Both builds must give the same page, apart from the port in the addresses.
cmp -s <(sed "s/:${ports[0]}\//:PORT\//g" "$work/page0.json") <(sed "s/:${ports[1]}\//:PORT\//g" "$work/page1.json") ||
  echo "warning: the two builds answer different pages" >&2

# Prints "requests_per_second p99_ms mean_ms errors" for one wrk run.
run() {
  local connections=$1 url=$2 script=${3:-}
  wrk -t1 -c"$connections" -d"${duration}s" --latency ${script:+-s "$script"} "$url" >"$work/wrk.txt" 2>&1 || true
  python3 - "$work/wrk.txt" <<'PY'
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

declare -A r
for i in 0 1; do
  url="http://127.0.0.1:${ports[$i]}$path"
  r[$i,cached]=$(run 8 "$url")
  r[$i,uncached]=$(run 8 "$url" "$work/unique.lua")
  r[$i,single]=$(run 1 "$url" "$work/unique.lua")
  python3 "$here/sign_in_load.py" "${ports[$i]}" 20 "$((duration + 2))" >"$work/signins$i.txt" &
  load=$!
  sleep 1
  r[$i,signins]=$(run 8 "$url")
  wait "$load"
  r[$i,signin_answers]=$(cat "$work/signins$i.txt")
done

field() { echo "${r[$1,$2]}" | cut -d' ' -f"$3"; }
echo "picture list page of 72 ($(stat -c %s "$work/page0.json") bytes), ${duration}s per run, wrk with one thread, $(nproc) cores"
printf "%-44s %14s %14s %8s\n" "" "${names[0]}" "${names[1]}" ratio
row() {  # label key field better(high|low)
  local a b
  a=$(field 0 "$2" "$3"); b=$(field 1 "$2" "$3")
  printf "%-44s %14s %14s %8s\n" "$1" "$a" "$b" "$(python3 -c "import sys; a,b=map(float,sys.argv[1:]); print(f'{a/b:.2f}x' if b else '-')" "$a" "$b")"
}
row "cached page, c=8: requests/s" cached 1
row "cached page, c=8: p99 ms" cached 2
row "built page, c=8: requests/s" uncached 1
row "built page, c=8: p99 ms" uncached 2
row "built page, c=1: mean ms (bounds the build)" single 3
row "list p99 ms, c=8, alone" cached 2
row "list p99 ms, c=8, with 20 sign-ins" signins 2
row "list requests/s, c=8, with 20 sign-ins" signins 1
for i in 0 1; do
  read -r answered ok mean <<<"${r[$i,signin_answers]}"
  echo "${names[$i]}: $answered sign-ins answered ($ok with 200), ${mean}s each on average; list errors alone/with: $(field "$i" cached 4)/$(field "$i" signins 4)"
done
