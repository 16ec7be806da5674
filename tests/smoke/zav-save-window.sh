#!/usr/bin/env bash
# Saving and loading in a real window under X: zav starts on the demo game,
# the first page is left for the second, Z opens the save screen (drawn as
# its reference), a row and yes save with a typed comment, the game is
# quit by its question; zav starts again and goes on to the third page, X
# opens the load screen, the saved row and yes load, and the window shows
# the second page as it was saved (its reference). The save folder is the game's own and is emptied
# of slot files before and after.
# Usage: zav-save-window.sh ZAV GAME_DIR SHOT_DIR COMPARE TITLE.png SAVE.png PAGE2.png
set -u
zav=$1 game=$2 shots=$3 compare=$4 titleRef=$5 saveRef=$6 pageRef=$7
source "$(dirname "$0")/window-steps.sh"
require_x xdotool
mkdir -p "$shots"
saves="$game/save"
rm -f "$saves"/file*.dat
trap 'rm -f "$saves"/file*.dat' EXIT

# Past the title page to the first page of the story.
begin_story() {
  start_zav "$zav" "$game"
  trap 'kill -9 $pid 2>/dev/null; rm -f "$saves"/file*.dat' EXIT
  shot_until "$shots/title-$1.png" "$titleRef"
  # The title menu's first answer begins the story.
  click_at 240 594
  # Until the first page has been typed and waits.
  sleep 5
}

begin_story first
press Return
sleep 5
press z
shot_until "$shots/save.png" "$saveRef"
click_at 944 124
xdotool type --delay 50 "cape"
sleep 0.5
press Return
press Return
sleep 1
[ -s "$saves/file01.dat" ] || { echo "the save was not written"; exit 1; }
[ "$(dd if="$saves/file01.dat" bs=1 skip=80 count=5 2>/dev/null | od -An -c | tr -d ' ')" = 'cape\0' ] ||
  { echo "the typed comment is not in the save"; exit 1; }
press space
sleep 1
# Quit by the window's close and its question.
xdotool windowclose "$win" 2>/dev/null || xdotool key --window "$win" alt+F4
sleep 1.5
click_at 576 410
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  echo "zav did not end after the quit question"
  exit 1
fi
wait $pid

# Two pages further, so that only the load can bring back the second.
begin_story second
press Return
sleep 5
press Return
sleep 5
press x
sleep 1.5
click_at 944 124
click_at 576 410
# The page prompt's icon animates; its phase is left out.
shot_until "$shots/page2.png" "$pageRef" --ignore 848,592,80,80
kill -TERM $pid
exit_with_zav "SIGTERM"
