#!/usr/bin/env bash
# CPU seconds per second of a running 1280x720 cross-fade in the real
# window loop: zav plays a game that cross-fades between a black and a
# white screen, one second each, for SECONDS seconds, in a window under X
# (run it inside xvfb-run); its user and system time over that span is
# divided by the span. A second run of the same game waiting at a page
# without fades gives the idle cost for comparison.
# Usage: window-fade-cpu.sh ZAV [SECONDS]
set -eu
zav=$1 seconds=${2:-10}
work=$(mktemp -d)
pid=
trap 'kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
make_game() {
  mkdir -p "$work/$1/txt" "$work/$1/GRP"
  printf '%s\r\n' "::START" "mode(1)" "spr(2)" "$2" "::END" >"$work/$1/txt/START.TXT"
}
make_game fade ':AGAIN
fill(255, 255, 255)
ud(1, 1000)
fill(0, 0, 0)
ud(1, 1000)
^jp(AGAIN)'
make_game idle ':AGAIN
fill(0, 0, 0)
ud(0)
wait(1000)
^jp(AGAIN)'
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {
  "$zav" "$work/$1" >/dev/null 2>&1 &
  pid=$!
  sleep 2 # start-up and the first frames
  local before after
  before=$(cpu_ticks $pid)
  sleep "$seconds"
  after=$(cpu_ticks $pid)
  kill -9 $pid
  wait $pid 2>/dev/null || true
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%.3f", t / hz / s }'
}
echo "cross-fade: $(measure fade) CPU-s per second"
echo "idle:       $(measure idle) CPU-s per second"
