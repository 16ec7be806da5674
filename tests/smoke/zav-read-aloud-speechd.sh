#!/usr/bin/env bash
# Read-aloud through a real speech-dispatcher with its dummy output module:
# a server of the test's own (its socket, its settings, its log) hears the
# demo's first pages read aloud; the texts it queued are the pages' texts
# in order, and each click that moves on cancels the speech before the
# next page's text comes. Skipped where speech-dispatcher or its dummy
# module is not installed.
# Usage: zav-read-aloud-speechd.sh ZAV_RUN GAME_DIR WORK_DIR
set -u
runner=$1 game=$2 work=$3
server=$(command -v speech-dispatcher)
dummy=""
for dir in /usr/lib/speech-dispatcher-modules /usr/lib/*/speech-dispatcher-modules; do
  [ -x "$dir/sd_dummy" ] && dummy=$dir/sd_dummy
done
if [ -z "$server" ] || [ -z "$dummy" ]; then
  echo "speech-dispatcher or its dummy module is not installed: skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/conf" "$work/log"
cat > "$work/conf/speechd.conf" <<CONF
LogLevel 5
AudioOutputMethod "libao"
AddModule "dummy" "$dummy" ""
DefaultModule dummy
CONF
"$server" -s -l 5 -L "$work/log" -C "$work/conf" -c unix_socket -S "$work/socket" -t 0 -P "$work/pid" \
  >"$work/server.out" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -S "$work/socket" ] && break
  sleep 0.1
done
[ -S "$work/socket" ] || { echo "speech-dispatcher did not start:"; cat "$work/server.out"; exit 1; }

cat > "$work/pages.scn" <<'SCN'
until wait=PND_SLCT
until highlight=0
key Enter
until page=帰ってきたんだ、この町に。\f
key F5
click
until page=その知らせを聞いて、僕は夏の終わりの町へ戻ってきた。\f
click
until page=なにもかもが、あのころのままだった。\f
click
until page=「湊くん！　やっぱり湊くんだ！」\f
click
until page=星の髪どめは、五年前とおなじだ。\f
click
until page=なんか背、のびた？」\f
SCN
SPEECHD_ADDRESS="unix_socket:$work/socket" "$runner" --no-logo --system-speech "$game" "$work/pages.scn" ||
  { echo "the scenario failed"; exit 1; }
# Each text and cancel was answered, so logged, before the runner went on.
kill $server_pid 2>/dev/null
wait $server_pid 2>/dev/null
trap - EXIT

# What the server was asked, in order: each text queued, each cancel.
grep -o 'Queueing message |[^|]*|\|Command caught: "cancel"' "$work/log/speech-dispatcher.log" |
  sed 's/^Queueing message |\(.*\)|$/say \1/; s/^Command caught: "cancel"$/cancel/' >"$work/heard.txt"
cat >"$work/expected.txt" <<'EXPECTED'
say 岬の灯台が、今夜かぎりで灯りを消す。その知らせを聞いて、僕は夏の終わりの町へ戻ってきた。
cancel
say 潮のにおいと、どこかの家の夕飯のにおい。なにもかもが、あのころのままだった。
cancel
say 坂を駆けのぼってきたのは、幼なじみの小春だった。星の髪どめは、五年前とおなじだ。
cancel
say 小春、「おかえり！　……って、なんか背、のびた？」
EXPECTED
if ! diff "$work/expected.txt" "$work/heard.txt"; then
  echo "the speech heard differs from the pages (above: expected, heard)"
  exit 1
fi
echo "heard $(grep -c '^say' "$work/heard.txt") pages and $(grep -c '^cancel' "$work/heard.txt") cuts"
