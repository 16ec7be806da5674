#!/usr/bin/env bash
# Ends zav with each of the session's end signals while a message box is
# open (the game's script opens one at once): the box goes, zav exits with
# status 0 within moments, and the settings are written as on every end.
# Usage: zav-box-signal.sh ZAV GAME_DIR
set -u
# Sound goes to SDL's dummy driver, so that the script's box is the first.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
zav=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xwininfo >/dev/null; then
  echo "no X display or xwininfo: skipped"
  exit 77
fi
game=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$game"' EXIT
cp -r "$2"/. "$game"

box_shown() {
  local box
  box=$(xwininfo -root -tree | grep '"デバッグ"' | awk '{print $1}' | head -n 1)
  [ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable
}

for signal in TERM INT HUP; do
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$zav" "$game" &
  pid=$!
  for _ in $(seq 1 300); do
    box_shown && break
    sleep 0.1
  done
  if ! box_shown; then
    echo "zav (process $pid) showed no message box"
    exit 1
  fi
  # What is on disk now was written at the start: the end writes it again.
  rm -f "$game/save/system.dat"
  start=$(date +%s%N)
  kill -"$signal" "$pid"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "zav did not end after SIG$signal with its box open"
    exit 1
  fi
  wait "$pid"
  rc=$?
  pid=""
  echo "SIG$signal with the box open: zav exited with $rc after $(( ($(date +%s%N) - start) / 1000000 )) ms"
  [ "$rc" = 0 ] || exit 1
  if xwininfo -root -tree | grep -q '"デバッグ"'; then
    echo "the box outlived the engine"
    exit 1
  fi
  if [ ! -s "$game/save/system.dat" ]; then
    echo "the settings were not written"
    exit 1
  fi
done
