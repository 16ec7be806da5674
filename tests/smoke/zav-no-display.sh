#!/usr/bin/env bash
# Starts zav without any window system: it must say so and exit 1 at once,
# not play on a hidden display.
# Usage: zav-no-display.sh ZAV GAME_DIR
set -u
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp -r "$2"/. "$game"
start=$(date +%s%N)
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$1" "$game" 2>&1 >/dev/null)
rc=$?
echo "zav exited with $rc after $(( ($(date +%s%N) - start) / 1000000 )) ms"
if [ "$rc" -ne 1 ]; then
  echo "expected exit status 1"
  exit 1
fi
if ! grep -q "no display available" <<<"$err"; then
  echo "no message; standard error was: $err"
  exit 1
fi
