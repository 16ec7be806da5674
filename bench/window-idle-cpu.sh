#!/usr/bin/env bash
# CPU seconds per second of zav waiting in a real 1280x720 window (run it
# inside xvfb-run), for the whole process and for its main thread: idle on
# a timer with nothing moving and no sound, at a page prompt without an
# icon, at a page prompt with the demo's animated icon, and idle with the
# demo's town music playing. Time on a core is read from schedstat, in
# nanoseconds, summed over the threads alive at both readings. The pictures and the music come from the
# built demo game folder.
# Usage: window-idle-cpu.sh ZAV DEMO_GAME_DIR [SECONDS]
set -eu
zav=$1 demo=$2 seconds=${3:-10}
work=$(mktemp -d)
pid=
trap 'kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
window='wnd(1)
wnd(0, SIZE, 1280, 220)
wnd(0, POS, 0, 500)
wnd(0, TXT, 40, 40, 24, 24, 4, 40)'
make_game() {
  mkdir -p "$work/$1/txt"
  cp "$demo/GRP.AOS" "$demo/BGM.AOS" "$work/$1/"
  printf '%s\r\n' "::START" "mode(1)" "spr(2)" "$2" "::END" | iconv -f UTF-8 -t CP932 >"$work/$1/txt/START.TXT"
}
make_game idle 'fill(0, 0, 0)
ud(0)
:AGAIN
wait(1000)
^jp(AGAIN)'
make_game prompt "$window
fill(0, 0, 0)
ud(0)
ここで待ちます。
"
make_game icon "$window
wnd(0, FP, \"icon_page\", -1, -1)
fill(0, 0, 0)
ud(0)
ここで待ちます。
"
make_game music 'bgmon("town", 0)
fill(0, 0, 0)
ud(0)
:AGAIN
wait(1000)
^jp(AGAIN)'
# Nanoseconds on a core per thread: "tid ns" lines.
threads() { for t in /proc/$1/task/*; do echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat")"; done; }
measure() {
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$zav" "$work/$1" >/dev/null 2>&1 &
  pid=$!
  sleep 6 # start-up and the first frames, slower on a loaded machine
  threads $pid >"$work/before"
  sleep "$seconds"
  threads $pid >"$work/after"
  kill -9 $pid
  wait $pid 2>/dev/null || true
  awk -v main=$pid -v s="$seconds" 'NR == FNR { b[$1] = $2; next }
    ($1 in b) { d = $2 - b[$1]; all += d; if ($1 == main) m = d }
    END { printf "%.3f%% of a core (main thread %.3f%%)", 100 * all / 1e9 / s, 100 * m / 1e9 / s }' \
    "$work/before" "$work/after"
}
echo "idle:               $(measure idle)"
echo "prompt, no icon:    $(measure prompt)"
echo "prompt, animated:   $(measure icon)"
echo "music playing:      $(measure music)"
