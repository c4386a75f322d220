# tubelength's own terminal cases, sourced by tests/terminal.sh (which holds
# the helpers and the cases every program runs).

# Every editing key at the entries of tubelength, giving the clean run's
# values: the result and the screen are the clean run's.
case_tubelength_keys() {
  dialogue
  finish_snapshot "$work/clean"
  start "$program"
  wait_for "masa [lb/hr] = "
  # An empty Enter asks again in place.
  tm send-keys -t t Enter
  sleep 0.3
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "30,6" ] || fail "after an empty Enter the cursor left the prompt"
  # Ctrl-U clears; Left and End; keys with sequences of their own are swallowed.
  tm send-keys -t t -l 99; tm send-keys -t t C-u; tm send-keys -t t -l 500
  tm send-keys -t t Left; tm send-keys -t t -l 0; tm send-keys -t t End
  tm send-keys -t t F1 F5 F12 PPage NPage IC BTab
  tm send-keys -t t Enter
  wait_for "Temperatura de entrada [F] = "
  # Home and Delete; Backspace (the terminal's erase character) and Ctrl-H.
  tm send-keys -t t -l 160; tm send-keys -t t Home; tm send-keys -t t -l 7
  tm send-keys -t t BSpace DC End; tm send-keys -t t -l x; tm send-keys -t t C-h Enter
  wait_for "Temperatura de salida [F] = "
  # Escape clears (after the moment that tells it from a sequence); Ctrl-B,
  # Ctrl-K, Ctrl-E; Ctrl-A and Ctrl-D under the cursor; Ctrl-W.
  tm send-keys -t t -l 77; tm send-keys -t t Escape; sleep 0.3
  tm send-keys -t t -l 11890; tm send-keys -t t C-b C-b C-k C-e; tm send-keys -t t -l 0
  tm send-keys -t t C-a C-d C-e; tm send-keys -t t -l ' 9'; tm send-keys -t t C-w Enter
  wait_for "Temperatura del vapor saturado [F] = "
  # Right and Ctrl-F, Up on an entry of its own.
  tm send-keys -t t -l 20; tm send-keys -t t Home Right; tm send-keys -t t -l 5; tm send-keys -t t C-a C-f C-f C-f Enter
  wait_for "Diametro de la tuberia [pulgadas] = "
  # Up recalls the earlier lines; Down past the newest gives back the line typed.
  tm send-keys -t t -l 1; tm send-keys -t t Up Up; sleep 0.2
  [ "$(screen | sed -n 11p)" = "               Diametro de la tuberia [pulgadas] = 180" ] ||
    fail "Up twice: '$(screen | sed -n 11p)'"
  tm send-keys -t t Down Down Down; sleep 0.2
  [ "$(screen | sed -n 11p)" = "               Diametro de la tuberia [pulgadas] = 1" ] ||
    fail "Down past the newest: '$(screen | sed -n 11p)'"
  tm send-keys -t t Enter
  finish_snapshot "$work/edited"
  same_screen "$work/clean" "$work/edited"
}

# A resize at a prompt is followed: the refused word is erased in place and
# the good one lands at the prompt, as in the same run resized and typed right.
case_tubelength_resize() {
  local word
  for word in 250 doscientos; do
    start "$program"
    answer "masa [lb/hr] = " 5000
    answer "Temperatura de entrada [F] = " 60
    answer "Temperatura de salida [F] = " 180
    wait_for "Temperatura del vapor saturado [F] = "
    tm resize-window -t t -x 70 -y 40
    sleep 0.3
    if [ "$word" != 250 ]; then
      retry 9 "Temperatura del vapor saturado [F] = " "$word" "Dato no valido: \"$word\" no es un numero." ""
    fi
    type_line 250
    answer "Diametro de la tuberia [pulgadas] = " 1
    finish_snapshot "$work/resized_$word"
    tm resize-window -t t -x 100 -y 40
  done
  same_screen "$work/resized_250" "$work/resized_doscientos"
}

# Ctrl-Z in the middle of an entry in an interactive shell, then fg: the
# whole screen as it was (the form, the entries so far, the entry typed so
# far at its prompt; nothing of the shell's), and what is read is what the
# screen shows (60, not 0). The run then ends on the screen of a clean run.
case_tubelength_stop_in_entry() {
  dialogue
  snapshot "$work/clean"
  tm send-keys -t t x
  check_status 0
  tm kill-server
  rm -f "$work/before" "$work/after"
  interactive_shell
  type_line "stty -g >$work/before; clear"
  sleep 0.3
  type_line "$program"
  answer "masa [lb/hr] = " 5000
  wait_for "Temperatura de entrada [F] = "
  stopped_while_typing 6
  # The shell's line about the stop is in the terminal's own colours.
  [ "$(colours_at Stopped)" = "39 49" ] || fail "the shell's 'Stopped' is in the program's colours ($(colours_at Stopped))"
  type_line fg
  # Written again once the program runs: the shell's text gone (waited for,
  # as a loaded machine may take a moment).
  local i
  for ((i = 0; i < 100; i++)); do
    screen | grep -qE 'Stopped|^\$ ' || break
    sleep 0.05
  done
  sleep 0.2
  screen | grep -qE 'Stopped|^\$ ' && fail "the shell's text stays on the form after fg: $(screen | grep -E 'Stopped|^\$ ')"
  cell 6 15 "masa [lb/hr] = 5000"
  cell 7 15 "Temperatura de entrada [F] = 6"
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "45,7" ] ||
    fail "after fg the cursor is at $(tm display -p -t t '#{cursor_x},#{cursor_y}'), not after the 6 typed"
  tm send-keys -t t -l 0
  sleep 0.2
  cell 7 15 "Temperatura de entrada [F] = 60"
  tm send-keys -t t Enter
  answers 2
  snapshot "$work/resumed"
  same_screen "$work/clean" "$work/resumed"
  tm send-keys -t t x
  shell_modes_kept
}

