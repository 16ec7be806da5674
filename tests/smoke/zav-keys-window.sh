#!/usr/bin/env bash
# The keys players expect, in a real window under X: A turns auto mode on
# (the first page goes on by itself) and off again, Print Screen writes the
# picture as a PNG into the pictures folder (~/Pictures of a home made for
# the test). The game plays
# from a folder of links to the demo's files, so that its saves and its
# settings stay the test's own.
# Usage: zav-keys-window.sh ZAV GAME_DIR WORK_DIR COMPARE TITLE.png PAGE2.png
set -u
zav=$1 demo=$2 work=$3 compare=$4 titleRef=$5 pageRef=$6
source "$(dirname "$0")/window-steps.sh"
require_x xdotool
rm -rf "$work"
mkdir -p "$work/cape" "$work/home"
for entry in "$demo"/*; do
  [ "$(basename "$entry")" = save ] || ln -s "$(realpath "$entry")" "$work/cape/"
done
export HOME="$work/home"
unset XDG_CONFIG_HOME

start_zav "$zav" "$work/cape"
shot_until "$work/title.png" "$titleRef"
click_at 240 594
# Until the first page has been typed and waits.
sleep 5
# Auto mode: the second page comes without any input (the prompt icon
# animates; its phase is left out).
press a
shot_until "$work/auto.png" "$pageRef" --ignore 848,592,80,80
press a

press Print
picture=""
for _ in $(seq 1 50); do
  picture=$(ls "$HOME/Pictures"/cape_*.png 2>/dev/null | head -n 1)
  [ -n "$picture" ] && break
  sleep 0.1
done
[ -n "$picture" ] || { echo "no picture in $HOME/Pictures"; exit 1; }
[ "$(identify -format '%wx%h' "$picture")" = 1280x720 ] || { echo "$picture is not 1280x720"; exit 1; }
echo "saved $(basename "$picture")"
kill -TERM $pid
exit_with_zav "SIGTERM"
