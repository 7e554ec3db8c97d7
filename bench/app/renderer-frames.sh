#!/usr/bin/env bash
# The two Qt Quick renderers side by side, in one run under a virtual display: for each, the app
# is started with a fresh data folder (a copy of the sample content, seeded once), opens the first
# picture, rests, then a large region is filled and undone a few times; Qt Quick's own frame log
# gives every frame's time (polish, sync, render and swap, in whole ms) after each tap, and
# /proc gives the resident set. Renderers are picked through QT_QUICK_BACKEND (software) and
# QSG_RHI_BACKEND (opengl; under a virtual display that is Mesa's CPU rasteriser), which the app
# leaves alone; "auto" sets neither and shows what the app picks by itself.
#
# Usage: bench/app/renderer-frames.sh [plumvale]
#   default program: build/bin/plumvale, with plumvale-server beside it. Needs xvfb-run, xdotool
#   and curl (tools/setup installs them). FILL_X/FILL_Y: where the large region is tapped
#   (window pixels); UNDO_X/UNDO_Y: the undo button; FILL_ROUNDS (default 5) fills and undos.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)

if [[ -z ${RENDERER_FRAMES_INNER:-} ]]; then
  for tool in xvfb-run xdotool curl; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup)" >&2; exit 2; }
  done
  exec env RENDERER_FRAMES_INNER=1 xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$@"
fi

program=${1:-$top/build/bin/plumvale}
fill_x=${FILL_X:-40} fill_y=${FILL_Y:-200}
undo_x=${UNDO_X:-76} undo_y=${UNDO_Y:-30}
rounds=${FILL_ROUNDS:-5}
[[ -x $program ]] || { echo "no program $program; build a Release tree first" >&2; exit 2; }
server_bin=$(dirname "$program")/plumvale-server
[[ -x $server_bin ]] || { echo "no $server_bin next to $program" >&2; exit 2; }

work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

rss() { awk '/VmRSS/ { printf "%d", $2 / 1024 }' "/proc/$1/status"; }
frames() { grep -c 'rendered.* in [0-9]*ms' "$1" || true; }

# The sample content, once.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$server_bin" --data-dir "$work/seed/server" --port "$port" >"$work/seed.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  curl -sf "http://127.0.0.1:$port/api/resources/categories/" -o /dev/null && break
  sleep 0.5
done
sleep 10
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# Frame times (ms) logged from line $2 on of log $1: "count mean max".
summary() {
  tail -n +"$2" "$1" | sed -n 's/.*rendered.* in \([0-9]*\)ms.*/\1/p' |
    awk '{ n++; s += $1; if ($1 > m) m = $1 } END { if (n) printf "%d %.1f %d", n, s / n, m; else print "0 - -" }'
}

printf '%-9s %8s %8s %22s %22s %s\n' renderer "menu MB" "page MB" "fill: frames mean max" "undo: frames mean max" "renderer log"
for renderer in opengl software auto; do
  data="$work/data-$renderer" log="$work/$renderer.log"
  cp -a "$work/seed" "$data"
  env_args=(QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true;qt.scenegraph.general.debug=true")
  case $renderer in
    opengl) env_args+=(QSG_RHI_BACKEND=opengl) ;;
    software) env_args+=(QT_QUICK_BACKEND=software) ;;
  esac
  env "${env_args[@]}" "$program" --data-dir "$data" --settings "$work/no-settings.json" >"$log" 2>&1 &
  pid=$!
  sleep 25
  menu=$(rss "$pid")
  for _ in 1 2 3; do
    xdotool mousemove --sync 97 326 click 1
    sleep 6
    grep -q image_started "$log" && break
  done
  grep -q image_started "$log" || { echo "$renderer: the first picture did not open" >&2; exit 1; }
  sleep 4
  page=$(rss "$pid")
  fill_stats=() undo_stats=()
  : >"$work/fill-$renderer" ; : >"$work/undo-$renderer"
  for _ in $(seq 1 "$rounds"); do
    from=$(($(wc -l <"$log") + 1))
    xdotool mousemove --sync "$fill_x" "$fill_y" click 1
    sleep 1.5
    tail -n +"$from" "$log" >>"$work/fill-$renderer"
    from=$(($(wc -l <"$log") + 1))
    xdotool mousemove --sync "$undo_x" "$undo_y" click 1
    sleep 1.5
    tail -n +"$from" "$log" >>"$work/undo-$renderer"
  done
  read -r fn fmean fmax <<<"$(summary "$work/fill-$renderer" 1)"
  read -r un umean umax <<<"$(summary "$work/undo-$renderer" 1)"
  which=$(grep -o -m1 -i "software renderer\|llvmpipe[^,)]*\|Using sg context.*\|rhi.*backend[^,]*" "$log" | head -1 || true)
  printf '%-9s %8s %8s %22s %22s %s\n' "$renderer" "$menu" "$page" "$fn $fmean $fmax" "$un $umean $umax" "$which"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  [[ -n ${RENDERER_FRAMES_KEEP:-} ]] && cp "$log" "$RENDERER_FRAMES_KEEP-$renderer.log"
done