# A refusal's message stays where it is shown through a stop and a resize:
# "abc" refused at the outlet's temperature, then Ctrl-Z and fg, then the
# pane narrowed to 70 columns: each time the message is on the screen, once,
# and the entry still asked; 180 then ends the run as a clean one ends.
case_tubelength_refusal_kept() {
  local message='Dato no valido: "abc" no es un numero.'
  interactive_shell
  type_line clear
  sleep 0.3
  type_line "$program"
  answer "masa [lb/hr] = " 5000
  answer "Temperatura de entrada [F] = " 60
  answer "Temperatura de salida [F] = " abc
  wait_for "$message"
  tm send-keys -t t C-z
  wait_for "Stopped"
  type_line fg
  sleep 0.5
  [ "$(screen | grep -cF -- "$message")" = 1 ] || fail "after fg the refusal's message is not on the screen once"
  tm resize-window -t t -x 70 -y 40
  sleep 0.5
  [ "$(tm capture-pane -t t -p -J | tr -d ' \n' | grep -o -F -- "${message// /}" | wc -l)" = 1 ] ||
    fail "after a resize the refusal's message is not on the screen once"
  type_line 180
  answer "Temperatura del vapor saturado [F] = " 250
  answer "Diametro de la tuberia [pulgadas] = " 1
  wait_for "Presione una tecla" || return
  screen | grep -qF -- "$message" && fail "the message stays after the entry took 180"
  screen | grep -q "15.81936243" || fail "no clean result after the refusal"
  tm send-keys -t t x
}

# The same with TERM=dumb, where the entries are read in the terminal's own
# line mode: 18 typed at the outlet's temperature, Ctrl-Z, fg: the prompt is
# shown again with the 18 after it, and a 0 typed then makes 180, the entry
# read (the clean run's result, 15.81936243 pies, at the end).
case_tubelength_dumb_stop_in_entry() {
  rm -f "$work/before" "$work/after"
  interactive_shell TERM=dumb
  type_line "stty -g >$work/before"
  sleep 0.3
  type_line "$program"
  answer "masa [lb/hr] = " 5000
  answer "Temperatura de entrada [F] = " 60
  wait_for "Temperatura de salida [F] = "
  stopped_while_typing 18
  type_line fg
  sleep 0.5
  [ "$(screen | grep -c 'Temperatura de salida \[F\] = 18$')" = 1 ] ||
    fail "after fg the prompt and the 18 typed are not shown again: $(screen | tail -n 5 | tr '\n' '|')"
  type_line 0
  answer "Temperatura del vapor saturado [F] = " 250
  answer "Diametro de la tuberia [pulgadas] = " 1
  wait_for "Presione una tecla" || return
  screen | grep -q "15.81936243 pies" || fail "the entry read was not 180: $(screen | grep -i -E 'longitud|dato|debe' | head -n 3)"
  tm send-keys -t t x
  shell_modes_kept
}

# A refused word with letters beyond ASCII, typed at a UTF-8 terminal: shown
# as typed where the terminal can show it ("50°F"), a character that the
# program's Latin-1 has not as one '?' ("5?" for 5中); in the C locale each
# byte beyond ASCII as '?', as before.
case_tubelength_typed_refusal() {
  start "$program"
  retry 6 "masa [lb/hr] = " "50°F" 'Dato no valido: "50°F" no es un numero.' ""
  retry 6 "masa [lb/hr] = " "5中" 'Dato no valido: "5?" no es un numero.' ""
  tm send-keys -t t C-c
  check_status 130
  run_env=(LC_ALL=C LANG=C)
  start "$program"
  retry 6 "masa [lb/hr] = " "50°F" 'Dato no valido: "50??F" no es un numero.' ""
  tm send-keys -t t C-c
  check_status 130
}

# At exactly 80 columns, where the form stands at its cells: a refusal with
# the decimal-point hint that runs past the row's edge breaks at its last
# blank that fits, no word cut; the run then ends at its result as ever.
case_tubelength_hint_at_80() {
  pane_x=80
  start "$program"
  answer "masa [lb/hr] = " "12345,678"
  wait_for "12345.678" || return
  sleep 0.2
  result="" rows_whole # no result yet
  type_line 5000
  answers 1
  wait_for "Presione una tecla" || return
  check_cells
  rows_whole
  tm send-keys -t t x
  check_status 0
}

# A resize right after the last entry of a --pasos run, 80 to 40 columns,
# while its 201 rows are written or once they are: at the wait the screen is
# the one the same run at 40 columns from its start leaves (its last rows,
# the closing, the wait).
case_tubelength_resized_pasos() {
  local words=(5000 60 180 250 1) word
  pane_x=40 blanks=any
  start "$program" --pasos
  for word in "${words[@]}"; do type_line "$word"; done
  wait_for "Presione una tecla" 60 || return
  snapshot "$work/fresh"
  tm send-keys -t t x
  check_status 0
  tm resize-window -t t -x 80 -y 40
  start "$program" --pasos
  for word in "${words[@]}"; do type_line "$word"; done
  tm resize-window -t t -x 40 -y 40
  wait_for "Presione una tecla" 60 || return
  settled
  snapshot "$work/resized"
  same_screen "$work/fresh" "$work/resized"
  tm send-keys -t t x
  check_status 0
}
