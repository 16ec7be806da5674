#!/usr/bin/env bash
# A window resized by its edges under X: starts zav on the demo game, waits
# for its title page, resizes the window to WIDTH x HEIGHT, checks that the
# picture keeps its 16:9 shape below the menu strip with black bars beside
# it, then opens the quit confirmation from the menu and clicks its "はい"
# where the scaled picture shows it: zav must end with exit status 0.
# Usage: zav-resize-window.sh ZAV GAME_DIR SHOT_DIR COMPARE TITLE.png WIDTH HEIGHT
set -u
zav=$1 game=$2 shots=$3 compare=$4 titleRef=$5 width=$6 height=$7
source "$(dirname "$0")/window-steps.sh"
require_x xdotool import convert
mkdir -p "$shots"
start_zav "$zav" "$game"
shot_until "$shots/title.png" "$titleRef"

# A scaled picture needs SDL's renderer, whose GL context may make SDL
# create the window anew: the window is looked up again by its process.
xdotool windowsize "$win" "$width" "$height"
WIDTH=0 HEIGHT=0
for _ in $(seq 1 100); do
  sleep 0.1
  win=$(xdotool search --onlyvisible --pid $pid | tail -n 1)
  [ -n "$win" ] || continue
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
  [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] && break
done
echo "window $WIDTH x $HEIGHT"
# All of it on the screen, for the screenshot.
xdotool windowmove "$win" 0 0
[ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] || { echo "the window did not take the size"; exit 1; }

# The picture's place: the largest 16:9 rectangle in the area below the
# strip, centred (the engine's integer arithmetic).
area=$(( height - menu_strip ))
picW=$width
picH=$(( width * 720 / 1280 ))
if [ "$picH" -ge "$area" ]; then
  picH=$area
  picW=$(( area * 1280 / 720 ))
fi
picX=$(( (width - picW) / 2 ))
picY=$(( menu_strip + (area - picH) / 2 ))
echo "picture ${picW}x${picH} at ($picX, $picY)"

mean() { # mean brightness of a WxH+X+Y crop of the last shot
  convert "$shots/resized.png" -crop "$1" +repage -format '%[fx:mean]' info:
}
shown=""
for _ in $(seq 1 30); do
  sleep 0.3
  import -window "$win" "$shots/resized.png" || continue
  inside=$(mean "$(( picW / 2 ))x$(( picH / 2 ))+$(( picX + picW / 4 ))+$(( picY + picH / 4 ))")
  bars=0
  if [ "$picX" -gt 0 ]; then
    bars=$(mean "${picX}x${picH}+0+$picY")
    right=$(mean "$(( width - picX - picW ))x${picH}+$(( picX + picW ))+$picY")
    bars=$(awk -v a="$bars" -v b="$right" 'BEGIN { print a + b }')
  fi
  if [ "$picY" -gt "$menu_strip" ]; then
    top=$(mean "${width}x$(( picY - menu_strip ))+0+$menu_strip")
    bars=$(awk -v a="$bars" -v b="$top" 'BEGIN { print a + b }')
  fi
  if awk -v i="$inside" -v b="$bars" 'BEGIN { exit !(i > 0.05 && b == 0) }'; then
    shown=yes
    break
  fi
done
[ -n "$shown" ] || { echo "no scaled picture between black bars (inside $inside, bars $bars)"; exit 1; }

# "システム" opens with its first item lit; the second ends the game.
for key in F10 Down Down Return; do
  press "$key"
done
sleep 1
# The logical point of the dialog's "はい", where the scaled picture shows it.
x=$(( picX + (576 * picW + picW / 2) / 1280 ))
y=$(( picY + (410 * picH + picH / 2) / 720 ))
echo "clicking logical (576, 410) at ($x, $y)"
xdotool mousemove --window "$win" "$x" "$y"
sleep 0.3
xdotool click --window "$win" 1
exit_with_zav "a click on the confirmation's answer in the resized window"
