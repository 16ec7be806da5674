#!/usr/bin/env bash
# Kills zav with SIGKILL while a message box is open (the game's script
# opens one at once). The box, which the window system runs in a child
# process, must end with the engine, and the next zav must start.
# Usage: zav-box-kill.sh ZAV GAME_DIR
set -u
# Sound goes to SDL's dummy driver, so that the script's box is the first.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
zav=$1
if [ -z "${DISPLAY:-}" ] || ! command -v xwininfo >/dev/null; then
  echo "no X display or xwininfo: skipped"
  exit 77
fi
game=$(mktemp -d)
pids=()
trap 'kill -9 "${pids[@]}" 2>/dev/null; rm -rf "$game"' EXIT
cp -r "$2"/. "$game"

# Waits (at most 20 s) until the box with the script-fault caption is mapped.
await_box() {
  for _ in $(seq 1 200); do
    box=$(xwininfo -root -tree | grep '"デバッグ"' | awk '{print $1}' | head -n 1)
    [ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && return 0
    sleep 0.1
  done
  return 1
}

# Starts zav on the game until its box shows; sets `pid` and `children`.
start_with_box() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$zav" "$game" &
  pid=$!
  pids+=("$pid")
  if ! await_box; then
    echo "zav (process $pid) showed no message box"
    exit 1
  fi
  children=$(cat /proc/"$pid"/task/*/children 2>/dev/null)
  pids+=($children)
  echo "zav $pid shows its box; its child processes: ${children:-none}"
}

start_with_box
kill -9 "$pid"
wait "$pid" 2>/dev/null
# Every child ends with the engine, and the box with them.
for child in $children; do
  for _ in $(seq 1 100); do
    kill -0 "$child" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$child" 2>/dev/null; then
    echo "child $child outlived the killed engine"
    exit 1
  fi
done
for _ in $(seq 1 100); do
  xwininfo -root -tree | grep -q '"デバッグ"' || break
  sleep 0.05
done
if xwininfo -root -tree | grep -q '"デバッグ"'; then
  echo "the box outlived the killed engine"
  exit 1
fi
echo "the killed engine left no process and no box behind"

# The lock went with it: the next start plays the game (and shows its box).
start_with_box
kill -9 "$pid"
wait "$pid" 2>/dev/null
echo "the next zav started"
