#!/usr/bin/env bash
# The quit question in a real window under X: starts zav on the demo game,
# waits for its title page, clicks the menu's "おわる", takes a screenshot of
# the drawn confirmation dialog until it matches its reference, then clicks
# "はい" and expects zav to end with exit status 0. With END_SIGNAL set (TERM,
# INT or HUP) that signal comes instead of the answer: zav ends at once with
# status 0, asks nothing more, and writes its settings (system.dat).
# Usage: zav-confirm-window.sh ZAV GAME_DIR SHOT_DIR COMPARE TITLE.png DIALOG.png
set -u
zav=$1 game=$2 shots=$3 compare=$4 titleRef=$5 dialogRef=$6
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no X display or xdotool: skipped"
  exit 77
fi
mkdir -p "$shots"
source "$(dirname "$0")/window-steps.sh"
start_zav "$zav" "$game"

# Takes screenshots into $1 until they match the reference $2 (at most 15 s).
shot_until() {
  for _ in $(seq 1 30); do
    if picture_shot "$1" && "$compare" "$2" "$1"; then
      return 0
    fi
    sleep 0.5
  done
  echo "the window never showed $2"
  exit 1
}

# Clicks the window at a logical point (the windowed picture is 1:1 below
# the menu strip).
click_at() {
  point_at "$1" "$2"
  sleep 0.3
  xdotool click --window "$win" 1
}

shot_until "$shots/title.png" "$titleRef"
# The second choice of the title menu ends the game, after asking.
click_at 240 638
shot_until "$shots/dialog.png" "$dialogRef"
if [ -n "${END_SIGNAL:-}" ]; then
  settings="$game/save/system.dat"
  rm -f "$settings"
  start=$(date +%s%N)
  kill -"$END_SIGNAL" $pid
  for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    if xwininfo -root -tree | grep -q '"確認"'; then
      echo "SIG$END_SIGNAL during the question opened another one"
      exit 1
    fi
    sleep 0.05
  done
  if kill -0 $pid 2>/dev/null; then
    echo "zav did not end after SIG$END_SIGNAL with the question open"
    exit 1
  fi
  wait $pid
  rc=$?
  trap - EXIT
  echo "zav exited with $rc $(( ($(date +%s%N) - start) / 1000000 )) ms after SIG$END_SIGNAL"
  [ -s "$settings" ] || { echo "the settings were not written"; exit 1; }
  exit $rc
fi
click_at 576 410
exit_with_zav "the answer"
