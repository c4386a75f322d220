#!/usr/bin/env bash
# bad_input.sh PROGRAM FIRST PREFIX REST
# Feeds a table of malformed, truncated and huge inputs to PROGRAM through a
# pipe. Each run must end within the time limit with the expected status, show
# the expected message, end its output as the refusal does, and never crash.
# FIRST is the kind of the program's first entry (int or real); PREFIX is its
# valid start of dialogue up to the first real entry, so that the later bad
# words land on a real entry; "PREFIX 5000 REST" is a whole good dialogue.
set -u
program=$1 first=$2 prefix=$3 rest=$4
complete="$prefix 5000 $rest"
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

not_number_int='Dato no valido: "[^"]*" no es un numero entero\.'
not_number_real='Dato no valido: "[^"]*" no es un numero\.'
beyond_int='Dato no valido: "[^"]*" esta fuera de rango \(de -2147483648 a 2147483647\)\.'
beyond_real='Dato no valido: "[^"]*" esta fuera de rango \(de -1\.797693e\+308 a 1\.797693e\+308\)\.'
too_long='" pasa de 1048576 caracteres\.'
ended='Faltan datos: la entrada termino antes de tiempo\.'
if [ "$first" = int ]; then first_refused=$not_number_int nul='entero'; else first_refused=$not_number_real nul=''; fi

# check NAME STATUS PATTERN: the input is $work/in, or what the command
# $source writes.
check() {
  local name=$1 status=$2 pattern=$3 rc
  ${source:-cat "$work/in"} 2>/dev/null | timeout 20 "$program" >"$work/out" 2>"$work/err"
  rc=${PIPESTATUS[1]}
  if [ "$rc" != "$status" ]; then
    echo "FAIL $name: status $rc, expected $status"; head -c 300 "$work/err"
    failures=$((failures + 1)); return
  fi
  if ! grep -aqE "$pattern" "$work/out"; then
    echo "FAIL $name: no message matching /$pattern/"; tail -c 300 "$work/out" | cat -v
    failures=$((failures + 1)); return
  fi
  if [ "$status" = 1 ] && [ "$(tail -c 1 "$work/out" | od -An -c | tr -d ' ')" != '\n' ]; then
    echo "FAIL $name: a refusal must end with its line end"; failures=$((failures + 1)); return
  fi
  if [ -s "$work/err" ]; then
    echo "FAIL $name: unexpected standard error:"; head -c 300 "$work/err"
    failures=$((failures + 1)); return
  fi
  echo "ok   $name"
}

feed() { printf '%b' "$1" >"$work/in"; }

# Each row: the input, then what must happen; the comment says what it guards.
feed 'x'; check "first entry not a number" 1 "$first_refused"      # a word is no 0
if [ "$first" = int ]; then
  feed '2.5'; check "count with a fraction" 1 "$not_number_int"    # no partial read of "2"
  feed '99999999999999999999'; check "count beyond int" 1 "$beyond_int" # no wrap, no INT_MAX: a number out of range
  feed '-2147483649'; check "count below int" 1 "$beyond_int"
fi
# A NUL is a byte of the word, shown as '?', not its end.
feed '\x00'; check "NUL byte as first entry" 1 "Dato no valido: \"\\?\" no es un numero${nul:+ $nul}\\."
feed ''; check "no input" 1 "$ended"                               # no entry read as 0
# Standard input a directory: a read error, said as such, not the input's end.
rc=0; timeout 20 "$program" </ >"$work/out" 2>"$work/err" || rc=$?
if [ "$rc" = 1 ] && grep -q 'No se pudo leer la entrada: es un directorio\.' "$work/out" && [ ! -s "$work/err" ]; then
  echo "ok   standard input a directory"
else
  echo "FAIL standard input a directory: status $rc"; tail -c 200 "$work/out" | cat -v; failures=$((failures + 1))
fi
# A byte 0x1A (DOS's end of file) with nothing after it but white space and
# more 0x1A ends the input there, as the file's end does: the run is the
# clean one. Anywhere else it is a byte of its word, which is refused.
feed "$complete\n"; timeout 20 "$program" <"$work/in" >"$work/clean" 2>&1
for end in '\x1a' '\n\x1a' '\r\n\x1a' '\x1a\r\n' '\n\x1a\x1a \r\n\x1a\n'; do
  feed "$complete$end"; rc=0; timeout 20 "$program" <"$work/in" >"$work/out" 2>&1 || rc=$?
  if [ "$rc" = 0 ] && cmp -s "$work/clean" "$work/out"; then
    echo "ok   0x1A at the end: $end"
  else
    echo "FAIL 0x1A at the end ($end): status $rc, the output differs from the clean run's"; failures=$((failures + 1))
  fi
