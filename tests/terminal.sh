#!/usr/bin/env bash
# terminal.sh CASE PROGRAM [ARG]
# Runs PROGRAM in a real terminal (a 100x40 tmux pane unless a case narrows
# it, LANG=C.UTF-8), types its dialogue (from its program.json), and checks what appears on which cell, the colours, that the
# wait for a key really waits, the exit status and that the terminal modes
# (stty -g) are the same before and after the run.
set -u
export LC_ALL=C.UTF-8 LANG=C.UTF-8
export TESTS_DIR=$(cd "$(dirname "$0")" && pwd)

case_name=$1 program=$2 arg=${3:-}
work=$(mktemp -d)
sock="term$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A case may narrow the pane, or run the program with more in its environment.
pane_x=100 pane_y=40
run_env=()

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The program's facts (its program.json, through facts.py): the clean
# dialogue (prompts, clean), a pasted run with a refused word (pasted), the
# corrected run (c_prompt, c_typed, c_message, c_good, c_row), the cells of
# its screen at the wait (cell_row, cell_column, cell_text, and cell_flow:
# where the cell's text goes when the rows flow, "left" or "tabs" for
# indented as it is), the wait prompt's cell and the result.
name=$(basename "$program" .exe)
eval "$(python3 "$TESTS_DIR/facts.py" "$name")" || exit 1

# The helpers, the cases every program runs, the console's own cases, and
# those of one program: its folder's terminal.sh.
source "$TESTS_DIR/terminal/helpers.sh"
source "$TESTS_DIR/terminal/cases.sh"
source "$TESTS_DIR/../console/tests/terminal.sh"
[ -f "$TESTS_DIR/../$name/terminal.sh" ] && source "$TESTS_DIR/../$name/terminal.sh"

"case_$case_name"
if [ "$failures" -eq 0 ]; then
  echo "terminal case $case_name${arg:+ $arg}: passed"
else
  echo "terminal case $case_name${arg:+ $arg}: $failures failure(s)"
  exit 1
fi
