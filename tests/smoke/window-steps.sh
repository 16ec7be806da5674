# Steps shared by the real-window smoke tests; sourced, not run.

# Starts zav on a game and finds its window: sets `pid` and `win`, and
# kills zav if the test ends early. Ends the test when no window appears.
start_zav() {
  # The GL driver the window loads leaks at exit in ways a leak checker
  # cannot attribute; the engine's own leaks are checked by the headless tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$1" "$2" &
  pid=$!
  trap 'kill -9 $pid 2>/dev/null' EXIT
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
