#!/usr/bin/env bash
# Starts zav on a game in a real window under X, checks the window's size
# (the picture's 1280x720 and the menu strip above it),
# takes a screenshot, then ends it with SIGTERM (or the signal named in
# END_SIGNAL), which must end it with status 0 and no quit confirmation.
# Usage: zav-window.sh ZAV GAME_DIR SHOT.png [CHECK...]
# With a CHECK command, screenshots are taken until `CHECK... SHOT.png`
# succeeds (for at most 15 s), so that a game can first reach its page.
set -u
zav=$1 game=$2 shot=$3
shift 3
source "$(dirname "$0")/window-steps.sh"
require_x xdotool
start_zav "$zav" "$game"
# The window is mapped; its size may still be settling: look until it is
# 1280x720 plus the strip, for at most 10 s.
for _ in $(seq 1 100); do
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = $(( 720 + menu_strip )) ] && break
  sleep 0.1
done
echo "window $WIDTH x $HEIGHT"
if [ "$WIDTH" != 1280 ] || [ "$HEIGHT" != $(( 720 + menu_strip )) ]; then
  echo "the window is not 1280x720 below a $menu_strip-row menu strip"
  exit 1
fi
picture_shot "$shot" || { echo "screenshot failed"; exit 1; }
if [ $# -gt 0 ]; then
  checked=""
  for _ in $(seq 1 30); do
    if "$@" "$shot"; then
      checked=yes
      break
    fi
    sleep 0.5
    picture_shot "$shot" || { echo "screenshot failed"; exit 1; }
  done
  if [ -z "$checked" ]; then
    echo "the window never showed the expected picture"
    exit 1
  fi
fi
# The session's end signal closes the engine cleanly without asking.
signal=${END_SIGNAL:-TERM}
start=$(date +%s%N)
kill -"$signal" $pid
for _ in $(seq 1 100); do
  if xwininfo -root -tree | grep -q '"確認"'; then
    echo "SIG$signal opened the quit confirmation"
    exit 1
  fi
  if ! kill -0 $pid 2>/dev/null; then
    wait $pid
    rc=$?
    trap - EXIT
    echo "zav exited with $rc $(( ($(date +%s%N) - start) / 1000000 )) ms after SIG$signal"
    exit $rc
  fi
  sleep 0.05
done
echo "zav did not exit after SIG$signal"
exit 1
