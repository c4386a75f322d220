#!/usr/bin/env bash
# tests/package.sh [DEB]: install the Debian package that packaging/release
# made (dist/numconsole_*.deb by default) with dpkg, run each program from
# /usr/bin on piped dialogues (checked against their expected transcripts),
# check that every manual page renders without a warning, and remove the
# package again. Needs root, groff-base and man-db.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls dist/numconsole_*.deb 2>/dev/null | head -n 1)}
if [ ! -f "$deb" ]; then
  echo "tests/package.sh: no package; run packaging/release first" >&2
  exit 2
fi
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Section Depends
dpkg -i "$deb" >/dev/null
trap 'dpkg -r numconsole >/dev/null' EXIT

failures=0
for program in syssolve tubelength slopetab; do
  if "/usr/bin/$program" --version | grep -qx "$program (numconsole) .*"; then
    echo "ok   /usr/bin/$program --version"
  else
    echo "FAIL /usr/bin/$program --version"; failures=$((failures + 1))
  fi
done
for run in syssolve:converge:0 syssolve:nec_ten:1 tubelength:typical:0 tubelength:not_number:1 \
           slopetab:n_three:0 slopetab:n_two:0 slopetab:n_100:1; do
  IFS=: read -r program case status <<<"$run"
  if bash tests/transcript.sh "$status" "$program/cases/$case.in" "$program/cases/$case.out" \
       "/usr/bin/$program" >/dev/null; then
    echo "ok   /usr/bin/$program, $case"
  else
    echo "FAIL /usr/bin/$program, $case"; failures=$((failures + 1))
  fi
done

for program in syssolve tubelength slopetab; do
  page=/usr/share/man/man1/$program.1.gz
  warnings=$( { zcat "$page" | groff -Tlatin1 -ww -z -man; zcat "$page" | groff -Tutf8 -ww -z -man
                LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >/dev/null; } 2>&1)
  if [ -f "$page" ] && [ -z "$warnings" ] && LC_ALL=C.UTF-8 man -l "$page" | grep -q "ESTADO DE SALIDA"; then
    echo "ok   $page renders without warnings"
  else
    echo "FAIL $page: ${warnings:-missing or empty}"; failures=$((failures + 1))
  fi
done

echo "$failures failure(s)"
[ "$failures" = 0 ]