done
feed "$prefix 5000\x1a $rest"; check "0x1A inside a word" 1 'Dato no valido: "5000\?" no es un numero'
feed "$prefix \x1a 5000 $rest"; check "0x1A with more input after it" 1 'Dato no valido: "\?" no es un numero'
feed '   \n\t\r\n'; check "only white space" 1 "$ended"            # blanks are no entry
feed "$prefix"; check "input ends at the first real entry" 1 "$ended" # no stale value
feed "$prefix 1,5"; check "decimal comma" 1 "$not_number_real"     # not read as 1
feed "$prefix nan"; check "nan" 1 "$not_number_real"               # strtod would take it
feed "$prefix inf"; check "inf" 1 "$not_number_real"               # strtod would take it
feed "$prefix 1e999"; check "real too large" 1 "$beyond_real"      # not HUGE_VAL: a number out of range
feed "$prefix -1e999"; check "real too large, negative" 1 "$beyond_real"
feed "$prefix 0x1p3"; check "hexadecimal real" 1 "$not_number_real" # strtod would take it
# The terminal never gets a typed control byte back.
feed "$prefix \x1b[31mred"; check "escape sequence" 1 'Dato no valido: "\?\[31mred" no es un numero\.'
# A huge word is refused as too long: no memory exhausted, no time lost.
{ printf '%b ' "$prefix"; head -c 10000000 /dev/zero | tr '\0' '7'; printf 'x'; } >"$work/in"
check "10 MB word" 1 "Dato no valido: \"7{40}\\.\\.\\.$too_long"
# An endless word of NUL bytes: refused at the longest word read, not
# gathered until the memory runs out.
endless() { printf '%b ' "$prefix"; cat /dev/zero; }
source=endless check "endless word from /dev/zero" 1 "Dato no valido: \"\\?{40}\\.\\.\\.$too_long"

# Seeded random bytes with no white space or digits: the word is never a number.
{ printf '%b ' "$prefix"; perl -e 'srand(7); print map { chr(int(rand(256))) } 1 .. 100000' |
    tr -d ' \t\n\r\v\f0-9'; } >"$work/in"
check "random bytes" 1 'Dato no valido: ".*" no es un numero\.'

# The longest word read is max_word = 1 MiB: a number that long is taken,
# and the entries after it are read as usual (the same output as with the
# short word); one byte more and it is refused.
long_word() { printf '5000.'; head -c $(( (1 << 20) - 5 + $1 )) /dev/zero | tr '\0' '0'; }
{ printf '%b ' "$prefix"; long_word 0; printf ' %b\n' "$rest"; } >"$work/in"
check "a number of exactly the longest word" 0 ''
cp "$work/out" "$work/long.out"
printf '%b\n' "$complete" | "$program" >"$work/short.out" 2>/dev/null
if cmp -s "$work/long.out" "$work/short.out"; then
  echo "ok   the longest word reads as the short one"
else
  echo "FAIL the longest word: the output differs from the dialogue with 5000"; failures=$((failures + 1))
fi
{ printf '%b ' "$prefix"; long_word 1; printf ' %b\n' "$rest"; } >"$work/in"
check "a number one byte longer than the longest word" 1 "Dato no valido: \"5000\\.0{35}\\.\\.\\.$too_long"

