#!/usr/bin/env bash
# The window's menu bar under X: starts zav on the demo game, waits for its
# title page, opens the menu with F10, moves down to "ゲームの終了" and
# chooses it, then answers "はい" on the drawn confirmation dialog and expects
# exit status 0. With END_SIGNAL set (TERM, INT or HUP) the game goes full
# screen (Alt+Enter) first and that signal comes while the menu is open: zav
# ends within a second with status 0, asks nothing, and writes system.dat.
# Usage: zav-menu-window.sh ZAV GAME_DIR SHOT_DIR COMPARE TITLE.png DIALOG.png
set -u
zav=$1 game=$2 shots=$3 compare=$4 titleRef=$5 dialogRef=$6
source "$(dirname "$0")/window-steps.sh"
require_x xdotool
mkdir -p "$shots"
start_zav "$zav" "$game"

shot_until "$shots/title.png" "$titleRef"
if [ -n "${END_SIGNAL:-}" ]; then
  press alt+Return
  sleep 1
  press F10
  press Down
  end_by_signal 1000 "with the menu open"
fi
# "システム" opens with its first item lit; the second ends the game.
press F10
press Down
press Down
press Return
# The reference was taken with the pointer on the title's "おわる", which
# lights it; here the pointer is elsewhere, so the title's choices are left out.
shot_until "$shots/dialog.png" "$dialogRef" --ignore 180,570,220,90
click_at 576 410
exit_with_zav "the menu's quit and its answer"
