#!/usr/bin/env bash
# tests/debian_version.sh VERSION CHANGELOG: the Debian changelog's newest
# entry is for VERSION, project()'s version, so the package and the programs'
# --version never disagree.
set -euo pipefail
first=$(head -n 1 "$2")
if [[ $first =~ ^numconsole\ \(([^\)]+)\)\  ]] && [ "${BASH_REMATCH[1]}" = "$1" ]; then
  echo "debian/changelog: $first"
else
  echo "debian/changelog's first line is '$first'; project() says $1" >&2
  exit 1
fi