# A failed write is an error: status 1 and one line on standard error that
# gives its reason, for a dialogue that is refused and for one that reaches
# its result (status 0 if the output had been written). A reader that goes
# ends the program quietly, as SIGPIPE ends the standard filters (status
# 141); where SIGPIPE was ignored from the start, that too is an error with
# its reason.
# The ways a write fails: each runs the program on $work/in with the
# arguments given, its standard error to $work/err and its status to
# $work/rc.
to_full() { timeout 20 "$program" "$@" <"$work/in" >/dev/full 2>"$work/err"; echo $? >"$work/rc"; }
to_closed() { timeout 20 "$program" "$@" <"$work/in" >&- 2>"$work/err"; echo $? >"$work/rc"; }
# The reader has gone before the first write.
to_gone() { { sleep 0.2; "$program" "$@" <"$work/in" 2>"$work/err"; echo $? >"$work/rc"; } | true; }
to_gone_ignored() {
  { sleep 0.2; (trap '' PIPE; exec "$program" "$@" <"$work/in" 2>"$work/err"); echo $? >"$work/rc"; } | true
}
# A reader that takes one byte and goes.
to_one_byte() { "$program" "$@" <"$work/in" 2>"$work/err" | head -c 1 >/dev/null; echo "${PIPESTATUS[0]}" >"$work/rc"; }

# write_fails NAME WAY STATUSES REASON [ARG...]: the run's status is one of
# STATUSES; REASON is the message's, "" for no message at all.
write_fails() {
  local name=$1 way=$2 statuses=$3 reason=$4 rc said
  shift 4
  "$way" "$@"
  rc=$(cat "$work/rc")
  if [ -z "$reason" ]; then
    [ ! -s "$work/err" ]
  else
    [ "$(wc -l <"$work/err")" = 1 ] && grep -q "no se pudo escribir la salida: $reason" "$work/err"
  fi
  said=$?
  if [[ " $statuses " == *" $rc "* ]] && [ "$said" = 0 ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: status $rc, expected $statuses; stderr:"; cat "$work/err"; failures=$((failures + 1))
  fi
}
for dialogue in refused complete; do
  if [ "$dialogue" = refused ]; then feed "$prefix"; else feed "$complete\n"; fi
  write_fails "$dialogue dialogue, output to /dev/full" to_full 1 "No space left on device"
  write_fails "$dialogue dialogue, output to a closed standard output" to_closed 1 "Bad file descriptor"
  write_fails "$dialogue dialogue, output to a closed pipe" to_gone 141 ""
  write_fails "$dialogue dialogue, output to a closed pipe with SIGPIPE ignored" to_gone_ignored 1 "Broken pipe"
done
# Past the first buffer's worth of output too (the steps and the estimate,
# which a program may write in pieces before the end), and where the file
# may grow no further: the output appended to a file 100 bytes short of the
# size limit (ulimit -f 1, 1024 bytes), which takes the first 100 bytes of
# the first write and none after. SIGXFSZ is ignored there, as a shell's
# trap leaves it for the program (by default the signal ends it).
feed "$complete\n"
write_fails "the steps and the estimate to /dev/full" to_full 1 "No space left on device" --pasos --error
write_fails "the steps and the estimate to a closed standard output" to_closed 1 "Bad file descriptor" --pasos --error
to_limited() {
  head -c 924 /dev/zero >"$work/limited"
  (trap '' XFSZ; ulimit -f 1; timeout 20 "$program" "$@" <"$work/in" >>"$work/limited" 2>"$work/err"; echo $? >"$work/rc")
}
write_fails "the output past a file's size limit" to_limited 1 "File too large" --pasos --error
[ "$(stat -c %s "$work/limited")" = 1024 ] || { echo "FAIL the limited file holds $(stat -c %s "$work/limited") bytes, not 1024"; failures=$((failures + 1)); }

# A small stack (64 KiB, as a thread's or a small machine's): the whole run
# with the steps, the estimate and the convergence (syssolve's map too),
# byte for byte as with the usual stack.
every=(--pasos --error --orden)
[ "$(basename "$program" .exe)" = syssolve ] && every+=(--mapa)
"$program" "${every[@]}" <"$work/in" >"$work/usual" 2>&1
(ulimit -s 64; "$program" "${every[@]}" <"$work/in" >"$work/small" 2>&1; echo $? >"$work/rc")
if [ "$(cat "$work/rc")" = 0 ] && cmp -s "$work/usual" "$work/small"; then
  echo "ok   a 64 KiB stack"
else
  echo "FAIL a 64 KiB stack: status $(cat "$work/rc"), $(stat -c %s "$work/small") bytes of output, not $(stat -c %s "$work/usual")"
  failures=$((failures + 1))
fi

# A long table whose reader takes one byte: quiet (or done already).
write_fails "a reader that goes after one byte of the steps" to_one_byte "141 0" "" --pasos

echo "$failures failure(s)"
[ "$failures" = 0 ]
