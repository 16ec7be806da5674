#!/usr/bin/env bash
# The engine as a native Wayland client: starts weston in a 1280x744 output
# with the kiosk shell, runs zav on the demo game through SDL's Wayland
# driver (no X display in its environment), waits for the title page in a
# screenshot, clicks "はじめる" and expects the page to change.
# weston's headless back-end offers no seat, and SDL 2.26 cannot start its
# Wayland driver without one; weston's X11 back-end (under Xvfb) gives the
# seat, and its output window is where the screenshots and the click go.
# Usage: zav-wayland.sh ZAV GAME_DIR SHOT_DIR COMPARE TITLE.png
set -u
zav=$1 game=$2 shots=$3 compare=$4 titleRef=$5
if ! command -v weston >/dev/null || [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no weston, X display or xdotool: skipped"
  exit 77
fi
mkdir -p "$shots"
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
weston --backend=x11-backend.so --socket=zav-test --width=1280 --height=744 --shell=kiosk-shell.so \
  --no-config --use-pixman >"$shots/weston.log" 2>&1 &
weston=$!
trap 'kill -9 ${pid:-} 2>/dev/null; kill $weston 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 1 100); do
  [ -S "$runtime/zav-test" ] && break
  sleep 0.1
done
[ -S "$runtime/zav-test" ] || { echo "weston did not start"; cat "$shots/weston.log"; exit 1; }
output=""
for _ in $(seq 1 100); do
  output=$(xwininfo -root -tree | grep '"Weston Compositor' | awk '{print $1}' | head -n 1)
  [ -n "$output" ] && break
  sleep 0.1
done
[ -n "$output" ] || { echo "no weston output window"; exit 1; }

env -u DISPLAY WAYLAND_DISPLAY=zav-test SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$zav" "$game" &
pid=$!
# The kiosk shell gives its window the whole output, which the engine takes
# as the way to full screen scaled: the picture fills the output's width,
# 12 rows of bar above and below. weston draws its own pointer into the
# output, where it starts before any motion: that place is left out.
cursor=940,500,60,60
shot() {
  import -window "$output" -crop 1280x720+0+12 +repage "$1"
}
shown=""
for _ in $(seq 1 40); do
  kill -0 $pid 2>/dev/null || { echo "zav ended under Wayland"; exit 1; }
  if shot "$shots/title.png" && "$compare" "$titleRef" "$shots/title.png" --ignore $cursor >/dev/null; then
    shown=yes
    break
  fi
  sleep 0.5
done
[ -n "$shown" ] || { echo "the title page never appeared under Wayland"; exit 1; }
# Real input through XTEST (weston's X11 back-end refuses sent events);
# without a window manager the output window lies at the screen's origin.
xdotool mousemove 250 $(( 594 + 12 ))
sleep 0.3
xdotool click 1
for _ in $(seq 1 20); do
  sleep 0.5
  kill -0 $weston 2>/dev/null || { echo "weston ended"; exit 1; }
  if shot "$shots/after.png" && ! "$compare" "$titleRef" "$shots/after.png" --ignore $cursor >/dev/null; then
    echo "the click left the title page"
    exit 0
  fi
done
echo "the click did not advance the title page"
exit 1
