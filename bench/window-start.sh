#!/usr/bin/env bash
# How soon the real window shows a small game's first scene, and its peak
# memory: the window's appearance and first painted frame (ms from the
# start of the process) and the peak resident memory one second later, the
# median of RUNS warm starts, for a small game and for the same game with a
# 100,000-line script. Run it inside xvfb-run.
# Usage: window-start.sh ZAV PROBE [RUNS]
#   PROBE is zav-window-probe, built beside the benchmarks.
set -eu
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER names another.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
zav=$1 probe=$2 runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One scene: a blue background and a line of text in a message window.
make_game() {
  mkdir -p "$work/$1/txt"
  {
    printf '%s\r\n' "::START" "mode(1)" "wnd(1)" "wnd(0, POS, 0, 432)" "wnd(0, SIZE, 1280, 288)" \
      "wnd(0, TXT, 200, 150, 24, 26, 3, 34)" "fill(32, 96, 160)" "ud(0)"
    printf '\x82\xa0\x82\xa2\x82\xa4\r\n\r\n:AGAIN\r\nwait(1000)\r\n^jp(AGAIN)\r\n'
    printf '::FILLER\r\n'
    for ((i = 0; i < $2; i += 1000)); do
      printf ':L%d\r\n' "$i"
      yes '%x=1' | head -n 999 | sed 's/$/\r/'
    done
    printf '::END\r\n'
  } >"$work/$1/txt/START.TXT"
}
make_game small 0
make_game long 100000
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() {
  local out="$work/$1.runs"
  : >"$out"
  "$probe" 2060a0 1000 "$zav" "$work/$1" >/dev/null 2>&1 || true # the first start warms the caches
  for ((r = 0; r < runs; r++)); do
    rm -rf "$work/$1/save"
    "$probe" 2060a0 1000 "$zav" "$work/$1" >>"$out"
  done
  printf '%-6s window %s ms, painted %s ms, peak RSS %s kB\n' "$1" \
    "$(sed 's/.*window_ms=\([^ ]*\).*/\1/' "$out" | median)" \
    "$(sed 's/.*painted_ms=\([^ ]*\).*/\1/' "$out" | median)" \
    "$(sed 's/.*peak_rss_kb=\([^ ]*\).*/\1/' "$out" | median)"
}
measure small
measure long
