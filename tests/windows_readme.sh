#!/usr/bin/env bash
# tests/windows_readme.sh PYTHON READMEPY PROGRAM...: the Windows zip's
# README.txt names the version and lists every program, in plain ASCII (no
# character left as "?"), with no placeholder left.
set -u
python=$1 readme=$2
shift 2
out=$("$python" "$readme" 9.9.9) || { echo "readme.py failed"; exit 1; }
fail=0
grep -qx 'numconsole 9.9.9 para Windows' <<<"$out" || { echo "no version line"; fail=1; }
for p in "$@"; do
  grep -q "^  $p\.exe  " <<<"$out" || { echo "$p is not listed"; fail=1; }
done
LC_ALL=C grep -q '[^ -~]' <<<"$out" && { echo "not plain ASCII"; fail=1; }
grep -q '?' <<<"$out" && { echo "a character with no ASCII form: $(grep '?' <<<"$out")"; fail=1; }
grep -q '@' <<<"$out" && { echo "a placeholder is left"; fail=1; }
exit "$fail"
