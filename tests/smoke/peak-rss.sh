#!/usr/bin/env bash
# Runs a command and fails when it exits with another status than STATUS or
# its peak resident memory goes above LIMIT_MB; the peak is printed for the
# test log.
# Usage: peak-rss.sh LIMIT_MB STATUS COMMAND [ARG...]
set -u
limit=$1 status=$2
shift 2
report=$(mktemp)
trap 'rm -f "$report"' EXIT
/usr/bin/time -f %M -o "$report" "$@"
rc=$?
peak_kb=$(tail -n 1 "$report")
echo "peak RSS: $((peak_kb / 1024)) MB ($peak_kb kB), limit $limit MB"
if [ "$rc" -ne "$status" ]; then
  echo "the command exited with $rc, expected $status"
  exit 1
fi
if [ "$peak_kb" -gt $((limit * 1024)) ]; then
  echo "peak RSS above the limit"
  exit 1
fi
