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
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no X display or xdotool: skipped"
  exit 77
fi
mkdir -p "$shots"
source "$(dirname "$0")/window-steps.sh"
start_zav "$zav" "$game"

# shot_until SHOT REFERENCE [--ignore X,Y,W,H]
shot_until() {
  for _ in $(seq 1 30); do
    if picture_shot "$1" && "$compare" "$2" "$1" "${@:3}" >/dev/null; then
      return 0
    fi
    sleep 0.5
  done
  echo "the window never showed $2"
  exit 1
}
press() {
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key "$@"
  sleep 0.5
}

shot_until "$shots/title.png" "$titleRef"
if [ -n "${END_SIGNAL:-}" ]; then
  press alt+Return
  sleep 1
  press F10
  press Down
  settings="$game/save/system.dat"
  rm -f "$settings"
  start=$(date +%s%N)
  kill -"$END_SIGNAL" $pid
  for _ in $(seq 1 20); do
    kill -0 $pid 2>/dev/null || break
    if xwininfo -root -tree | grep -q '"確認"'; then
      echo "SIG$END_SIGNAL with the menu open asked a question"
      exit 1
    fi
    sleep 0.05
  done
  if kill -0 $pid 2>/dev/null; then
    echo "zav did not end within a second of SIG$END_SIGNAL with the menu open"
    exit 1
  fi
  wait $pid
  rc=$?
  trap - EXIT
  echo "zav exited with $rc $(( ($(date +%s%N) - start) / 1000000 )) ms after SIG$END_SIGNAL"
  [ -s "$settings" ] || { echo "the settings were not written"; exit 1; }
  exit $rc
fi
# "システム" opens with its first item lit; the second ends the game.
press F10
press Down
press Down
press Return
# The reference was taken with the pointer on the title's "おわる", which
# lights it; here the pointer is elsewhere, so the title's choices are left out.
shot_until "$shots/dialog.png" "$dialogRef" --ignore 180,570,220,90
point_at 576 410
sleep 0.3
xdotool click --window "$win" 1
exit_with_zav "the menu's quit and its answer"
