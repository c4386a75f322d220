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
pane_x=100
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

# The pane runs a wrapper that records the modes around the program and its
# status, then keeps the pane open so the screen can still be read. The
# modes after the run appear at once, whole: the test waits for that file.
# The terminal gets up to 3 s to have its modes back after the program ends:
# under wine the console is kept by a process of wine's own that may give the
# terminal back a moment after the program is gone. (A native program's
# modes are final when it ends; a changed mode fails either way.)
start() {
  rm -f "$work/before" "$work/status" "$work/after"
  cat >"$work/run.sh" <<WRAP
trap true INT
stty -g >"$work/before"
"\$@"
echo \$? >"$work/status"
for ((i = 0; i < 60; i++)); do [ "\$(stty -g)" = "\$(cat "$work/before")" ] && break; sleep 0.05; done
stty -g >"$work/after.part" && mv "$work/after.part" "$work/after"
exec sleep 600
WRAP
  if ((${#run_env[@]})); then set -- env "${run_env[@]}" "$@"; fi
  local command="bash $work/run.sh $(printf '%q ' "$@")"
  # A second run takes over the same pane: closing the only session would
  # stop the server while the next run may already be connecting to it.
  if tm has-session -t t 2>/dev/null; then
    tm respawn-pane -k -t t "$command"
  else
    tm new-session -d -x "$pane_x" -y 40 -s t "$command"
  fi
}

screen() { tm capture-pane -t t -p; }

# wait_for TEXT [SECONDS]: until TEXT is on the screen (trailing blanks are
# not part of a captured row; a row wrapped at the pane's edge is read whole;
# with blanks=any, as on a narrow pane whose rows break between words, the
# text may go on from row to row, and blanks are not compared). Gives up the
# whole case on a time-out.
blanks=
wait_for() {
  local text=$1 limit=${2:-10} i
  text=${text%"${text##*[! ]}"}
  [ "$blanks" = any ] && text=${text// /}
  for ((i = 0; i < limit * 20; i++)); do
    if [ "$blanks" = any ]; then
      tm capture-pane -t t -p -J | tr -d ' \n' | grep -qF -- "$text" && return 0
    else
      tm capture-pane -t t -p -J | grep -qF -- "$text" && return 0
    fi
    sleep 0.05
  done
  fail "timed out waiting for '$text'"
  screen | sed 's/^/    | /'
  exit 1
}

# type_line TEXT: type TEXT and Enter.
type_line() { tm send-keys -t t -l -- "$1"; tm send-keys -t t Enter; }

# answer PROMPT VALUE: wait for the prompt, then type the value.
answer() { wait_for "$1" && type_line "$2"; }

# cell LINE COLUMN TEXT: TEXT starts on that cell (both counted from 0).
cell() {
  local line=$1 column=$2 text=$3 row
  row=$(screen | sed -n "$((line + 1))p")
  if [ "${row:column:${#text}}" != "$text" ]; then
    fail "cell ($column, $line): expected '$text', row is '$row'"
  fi
}

program_pid() { pgrep -P "$(tm list-panes -t t -F '#{pane_pid}')" | head -n 1; }

# The text on screen is black (30) on bright white (107), and no attribute
# reset puts the default background back anywhere.
check_colours() {
  local attrs
  attrs=$(tm capture-pane -t t -p -e)
  grep -q $'\e\\[107m' <<<"$attrs" || fail "no bright white background on screen"
  grep -q $'\e\\[30m' <<<"$attrs" || fail "no black foreground on screen"
  if grep -qE $'\e\\[(0|49|4[0-7]|10[0-689])?m' <<<"$attrs"; then
    fail "another background appears: $(grep -oE $'\e\\[[0-9;]*m' <<<"$attrs" | sort -u | cat -v | tr '\n' ' ')"
  fi
}

# After the program's prompt: it must still be running, then one key ends it.
# The cursor waits right after the prompt's trailing space, and the key that
# ends the wait is not echoed there.
check_waits_for_key() {
  local prompt_line=$1 prompt_column=$2 status=${3:-0} prompt="Presione una tecla para continuar . . . "
  wait_for "$prompt" || return
  cell "$prompt_line" "$prompt_column" "${prompt% }"
  sleep 0.5
  [ -e "$work/status" ] && fail "the program ended without waiting for a key"
  local at=$(tm display -p -t t '#{cursor_x},#{cursor_y}')
  [ "$at" = "$((prompt_column + ${#prompt})),$prompt_line" ] ||
    fail "waiting with the cursor at $at, expected $((prompt_column + ${#prompt})),$prompt_line"
  tm send-keys -t t x
  check_status "$status"
  local row=$(screen | sed -n "$((prompt_line + 1))p")
  [ "${row:prompt_column}" = "${prompt% }" ] || fail "the key was echoed: '$row'"
}

check_status() {
  local i
  for ((i = 0; i < 100; i++)); do [ -e "$work/after" ] && break; sleep 0.05; done
  if [ ! -e "$work/after" ]; then
    fail "the program did not end"
    return
  fi
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), expected $1"
  cmp -s "$work/before" "$work/after" || fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
}

# signal_while_waiting SIGNAL: SIGINT, SIGTERM, SIGHUP or SIGQUIT sent while
# the program waits for a key, or CTRL-C typed in the pane.
signal_while_waiting() {
  wait_for "Presione una tecla para continuar . . ." || return
  sleep 0.3
  signal_ends_it "$1"
}

# signal_ends_it SIGNAL: the signal sent now (CTRL-C typed) ends the run by
# that signal, with the terminal's modes as before.
signal_ends_it() {
  local -A number=([INT]=2 [TERM]=15 [HUP]=1 [QUIT]=3 [CTRL-C]=2)
  if [ "$1" = CTRL-C ]; then
    tm send-keys -t t C-c
  else
    kill -s "$1" "$(program_pid)"
  fi
  check_status $((128 + ${number[$1]}))
}

# still_running: the program has not ended.
still_running() { [ -e "$work/status" ] && fail "the program ended: status $(cat "$work/status")"; }

# retry LINE PROMPT BAD MESSAGE GOOD: at PROMPT, on screen line LINE, type
# BAD (a line, or several joined by '\n'); MESSAGE must then stand on the
# line below, starting at column 16, while the entry is asked again with the
# cursor right after the prompt; then type GOOD.
retry() {
  local line=$1 prompt=$2 bad=$3 message=$4 good=$5 part row at
  wait_for "$prompt" || return
  while IFS= read -r part; do type_line "$part"; done <<<"$(printf '%b' "$bad")"
  wait_for "$message"
  sleep 0.2
  cell $((line + 1)) 16 "$message"
  row=$(screen | sed -n "$((line + 1))p")
  at=$(tm display -p -t t '#{cursor_x},#{cursor_y}')
  [ "$at" = "$(prefix_width "$row" "$prompt"),$line" ] ||
    fail "asked again with the cursor at $at, expected right after '$prompt' on line $line"
  still_running
  [ -n "$good" ] && type_line "$good"
}

# prefix_width ROW PROMPT: the column right after PROMPT's last occurrence in ROW.
prefix_width() {
  local row=$1 prompt=${2%"${2##*[! ]}"} before
  before=${row%"$prompt"*}
  echo $(( ${#before} + ${#2} ))
}

# snapshot FILE: the whole screen, once the program waits for a key: each
# row's characters with their colours, the background that fills the rest
# of the row, and the cursor. (tmux marks cells blanked by "erase below"
# as used and those blanked by "erase screen" not; both look the same, so
# the capture's own escape codes are not compared as they stand.)
snapshot() {
  wait_for "Presione una tecla para continuar . . ." || return
  sleep 0.2
  { tm capture-pane -t t -p -e | python3 -c '
import re, sys
fg, bg = "39", "49"
for row in sys.stdin.read().split("\n"):
    cells = []
    for code, ch in re.findall(r"\x1b\[([0-9;]*)m|(.)", row):
        if ch:
            cells.append((ch, fg, bg))
            continue
        for p in (code or "0").split(";"):
            if p == "0": fg, bg = "39", "49"
            elif p.startswith("3") or p == "39": fg = p
            elif p.startswith("4") or p.startswith("10"): bg = p
    while cells and cells[-1][0] == " ":
        cells.pop()
    print("".join(c for c, _, _ in cells), [(f, b) for _, f, b in cells], "then", bg)
'
    tm display -p -t t 'cursor #{cursor_x},#{cursor_y}'; } >"$1"
}

# colours_at TEXT: the foreground and background where TEXT first starts on
# the screen ("39 49": the terminal's own), from the capture's escape codes
# read in order, as snapshot reads them.
colours_at() {
  tm capture-pane -t t -p -e | python3 -c '
import re, sys
text, fg, bg = sys.argv[1], "39", "49"
for row in sys.stdin.read().split("\n"):
    plain, cells = "", []
    for code, ch in re.findall(r"\x1b\[([0-9;]*)m|(.)", row):
        if ch:
            plain += ch
            cells.append((fg, bg))
            continue
        for p in (code or "0").split(";"):
            if p == "0": fg, bg = "39", "49"
            elif p.startswith("3"): fg = p
            elif p.startswith("4") or p.startswith("10"): bg = p
    if text in plain:
        print(*cells[plain.index(text)])
        break
' "$1"
}

# same_screen CLEAN CORRECTED: a corrected run leaves the clean run's screen.
same_screen() {
  cmp -s "$1" "$2" && return
  fail "the corrected run's screen differs from the clean run's (< clean, > corrected):"
  diff <(cut -c1-150 "$1") <(cut -c1-150 "$2") | sed 's/^/    /' | head -n 40
}

# corrected_run DIALOGUE CORRECTED [CHECK]: the clean dialogue (the function
# DIALOGUE) and its corrected form (CORRECTED, typed after a new start) leave
# the same screen, and both end with status 0; the function CHECK, if given,
# looks at each of the two screens too.
corrected_run() {
  local check=${3:-:}
  "$1" || return
  "$check"
  snapshot "$work/clean"
  tm send-keys -t t x
  check_status 0
  start "$program"
  "$2"
  snapshot "$work/corrected"
  same_screen "$work/clean" "$work/corrected"
  "$check"
  tm send-keys -t t x
  check_status 0
}

# ---- the line editor --------------------------------------------------------

# paste TEXT: TEXT arrives at once, as a terminal hands over a paste (each
# line end as Enter, CR).
paste() { tm set-buffer -b p -- "$1"; tm paste-buffer -b p -d -t t; }

# slow_lines LINE...: each line typed and Enter, with time for the program to
# ask for the next entry.
slow_lines() {
  local line
  for line in "$@"; do type_line "$line"; sleep 0.3; done
}

# ---- the cases every program runs, from its facts ----------------------------

# answers [FROM]: the clean dialogue's entries, each at its prompt, from
# entry FROM (0) on.
answers() {
  local i
  for ((i = ${1:-0}; i < ${#prompts[@]}; i++)); do answer "${prompts[i]}" "${clean[i]}"; done
}

dialogue() {
  start "$program"
  answers
}

# corrected: the corrected run: each refused word is shown its message on
# the row below and asked again in place, then typed right.
corrected() {
  local i
  for i in "${!c_prompt[@]}"; do
    if [ -n "${c_message[i]}" ]; then
      retry "${c_row[i]}" "${c_prompt[i]}" "${c_typed[i]}" "${c_message[i]}" "${c_good[i]}"
    else
      answer "${c_prompt[i]}" "${c_typed[i]}"
    fi
  done
}

# check_cells: each cell of the clean run's screen holds its text.
check_cells() {
  local i
  for i in "${!cell_text[@]}"; do cell "${cell_row[i]}" "${cell_column[i]}" "${cell_text[i]}"; done
}

# The clean run: each cell of the screen, the colours, the wait for a key.
case_form() {
  dialogue
  wait_for "Presione una tecla" || return
  check_cells
  check_colours
  check_waits_for_key "$wait_row" "$wait_column"
}

# The program's corrected run (its facts' "corrected": such refusals as a
# count over the capacity, an empty line, a 150-letter word that runs past
# the line's end, a decimal comma): each asked again in place, and the
# screen is the clean run's.
case_corrected() { corrected_run dialogue corrected; }

# the screen once the run waits, then the key that ends it with status 0.
finish_snapshot() { snapshot "$1"; tm send-keys -t t x; check_status 0; }

# A whole run pasted at once, with and without a refused value in it,
# leaves the screen of the same run typed slowly: each value at its prompt.
case_paste() {
  start "$program"
  wait_for "${prompts[0]}"
  slow_lines "${clean[@]}"
  finish_snapshot "$work/slow"
  start "$program"
  wait_for "${prompts[0]}"
  paste "$(printf '%s\n' "${clean[@]}")"$'\n'
  finish_snapshot "$work/pasted"
  same_screen "$work/slow" "$work/pasted"
  start "$program"
  wait_for "${prompts[0]}"
  paste "$(printf '%s\n' "${pasted[@]}")"$'\n'
  finish_snapshot "$work/pasted_bad"
  same_screen "$work/slow" "$work/pasted_bad"
}

# ---- lines longer than a line keeps ------------------------------------------

# long_line: 5,000 bytes that would be the clean first entry read whole,
# zeros before it; cut to a line's 4,095 bytes it would read as 0.
long_line() { printf '%0*d%s' $((5000 - ${#clean[0]})) 0 "${clean[0]}"; }
long_line_message="Dato no valido: la linea pasa de 4095 caracteres."

# long_first: the clean dialogue with that line typed first: refused whole,
# with the limit, and asked again in place.
long_first() {
  start "$program"
  retry "${c_row[0]}" "${prompts[0]}" "$(long_line)" "$long_line_message" "${clean[0]}"
  answers 1
}

# A line longer than 4,095 bytes at the first entry: refused with its limit
# and asked again, never cut; the run then leaves the clean run's screen.
# (On a pane of 200 columns the 4,095 bytes shown fill 21 rows: the form
# does not scroll.)
case_long_line() { pane_x=200; corrected_run dialogue long_first; }

# The same where the terminal's own line mode reads the line (TERM=dumb): it
# keeps 4,095 bytes of it, and a line that fills them is refused, its
# message on a row of its own, the prompt again below it.
case_plain_long_line() {
  run_env=(TERM=dumb)
  start "$program"
  wait_for "${prompts[0]}" || return
  type_line "$(long_line)"
  wait_for "$long_line_message" || return
  type_line "${clean[0]}"
  answers 1
  wait_for "Presione una tecla" || return
  wait_for "$result"
  tm send-keys -t t x
  check_status 0
}

# ---- the way out ----------------------------------------------------------------

# way_out HOW: the program left by HOW (a key at the wait, Ctrl-C or SIGTERM
# at an entry, Ctrl-D at an entry, Ctrl-C at the wait, the end of a run with
# the keyboard piped and the screen the terminal), then the shell's
# `clear; printf plain`: what the shell writes carries no colour or
# attribute of the program's, and the status is the way's.
way_out() {
  local how=$1 status=$2 row
  if [ "$how" = piped ]; then
    start bash -c 'printf "%s\n" "$1" | "$0"; s=$?; clear; printf "plain\n"; exit $s' "$program" "${clean[*]}"
  else
    start bash -c 'trap true INT; "$0"; s=$?; clear; printf "plain\n"; exit $s' "$program"
    wait_for "${prompts[0]}" || return
  fi
  case $how in
  key) answers; wait_for "Presione una tecla" && tm send-keys -t t x ;;
  ctrl-c) tm send-keys -t t C-c ;;
  term) kill -TERM "$(pgrep -P "$(program_pid)" | head -n 1)" ;; # the program, under this pane's bash -c
  ctrl-d) tm send-keys -t t C-d; wait_for "Presione una tecla" && tm send-keys -t t x ;;
  wait-ctrl-c) answers; wait_for "Presione una tecla" && sleep 0.2 && tm send-keys -t t C-c ;;
  esac
  wait_for plain || return
  check_status "$status"
  row=$(colours_at plain)
  [ "$row" = "39 49" ] || fail "after leaving by $how the shell writes in the program's colours ($row)"
}

# Every way out leaves the terminal's own colours and attributes to what
# follows.
case_way_out() {
  way_out key 0
  way_out ctrl-d 1
  way_out ctrl-c 130
  way_out term 143
  way_out wait-ctrl-c 130
  way_out piped 0
}

# ---- terminals that cannot take the form -------------------------------------

# rows_in_order TEXT...: each TEXT begins a row of the screen at the left
# edge, each on a row below the one before. With join=-J a row wrapped at the
# pane's edge is read whole, and runs of blanks count as one (a tab near the
# edge of a narrow pane moves less far).
join=
rows_in_order() {
  local rows text i=0
  if [ -n "$join" ]; then
    mapfile -t rows < <(tm capture-pane -t t -p -J | tr -s ' ')
  else
    mapfile -t rows < <(screen)
  fi
  for text in "$@"; do
    [ -n "$join" ] && text=$(tr -s ' ' <<<"$text")
    while ((i < ${#rows[@]})) && [[ "${rows[i]}" != "$text"* ]]; do i=$((i + 1)); done
    if ((i == ${#rows[@]})); then
      fail "no row '$text' below the ones before it${join:+ (wrapped rows joined)}"
      screen | sed 's/^/    | /'
      return
    fi
    i=$((i + 1))
  done
}

# The rows of the clean run's screen as they flow: a cell placed at its
# column starts at the left edge, one that tabs reach keeps its indent.
# first_row: the index among them of the first prompt's row.
flowed=()
first_row=
flow_rows() {
  local i text
  flowed=()
  for i in "${!cell_text[@]}"; do
    case ${cell_flow[i]} in
    left) text=${cell_text[i]} ;;
    tabs) text=$(printf '%*s%s' "${cell_column[i]}" "" "${cell_text[i]}") ;;
    *) continue ;;
    esac
    [ -z "$first_row" ] && [[ "$text" == "${prompts[0]}"* ]] && first_row=${#flowed[@]}
    flowed+=("$text")
  done
}

# The dialogue with its first entry refused once (the corrected run's first
# step), then typed right.
first_refused() {
  start "$program"
  answer "${c_prompt[0]}" "${c_typed[0]}"
  wait_for "${c_message[0]}" && type_line "${c_good[0]}"
  answers 1
}

# rows_whole: no row of the screen and of the rows scrolled off it ends
# inside a word (a word or number that fits in a row is never cut in two),
# and each number of the result stands whole on one row.
rows_whole() {
  tm capture-pane -t t -p -J -S - >"$work/joined"
  tm capture-pane -t t -p -S - >"$work/plain"
  python3 "$TESTS_DIR/rows.py" whole "$pane_x" "$work/joined" "$work/plain" "$result" >"$work/cuts" ||
    fail "$(cat "$work/cuts")"
}

# flowed_run: the clean dialogue on a pane of ARG columns, where the rows
# flow; at the wait they are as rows.py breaks them, each whole.
flowed_run() {
  local rows
  pane_x=$arg blanks=any
  flow_rows
  dialogue
  wait_for "Presione una tecla" || return
  mapfile -t rows < <(python3 "$TESTS_DIR/rows.py" wrap "$pane_x" "${flowed[@]}")
  rows_in_order "${rows[@]}"
  rows_whole
}

# A pane narrower than 80 columns (ARG): the form's rows flow from the left
# edge, each broken between words where it is wider than the pane (as
# rows.py breaks them), in colour and with the line editor; a refused entry
# leaves the screen of a clean run.
narrow_screen() { check_colours; rows_whole; }
case_narrow() {
  corrected_run flowed_run corrected_flowing narrow_screen || return
  # The steps table's rows too.
  tm clear-history -t t
  start "$program" --pasos
  answers
  wait_for "Presione una tecla" || return
  rows_whole
  tm send-keys -t t x
  check_status 0
}

# corrected_flowing: the corrected run where rows flow: each refused word's
# message is waited for, wherever it stands, then the value typed right.
corrected_flowing() {
  local i part
  for i in "${!c_prompt[@]}"; do
    wait_for "${c_prompt[i]}" || return
    while IFS= read -r part; do type_line "$part"; done <<<"$(printf '%b' "${c_typed[i]}")"
    if [ -n "${c_message[i]}" ]; then
      wait_for "${c_message[i]}" && type_line "${c_good[i]}"
    fi
  done
}

# TERM=dumb (ARG dumb) or TERM unset (ARG unset): no escape sequence at all.
# The screen is not cleared (the row written before the program stays), no
# colours, the rows flow from the left edge; the terminal's own line mode
# echoes the entries; a refused entry shows its message on a row of its own
# and the prompt comes again on the row below; the wait still waits.
case_plain() {
  local the_program=$program
  if [ "$arg" = unset ]; then run_env=(-u TERM); else run_env=(TERM=dumb); fi
  flow_rows
  program=$(mktemp "$work/before.XXXX")
  printf '#!/bin/sh\necho "antes del programa"\nexec %q\n' "$the_program" >"$program"
  chmod +x "$program"
  first_refused
  wait_for "Presione una tecla" || return
  join=-J rows_in_order "antes del programa" "${flowed[@]:0:first_row}" "${c_prompt[0]}${c_typed[0]}" \
    "                ${c_message[0]}" "${flowed[@]:first_row}"
  local attrs=$(tm capture-pane -t t -p -e)
  grep -qE $'\e\\[[0-9;]*m' <<<"$attrs" && fail "colours on a terminal without escapes"
  sleep 0.5
  still_running
  tm send-keys -t t x
  check_status 0
}

# TERM=dumb on a pane of ARG columns, under 80: no escape sequence, and the
# rows that flow break between words as on a narrow terminal that takes them.
case_plain_narrow() {
  run_env=(TERM=dumb)
  flowed_run || return
  grep -qE $'\e\\[[0-9;]*m' <<<"$(tm capture-pane -t t -p -e)" && fail "colours on a terminal without escapes"
  tm send-keys -t t x
  check_status 0
}

# NO_COLOR set: the form at its cells, cleared, no colour; the wait as ever.
case_no_colour() {
  run_env=(NO_COLOR=1)
  dialogue
  wait_for "Presione una tecla" || return
  check_cells
  local attrs=$(tm capture-pane -t t -p -e)
  grep -qE $'\e\\[[0-9;]*m' <<<"$attrs" && fail "colours with NO_COLOR set: $(grep -oE $'\e\\[[0-9;]*m' <<<"$attrs" | sort -u | cat -v | tr '\n' ' ')"
  check_waits_for_key "$wait_row" "$wait_column"
}

# The keyboard piped, the screen the terminal: no wait, and the output ends
# at the start of a row, so what the shell writes next starts at the left
# (ARG: the clean run, or one whose first entry is refused).
case_piped_to_screen() {
  local data="${clean[*]}" status=0
  [ "$arg" = refused ] && data=${c_typed[0]} status=1
  start bash -c 'printf "%s\n" "$1" | "$0"; s=$?; printf "despues"; exit $s' "$program" "$data"
  wait_for despues
  check_status "$status"
  rows_in_order "despues"
}

# A resize (ARG FROM-TO columns) is followed at any moment: at a prompt
# halfway through the dialogue, and at the wait. Each time the screen is
# then the one a run at the new width from its start leaves (the form at its
# cells from 80 columns on, flowing below): nothing left of the old layout,
# each text whole and once.
case_resized() {
  local from=${arg%-*} to=${arg#*-} half=$(( ${#prompts[@]} / 2 ))
  pane_x=$to blanks=any # the texts may break from row to row
  dialogue
  snapshot "$work/fresh"
  tm send-keys -t t x
  check_status 0
  tm kill-server
  # At a prompt: the first half typed at the old width, the rest at the new.
  pane_x=$from
  start "$program"
  local i
  for ((i = 0; i < half; i++)); do answer "${prompts[i]}" "${clean[i]}"; done
  wait_for "${prompts[half]}" || return
  tm resize-window -t t -x "$to" -y 40
  sleep 0.3
  answers "$half"
  snapshot "$work/at_prompt"
  same_screen "$work/fresh" "$work/at_prompt"
  tm send-keys -t t x
  check_status 0
  # At the wait.
  tm resize-window -t t -x "$from" -y 40
  start "$program"
  answers
  wait_for "Presione una tecla" || return
  sleep 0.2
  tm resize-window -t t -x "$to" -y 40
  sleep 0.3
  snapshot "$work/at_wait"
  same_screen "$work/fresh" "$work/at_wait"
  tm send-keys -t t x
  check_status 0
}

# --error: the words of the program's "error" case typed; at the wait each
# line that case's piped output has after its last prompt (the estimate's
# lines among them) is on the screen in order, each a row of its own on a
# pane of 80 columns or more, or in the rows as they flow on a narrower one
# (ARG columns), where no row ends inside a word. The key ends it with 0.
case_error() {
  local mode=rows word result=${error_rows[${#error_rows[@]} - 1]}
  [ -n "$arg" ] && pane_x=$arg mode=text blanks=any
  start "$program" --error
  wait_for "${prompts[0]}" || return
  for word in "${error_words[@]}"; do type_line "$word"; done
  wait_for "Presione una tecla" || return
  tm capture-pane -t t -p -J -S - >"$work/joined"
  python3 "$TESTS_DIR/rows.py" follow "$mode" "$work/joined" "${error_rows[@]}" >"$work/missing" ||
    fail "$(cat "$work/missing")"
  [ "$mode" = text ] && rows_whole
  check_colours
  tm send-keys -t t x
  check_status 0
}

# start_wine: the program's .exe under wine, until its first prompt shows (the
# case is skipped when wine cannot open a console in the terminal).
start_wine() {
  start wine "$program"
  local i
  for ((i = 0; i < 600; i++)); do
    screen | grep -qF "${prompts[0]% }" && break
    if [ -e "$work/status" ] || { [ "$i" -ge 599 ] && [ -z "$(screen | tr -d ' \n')" ]; }; then
      echo "SKIP: wine could not open a console in the terminal:"
      screen | sed 's/^/    | /' | head -n 10
      exit 77
    fi
    sleep 0.05
  done
}

# The console's own cases, and those of one program: its folder's terminal.sh.
source "$TESTS_DIR/../console/tests/terminal.sh"
[ -f "$TESTS_DIR/../$name/terminal.sh" ] && source "$TESTS_DIR/../$name/terminal.sh"

"case_$case_name"
if [ "$failures" -eq 0 ]; then
  echo "terminal case $case_name${arg:+ $arg}: passed"
else
  echo "terminal case $case_name${arg:+ $arg}: $failures failure(s)"
  exit 1
fi
