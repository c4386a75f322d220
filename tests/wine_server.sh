#!/usr/bin/env bash
# wine_server.sh start|stop <wineserver> [<wine>]
# Keeps one wineserver up for the whole Windows test run. Left to itself the
# server quits a few seconds after its last client, and a test that starts at
# that moment fails with "recvmsg: Connection reset by peer".
# WINEPREFIX comes from the environment.
set -u
server=$2
"$server" -k 2>/dev/null
"$server" -w
[ "$1" = stop ] && exit 0

mkdir -p "$WINEPREFIX"
"$server" -p </dev/null >/dev/null 2>&1 || { echo "wineserver did not start"; exit 1; }
# The prefix's services stay up with the server and keep the descriptors they
# were started with: give them a log, not the test runner's pipes.
log=$WINEPREFIX/wineboot.log
if ! "$3" wineboot --init </dev/null >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
