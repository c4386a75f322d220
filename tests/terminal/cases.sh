# The cases every program runs in a real terminal, from its facts alone,
# sourced by tests/terminal.sh: the form, a corrected run, pastes, lines too
# long, the ways out, narrow and dumb terminals, resizes, --error.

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

# A whole run pasted at once leaves the screen of the same run typed
# slowly: each value at its prompt. With a refused value in it, the paste
# never shifts into the entries after it: the refusal stays below its entry
# and says how much of the paste it dropped, the entry is asked again empty
# and no later prompt is written; the rest typed then leaves the slow run's
# screen.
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
  # The refused word is the one not among the clean words at its place.
  local bad=0
  while [ "${pasted[bad]}" = "${clean[bad]}" ]; do bad=$((bad + 1)); done
  local rest=("${pasted[@]:bad+1}")
  start "$program"
  wait_for "${prompts[0]}"
  paste "$(printf '%s\n' "${pasted[@]}")"$'\n'
  # The refusal with its hint may break between words onto a second row.
  blanks=any wait_for "Se descarto lo que seguia: ${#rest[@]} datos en ${#rest[@]} lineas."
  sleep 0.3
  local row
  row=$(screen | grep -F -- "${prompts[bad]% }" | tail -n 1)
  [ "${row%"${prompts[bad]% }"}" != "$row" ] || fail "the refused entry is not asked again empty: '$row'"
  [ -z "${prompts[bad + 1]:-}" ] || ! screen | grep -qF -- "${prompts[bad + 1]% }" ||
    fail "the paste went on into the next entry, '${prompts[bad + 1]}'"
  still_running
  slow_lines "${rest[@]}"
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

# --pasos on a pane of ARG columns, narrower than the table: each row of
# the table breaks after the same fields as its header, so that every value
# stands under its column's name (tests/terminal/fields.py).
case_steps_narrow() {
  pane_x=$arg blanks=any
  start "$program" --pasos
  local i
  for ((i = 0; i < ${#prompts[@]}; i++)); do answer "${prompts[i]}" "${clean[i]}"; done
  wait_for "Presione una tecla" 30 || return
  tm capture-pane -t t -p -S - >"$work/table"
  python3 "$TESTS_DIR/terminal/fields.py" "$work/table" >"$work/misread" || fail "the table at $arg columns: $(cat "$work/misread")"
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
