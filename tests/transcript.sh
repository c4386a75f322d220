#!/usr/bin/env bash
# transcript.sh STATUS INPUT EXPECTED COMMAND...
# Runs COMMAND with INPUT on a pipe and checks its standard output against the
# EXPECTED file and its exit status against STATUS. With TRANSCRIPT_CRLF=1 the
# output's CR LF line ends are turned into LF first.
set -u
# The transcripts are the programs' Latin-1 bytes with a decimal point: the
# C locale (under a UTF-8 one, piped text is UTF-8; under es_ES a decimal
# comma is taken).
export LC_ALL=C
status=$1 input=$2 expected=$3
shift 3

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT

run() {
  cat "$input" | "$@" >"$actual"
  rc=${PIPESTATUS[1]}
}
run "$@"
# Under wine (TRANSCRIPT_WINE=1), a failed start of wine itself (seen about
# once in 300 runs at -j15: status 1 in 0.03 s, nothing written, nothing
# said) gets up to two more runs; every program here writes before it can
# end, so a run with no output at all never came to the program. The status
# is no sign of it: a refusal ends with 1 too.
for retry in 1 2; do
  [ "${TRANSCRIPT_WINE:-0}" = 1 ] && [ ! -s "$actual" ] && [ -s "$expected" ] || break
  echo "wine ended with status $rc before the program wrote anything; running it once more"
  run "$@"
done

if [ "${TRANSCRIPT_CRLF:-0}" = 1 ]; then
  LC_ALL=C sed -i 's/\r$//' "$actual"
fi

ok=1
if [ "$rc" != "$status" ]; then
  echo "exit status $rc, expected $status"
  ok=0
fi
if ! cmp -s "$actual" "$expected"; then
  echo "standard output differs from $expected (- expected, + actual):"
  diff <(cat -A "$expected") <(cat -A "$actual")
  ok=0
fi
[ "$ok" = 1 ] && echo "transcript matches, status $rc"
[ "$ok" = 1 ]
