#!/usr/bin/env bash
# Starts zav on a game in a real window under X and checks its title in
# both title properties once the game has set it: _NET_WM_NAME in UTF-8,
# and the legacy WM_NAME in a form a reader of that property decodes
# (COMPOUND_TEXT for a title beyond Latin-1), never UTF-8 bytes labelled
# as Latin-1 STRING.
# Usage: zav-title.sh ZAV GAME_DIR TITLE
set -u
zav=$1 game=$2 title=$3
source "$(dirname "$0")/window-steps.sh"
require_x xdotool xprop
start_zav "$zav" "$game"
# xprop decodes both properties into the locale's characters.
export LC_ALL=C.UTF-8
net=""
for _ in $(seq 1 100); do
  net=$(xprop -id "$win" _NET_WM_NAME)
  [ "$net" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] && break
  sleep 0.1
done
echo "$net"
legacy=$(xprop -id "$win" WM_NAME)
echo "$legacy"
kill $pid
trap - EXIT
if [ "$net" != "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]; then
  echo "the game's title did not arrive"
  exit 1
fi
if [ "$legacy" != "WM_NAME(COMPOUND_TEXT) = \"$title\"" ]; then
  echo "WM_NAME does not decode to the title"
  exit 1
fi
