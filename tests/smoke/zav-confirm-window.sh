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
source "$(dirname "$0")/window-steps.sh"
require_x xdotool
mkdir -p "$shots"
start_zav "$zav" "$game"

shot_until "$shots/title.png" "$titleRef"
# The second choice of the title menu ends the game, after asking.
click_at 240 638
shot_until "$shots/dialog.png" "$dialogRef"
if [ -n "${END_SIGNAL:-}" ]; then
  end_by_signal 5000 "with the question open"
fi
click_at 576 410
exit_with_zav "the answer"
