#!/usr/bin/env bash
# Soak: wrk on a mixed read/write load (picture list pages, gallery pages, likes and unlikes) at
# 200 connections, once alone and once while 2,000 idle connections and 50 slow uploaders are
# held, reporting requests per second, p99, errors, and the server's RSS and open files before,
# at their peak and after each run.
#
# Usage: bench/server/soak.sh [release-build-dir] [seconds-per-run]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
duration=${2:-60}
server_bin=$build/bin/plumvale-server
[[ -x $server_bin ]] || { echo "no $server_bin; build a Release tree first" >&2; exit 2; }
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d)
server_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
QT_QPA_PLATFORM=offscreen "$server_bin" --data-dir "$work/data" --port "$port" \
  --seed generated --seed-pictures 80 --seed-size 64 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do curl -sf "http://127.0.0.1:$port/api/galleries/images/small/" -o /dev/null && break; sleep 0.2; done

cat >"$work/mixed.lua" <<'LUA'
local paths = {"/api/resources/images/?category_id=1&ordering=-created_at&page_size=72",
               "/api/galleries/images/small/?page_size=20",
               "/api/galleries/image/like/1/", "/api/galleries/image/unlike/1/"}
local n = 0
request = function()
  n = n + 1
  local r = n % 10
  local p = r < 6 and paths[1] or (r < 8 and paths[2] or (r == 8 and paths[3] or paths[4]))
  return wrk.format("GET", p)
end
LUA

rss() { awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$server_pid/status"; }
fds() { ls "/proc/$server_pid/fd" | wc -l; }

# Prints "rps p99_ms errors rss_before fds_before rss_peak fds_peak rss_after fds_after".
run() {
  local with_holders=$1
  sleep 2
  local rss0 fds0
  rss0=$(rss); fds0=$(fds)
  local holder=""
  if [[ $with_holders == yes ]]; then
    python3 "$top/bench/server/hold_clients.py" "$port" 2000 50 $((duration + 10)) >"$work/holders.txt" &
    holder=$!
    sleep 5
  fi
  echo 0 0 >"$work/peak"
  ( while kill -0 "$server_pid" 2>/dev/null; do
      read -r pr pf <"$work/peak"; r=$(rss); f=$(fds)
      echo $((r > pr ? r : pr)) $((f > pf ? f : pf)) >"$work/peak.new" && mv "$work/peak.new" "$work/peak"
      sleep 0.5
    done ) &
  local sampler=$!
  wrk -t4 -c200 -d"${duration}s" --latency -s "$work/mixed.lua" "http://127.0.0.1:$port" >"$work/wrk.txt" 2>&1 || true
  [[ -n $holder ]] && wait "$holder"
  kill "$sampler" 2>/dev/null; wait "$sampler" 2>/dev/null || true
  sleep 5
  read -r rssp fdsp <"$work/peak"
  python3 - "$work/wrk.txt" "$rss0" "$fds0" "$rssp" "$fdsp" "$(rss)" "$(fds)" <<'PY'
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
print(f"{rps:.0f} {p99:.2f} {errors} " + " ".join(sys.argv[2:]))
PY
}

echo "mixed load (60% picture pages, 20% gallery pages, 20% likes), wrk 200 connections, ${duration}s per run"
printf "%-26s %10s %9s %7s %16s %16s %16s\n" run "requests/s" "p99 ms" errors "RSS MB b/peak/a" "files b/peak/a" ""
read -r a_rps a_p99 a_err a_r0 a_f0 a_rp a_fp a_r1 a_f1 < <(run no)
printf "%-26s %10s %9s %7s %16s %16s\n" "wrk alone" "$a_rps" "$a_p99" "$a_err" "$a_r0/$a_rp/$a_r1" "$a_f0/$a_fp/$a_f1"
read -r b_rps b_p99 b_err b_r0 b_f0 b_rp b_fp b_r1 b_f1 < <(run yes)
printf "%-26s %10s %9s %7s %16s %16s\n" "+2000 idle, 50 slow" "$b_rps" "$b_p99" "$b_err" "$b_r0/$b_rp/$b_r1" "$b_f0/$b_fp/$b_f1"
cat "$work/holders.txt"
python3 -c "import sys; a,b,ap,bp=map(float,sys.argv[1:]); print(f'with held clients / alone: throughput {b/a:.2f}x, p99 {bp/ap:.2f}x')" \
  "$a_rps" "$b_rps" "$a_p99" "$b_p99"
