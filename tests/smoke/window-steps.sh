# Steps shared by the real-window smoke tests; sourced, not run.

# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER names another. A
# test of play without any audio device names one that does not exist
# ("none"); the engine's one warning about it is answered at the start.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# require_x TOOL...: skips the test (exit status 77) without an X display or
# without one of the tools it names.
require_x() {
  local tool
  [ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
  done
}

# The window keeps this many rows above the game's picture for its menu bar.
menu_strip=24

# A screenshot of the game's picture (the window below the menu strip) in $1.
picture_shot() {
  import -window "$win" -crop "1280x720+0+$menu_strip" +repage "$1"
}

# Puts the pointer on a logical point of the windowed picture.
point_at() {
  xdotool mousemove --window "$win" "$1" $(( $2 + menu_strip ))
}

# Waits for the message box with this caption (a box carries its caption
# only as a UTF-8 window name) until it is mapped (at most 30 s: a
# sanitizer build starts slowly), then focuses it and presses Return until
# it has gone (the game's window may take the focus while it comes up);
# false when that takes too long.
answer_box() {
  local box=""
  for _ in $(seq 1 300); do
    box=$(xwininfo -root -tree | grep "\"$1\"" | awk '{print $1}' | head -n 1)
    [ -n "$box" ] && xwininfo -id "$box" | grep -q IsViewable && break
    box=""
    sleep 0.1
  done
  [ -n "$box" ] || return 1
  for _ in $(seq 1 50); do
    xdotool windowfocus "$box" 2>/dev/null
    sleep 0.1
    xdotool key Return
    sleep 0.2
    xwininfo -root -tree | grep -q "^ *$box " || return 0
  done
  return 1
}

# Starts zav on a game and finds its window: sets `pid` and `win`, and
# kills zav if the test ends early. Ends the test when no window appears.
start_zav() {
  # The GL driver the window loads leaks at exit in ways a leak checker
  # cannot attribute; the engine's own leaks are checked by the headless tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$1" "$2" &
  pid=$!
  trap 'kill -9 $pid 2>/dev/null' EXIT
  if [ "$SDL_AUDIODRIVER" = none ] && ! answer_box "警告"; then
    echo "the missing audio device was not reported"
    exit 1
  fi
  # Found by its process: a game may give its window its own title.
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid | head -n 1)
  if [ -z "$win" ]; then
    echo "no window appeared"
    exit 1
  fi
}

# Waits (at most 10 s) for zav to end and ends the test with its exit
# status; `$1` says what zav should have ended after.
exit_with_zav() {
  for _ in $(seq 1 100); do
    if ! kill -0 $pid 2>/dev/null; then
      wait $pid
      rc=$?
      trap - EXIT
      echo "zav exited with $rc"
      exit $rc
    fi
    sleep 0.1
  done
  echo "zav did not exit after $1"
  exit 1
}

# shot_until SHOT REFERENCE [--ignore X,Y,W,H]: takes screenshots into SHOT
# until `$compare` finds them like REFERENCE (at most 15 s); ends the test,
# showing the last difference, when they never are.
shot_until() {
  for _ in $(seq 1 30); do
    if picture_shot "$1" && "$compare" "$2" "$1" "${@:3}" >/dev/null; then
      return 0
    fi
    sleep 0.5
  done
  "$compare" "$2" "$1" "${@:3}"
  echo "the window never showed $2 (last: $1)"
  exit 1
}

# Clicks the window at a logical point (the windowed picture is 1:1 below
# the menu strip) and gives zav half a second to answer.
click_at() {
  point_at "$1" "$2"
  sleep 0.3
  xdotool click --window "$win" 1
  sleep 0.5
}

# Presses keys in the window (keys go to the focused window).
press() {
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key "$@"
  sleep 0.5
}

# end_by_signal WITHIN_MS WHEN: sends END_SIGNAL to zav and ends the test
# with its exit status; fails when zav asks a question on the way out, takes
# longer than WITHIN_MS, or leaves the settings (system.dat) unwritten.
# WHEN says what was open ("with the menu open").
end_by_signal() {
  local settings="$game/save/system.dat"
  rm -f "$settings"
  local start
  start=$(date +%s%N)
  kill -"$END_SIGNAL" $pid
  for _ in $(seq 1 $(( $1 / 50 ))); do
    kill -0 $pid 2>/dev/null || break
    if xwininfo -root -tree | grep -q '"確認"'; then
      echo "SIG$END_SIGNAL $2 asked a question"
      exit 1
    fi
    sleep 0.05
  done
  if kill -0 $pid 2>/dev/null; then
    echo "zav did not end within $1 ms of SIG$END_SIGNAL $2"
    exit 1
  fi
  wait $pid
  rc=$?
  trap - EXIT
  echo "zav exited with $rc $(( ($(date +%s%N) - start) / 1000000 )) ms after SIG$END_SIGNAL"
  [ -s "$settings" ] || { echo "the settings were not written"; exit 1; }
  exit $rc
}
