#!/usr/bin/env bash
# command_line.sh PROGRAM VERSION
# The command line of PROGRAM: --help and --version answer on standard output
# with status 0; any other argument is one line on standard error, nothing on
# standard output, status 2. With no argument the dialogue runs, and with
# --pasos, --error, --orden or any of them the dialogue with the table, the
# estimate, the convergence's table (the transcripts see to those; here,
# that their order is free).
set -u
export LC_ALL=C
program=$1 version=$2 name=$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# run ARGS...: status in $rc, outputs in $work/out and $work/err.
run() { "$program" "$@" </dev/null >"$work/out" 2>"$work/err"; rc=$?; }

run --help
[ "$rc" = 0 ] || fail "--help: status $rc"
# syssolve has an option of its own, --mapa.
own=''
[ "$name" = syssolve ] && own=' [--mapa]'
head -n 1 "$work/out" | grep -qxF "Uso: $name [--pasos] [--error] [--orden]$own | --help | --version" || fail "--help: no usage line"
[ -n "$own" ] && { grep -q -- "Con --mapa" "$work/out" || fail "--help: --mapa not described"; }
grep -q -- "Con --error" "$work/out" || fail "--help: --error not described"
grep -q -- "Con --orden" "$work/out" || fail "--help: --orden not described"
grep -q -- "Con --pasos" "$work/out" || fail "--help: --pasos not described"
grep -q "| $name" "$work/out" || fail "--help: no piped example"
grep -q "Estado de salida" "$work/out" || fail "--help: no exit statuses"
grep -qx "M.s informaci.n: man $name" "$work/out" || fail "--help: no pointer to the manual page"
[ -s "$work/err" ] && fail "--help: standard error: $(cat "$work/err")"

# In a UTF-8 locale --help is UTF-8, through a pipe too (in the C locale,
# above, the program's Latin-1): "Más" is M, 0xC3 0xA1, s.
LC_ALL=C.UTF-8 "$program" --help </dev/null | cat >"$work/out"
grep -q $'^M\xc3\xa1s informaci\xc3\xb3n: man' "$work/out" || fail "--help in C.UTF-8: not UTF-8: $(tail -n 1 "$work/out" | od -c | head -n 2)"
grep -q $'^M\xe1s' "$work/out" && fail "--help in C.UTF-8: Latin-1 bytes"

run --version
[ "$rc" = 0 ] || fail "--version: status $rc"
[ "$(cat "$work/out")" = "$name (numconsole) $version" ] || fail "--version: '$(cat "$work/out")'"

# Each row: the arguments, then the shown argument the one line must name.
rows() {
  cat <<'ROWS'
-h|-h|an option that does not exist
--helpx|--helpx|no prefix matching
x|x|an operand: the dialogue takes no file
--help extra|extra|an option and more: the extra one is named
--version --help|--help|two options
$'\e[2J'|?[2J|an escape sequence reaches the terminal as ?
--pasos --pasos|--pasos|an option given twice: each stands alone
--pasos --help|--help|--pasos and another option
--help --pasos|--pasos|another option and --pasos
--pasos x|x|--pasos and an operand
--paso|--paso|no prefix matching of --pasos
--error --error|--error|--error given twice
--pasos --error --pasos|--pasos|--pasos twice around --error
--error x|x|--error and an operand
--error --help|--help|--error and another option
--help --error|--error|another option and --error
--errores|--errores|no prefix matching of --error
--orden --orden|--orden|--orden given twice
--orden --pasos --error --orden|--orden|--orden twice around the others
--ord|--ord|no prefix matching of --orden
--orden x|x|--orden and an operand
''|| an empty argument
ROWS
  # --mapa is syssolve's alone.
  if [ "$name" = syssolve ]; then
    printf '%s\n' '--mapa --mapa|--mapa|--mapa given twice' '--map|--map|no prefix matching of --mapa'
  else
    printf '%s\n' "--mapa|--mapa|another program's own option"
  fi
}
while IFS='|' read -r args shown why; do
  eval "set -- $args"
  run "$@"
  if [ "$rc" != 2 ] || [ -s "$work/out" ] || [ "$(wc -l <"$work/err")" != 1 ] ||
     ! grep -qF "\"$shown\"" "$work/err" || ! grep -qF -- "$name --help" "$work/err"; then
    fail "$args ($why): status $rc, stdout $(wc -c <"$work/out") bytes, stderr: $(cat -v "$work/err")"
  else
    echo "ok   $args"
  fi
done < <(rows)

# --pasos and --error in either order: the same run.
input='3 1 2 3 4 5 6 2' # a whole run of each program, with and without an estimate
a=$(printf '%s\n' "$input" | "$program" --pasos --error 2>&1; echo "status $?")
b=$(printf '%s\n' "$input" | "$program" --error --pasos 2>&1; echo "status $?")
[ "$a" = "$b" ] || fail "--pasos --error and --error --pasos differ"
[ "$a" != "$(printf '%s\n' "$input" | "$program" --pasos 2>&1; echo "status $?")" ] ||
  fail "--pasos --error is the same as --pasos alone"
# And --orden among them, anywhere.
a=$(printf '%s\n' "$input" | "$program" --orden --pasos --error 2>&1; echo "status $?")
b=$(printf '%s\n' "$input" | "$program" --error --orden --pasos 2>&1; echo "status $?")
[ "$a" = "$b" ] || fail "--orden --pasos --error and --error --orden --pasos differ"
[ "$a" != "$(printf '%s\n' "$input" | "$program" --pasos --error 2>&1; echo "status $?")" ] ||
  fail "--orden adds nothing to --pasos --error"

# A failed write is an error here too.
"$program" --help >/dev/full 2>"$work/err"
rc=$?
[ "$rc" = 1 ] && grep -q "no se pudo escribir" "$work/err" || fail "--help to /dev/full: status $rc"

echo "$failures failure(s)"
[ "$failures" = 0 ]
