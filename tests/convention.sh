#!/usr/bin/env bash
# convention.sh SYSSOLVE SLOPETAB: the user's decimal convention and
# character set, piped. Under a UTF-8 locale a pipe gets UTF-8 (Método as M,
# 0xC3 0xA9), under C and POSIX the programs' Latin-1 (0xE9); a decimal
# comma is taken where LC_NUMERIC's locale writes one (es_ES, installed or
# known by its name), refused with the point's hint elsewhere (C, POSIX,
# es_MX, en_US), and 5,000 is read two ways where the point is the
# separator. Each locale that the machine has installed is run as installed
# and, where setlocale would refuse it (here es_CL, es_US, pt_BR: not
# among those .ci/run makes), by its name alone.
set -u
syssolve=$1 slopetab=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset LANGUAGE LC_ALL LC_CTYPE LC_NUMERIC LANG

# The first output bytes of a run, as octal escapes of od.
first_bytes() { printf '3 50 6 1 1 1\n' | env "$@" "$syssolve" | head -c 4 | od -An -c | tr -s ' '; }
for env in LANG=C.UTF-8 LC_ALL=C.UTF-8 LANG=es_ES.UTF-8 LC_CTYPE=en_US.UTF-8 "LANG=C LC_ALL=es_MX.UTF-8" LANG=pt_BR.UTF-8; do
  # shellcheck disable=SC2086
  [ "$(first_bytes $env)" = " M 303 251 t" ] || fail "$env: the pipe is not UTF-8: $(first_bytes $env)"
done
for env in LANG=C LC_ALL=POSIX "LANG=C.UTF-8 LC_ALL=C" LANG=; do
  # shellcheck disable=SC2086
  [ "$(first_bytes $env)" = " M 351 t o" ] || fail "$env: the pipe is not Latin-1: $(first_bytes $env)"
done

# y = x + 0.5 at x = 1, 2, 3: slope 1. Its table's last row, or the refusal.
table=$'3\n1\t1,5\n2\t2,5\n3\t3,5\n1\n'
last_row() { printf '%s' "$table" | env "$@" "$slopetab" | LC_ALL=C grep -a -E $'Dato no valido|^\t+3\\.00000000' | tr -d '\t'; }
taken="3.000000003.500000001.00000000"
hint='Dato no valido: "1,5" no es un numero. El separador decimal es el punto: 1.5'
for env in LC_NUMERIC=es_ES.UTF-8 LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 LC_NUMERIC=es_AR.UTF-8 "LANG=C LC_NUMERIC=de_DE.UTF-8" LC_NUMERIC=es_CL.UTF-8; do
  # shellcheck disable=SC2086
  [ "$(last_row $env)" = "$taken" ] || fail "$env: a decimal comma not taken: $(last_row $env)"
done
for env in LANG=C LC_ALL=POSIX LC_NUMERIC=es_MX.UTF-8 LANG=en_US.UTF-8 "LC_NUMERIC=es_ES.UTF-8 LC_ALL=C" LC_NUMERIC=es_US.UTF-8; do
  # shellcheck disable=SC2086
  [ "$(last_row $env)" = "$hint" ] || fail "$env: a decimal comma not refused with the hint: $(last_row $env)"
done
# Five thousand in Mexico, five in Spain.
mexican=$(printf '3\n0 5,000\n' | env LC_NUMERIC=es_MX.UTF-8 "$slopetab" | LC_ALL=C grep -a 'Dato no valido' | tr -d '\t')
[ "$mexican" = 'Dato no valido: "5,000" se lee de dos maneras, 5000 con coma de miles o 5.000 con coma decimal: escriba 5000 o 5.000, sin coma.' ] ||
  fail "es_MX: 5,000 not read two ways: $mexican"
spanish=$(printf '3\n0 5,000\n1 6\n2 7\n1\n' | env LC_NUMERIC=es_ES.UTF-8 "$slopetab" | LC_ALL=C grep -a -c $'0.00000000\t5.00000000')
[ "$spanish" = 1 ] || fail "es_ES: 5,000 not read as 5"

installed=$(locale -a 2>/dev/null | tr '\n' ' ')
echo "installed locales: $installed"
if [ "$failures" -eq 0 ]; then
  echo "the user's convention and character set, piped: passed"
else
  echo "$failures failure(s)"
  exit 1
fi
