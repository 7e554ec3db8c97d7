#!/usr/bin/env bash
# The app at rest: starts the Release app under a virtual display with a fresh data folder, once
# on the main menu and once on the colouring screen of the first picture, waits until start-up has
# settled and 2 s more, then samples /proc/PID/stat for 20 s and prints the CPU it used (100 % is
# one core). Given a second program (an older build), each run is made with both, one after the
# other, and the table holds them side by side. The embedded server's sample content is seeded
# once, by plumvale-server, and every run starts from a copy of it: seeding is start-up work,
# not rest, and on a loaded machine it can outlast the app's request time-outs.
#
# Usage: bench/app/idle-cpu.sh [plumvale] [baseline-plumvale]
#   default program: build/bin/plumvale, with plumvale-server beside it. Needs xvfb-run, xdotool
#   and curl (tools/setup installs them).
# Settled: five seconds in a row (longer than the intro's wait) under IDLE_SETTLE_PERCENT (default
# 5) % CPU, or IDLE_SETTLE_MAX (default 90) seconds after the start, whichever comes first; a
# program that never rests is measured after the longest wait.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)

if [[ -z ${IDLE_CPU_INNER:-} ]]; then
  for tool in xvfb-run xdotool curl; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup)" >&2; exit 2; }
  done
  # The window is phone-shaped, 540 x 960, and without a window manager it sits at 0,0.
  exec env IDLE_CPU_INNER=1 xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$@"
fi

program=${1:-$top/build/bin/plumvale}
baseline=${2:-}
sample_seconds=${IDLE_SAMPLE_SECONDS:-20}
settle_percent=${IDLE_SETTLE_PERCENT:-5}
settle_max=${IDLE_SETTLE_MAX:-90}
hz=$(getconf CLK_TCK)
for p in "$program" $baseline; do
  [[ -x $p ]] || { echo "no program $p; build a Release tree first" >&2; exit 2; }
done

work=$(mktemp -d)
app_pid=""
cpu="" settled="" rss=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Waits until the app rests; prints the seconds it took (or "never" at the limit).
settle() {
  local pid=$1 limit=$2 calm=0 waited=0 before after
  before=$(ticks "$pid")
  while ((waited < limit)); do
    sleep 1
    waited=$((waited + 1))
    after=$(ticks "$pid")
    if (((after - before) * 100 < settle_percent * hz)); then calm=$((calm + 1)); else calm=0; fi
    before=$after
    if ((calm >= 5)); then echo "$waited"; return; fi
  done
  echo "never"
}

# The sample content, once: the server is done when it answers and has come to rest.
seed_content() {
  local server_bin port
  server_bin=$(dirname "$program")/plumvale-server
  [[ -x $server_bin ]] || { echo "no $server_bin next to $program" >&2; exit 2; }
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  "$server_bin" --data-dir "$work/seed/server" --port "$port" >"$work/seed.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 1 600); do
    curl -sf "http://127.0.0.1:$port/api/resources/categories/" -o /dev/null && break
    sleep 0.5
  done
  [[ $(settle "$app_pid" 600) != never ]] || { echo "seeding did not finish" >&2; exit 1; }
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# measure LABEL PROGRAM SCREEN: sets cpu (percent), settled (seconds) and rss (MB).
measure() {
  local label=$1 bin=$2 screen=$3 data="$work/data-$1-$3" log="$work/$1-$3.log"
  cp -a "$work/seed" "$data"
  "$bin" --data-dir "$data" --settings "$work/no-settings.json" >"$log" 2>&1 &
  app_pid=$!
  settled=$(settle "$app_pid" "$settle_max")
  if [[ $screen == colouring ]]; then
    # The first picture of the first row, under the strip of house adverts, as a person would tap
    # it (again if the row was late).
    for _ in 1 2 3; do
      xdotool mousemove --sync 97 326 click 1
      sleep 5
      grep -q image_started "$log" && break
    done
    grep -q image_started "$log" || { echo "$label: the first picture did not open" >&2; cat "$log" >&2; exit 1; }
    settled="$settled+$(settle "$app_pid" 30)"
  fi
  sleep 2
  local before after
  before=$(ticks "$app_pid")
  sleep "$sample_seconds"
  after=$(ticks "$app_pid")
  rss=$(awk '/VmRSS/ { printf "%d", $2 / 1024 }' "/proc/$app_pid/status")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$sample_seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')
}

seed_content
printf '%-10s %-9s %8s %18s %7s\n' screen build "% CPU" "settled after (s)" "RSS MB"
for screen in menu colouring; do
  rows=()
  [[ -n $baseline ]] && rows+=("baseline:$baseline")
  rows+=("this:$program")
  for row in "${rows[@]}"; do
    measure "${row%%:*}" "${row#*:}" "$screen"
    printf '%-10s %-9s %8s %18s %7s\n' "$screen" "${row%%:*}" "$cpu" "$settled" "$rss"
  done
done
