#!/usr/bin/env bash
# manual_page.sh GROFF PAGE: the manual page renders without a warning in
# Latin-1 and in UTF-8, and its text has no doubled period (a sentence that
# ends with a quoted one, "convergencia.."); an ellipsis keeps its three.
set -u
groff=$1 page=$2
for t in latin1 utf8; do
  out=$("$groff" -T$t -man -ww -z "$page" 2>&1)
  [ -z "$out" ] || { echo "$t: $out"; exit 1; }
done
doubled=$("$groff" -Tutf8 -man -P-cbou "$page" 2>/dev/null | grep -nE '(^|[^.])\.\.([^.]|$)')
[ -z "$doubled" ] || { echo "a doubled period:"; echo "$doubled"; exit 1; }
echo "ok"
