#!/usr/bin/env bash
# The quit question in a real window under X: starts zav on the demo game,
# waits for its title page, clicks the menu's "おわる", takes a screenshot of
# the drawn confirmation dialog until it matches its reference, then clicks
# "はい" and expects zav to end with exit status 0.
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
    if import -window "$win" "$1" && "$compare" "$2" "$1"; then
      return 0
    fi
    sleep 0.5
  done
  echo "the window never showed $2"
  exit 1
}

# Clicks the window at a logical point (the windowed picture is 1:1).
click_at() {
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.3
  xdotool click --window "$win" 1
}

shot_until "$shots/title.png" "$titleRef"
# The second choice of the title menu ends the game, after asking.
click_at 240 638
shot_until "$shots/dialog.png" "$dialogRef"
click_at 576 410
exit_with_zav "the answer"
