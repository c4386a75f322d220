# The console's own terminal cases, sourced by tests/terminal.sh (which holds
# the helpers and the cases every program runs): signals, a long paste and
# Latin-1 go through the line editor, the wait for a key and the output that
# every program shares. They run on syssolve, whose dialogue they type.

# Each signal while the run waits for a key: the terminal's modes come back.
case_console_signal() {
  dialogue
  signal_while_waiting "$arg"
}

# The same signals at an entry, with a word half typed: the terminal's modes
# come back from the line editor's mode too.
case_console_signal_at_entry() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  wait_for "Escriba el No. de Iteraciones: "
  tm send-keys -t t -l 5
  sleep 0.3
  signal_ends_it "$arg"
}

# A pasted entry of 1,500 characters (1.000...0, which is 1) keeps the form
# in place: the title and every prompt stand at their cells, once each, and
# the entry's row shows the number's end after a '<', within the row (from
# column 23 of 100: the last cell blank, the cursor's before it, so '<' and
# 74 zeros). The run is the clean one: its result at its cells.
case_console_long_paste() {
  local one="1.$(printf '0%.0s' $(seq 1498))" zeros
  local i
  start "$program"
  for ((i = 0; i < 3; i++)); do answer "${prompts[i]}" "${clean[i]}"; done
  wait_for "x0(1) = " || return
  paste "$one"
  sleep 0.3
  tm send-keys -t t Enter
  answers 4
  wait_for "Presione una tecla" || return
  zeros=$(printf '0%.0s' $(seq 74))
  cell 11 15 "x0(1) = <$zeros"
  for i in "${!cell_text[@]}"; do
    [ "${cell_row[i]}" = 11 ] || cell "${cell_row[i]}" "${cell_column[i]}" "${cell_text[i]}"
  done
  local text
  for text in "Método de Newton-Raphson Modifiacado" "Escriva el No. de Ecuaciones:" "x0(2) =" "La solucion despues"; do
    [ "$(screen | grep -cF -- "$text")" = 1 ] || fail "'$text' is not on the screen once"
  done
  tm send-keys -t t x
  check_status 0
}

# C1 controls pasted at an entry (U+009B CSI with a colour, U+009D OSC with
# a window title, U+009C ST), which a terminal would obey: none reaches the
# terminal. Each stands in the entry as '?', the entry is refused as typed
# so, the pane's title and the screen's colours stay the program's, and the
# clean run typed then ends as ever.
case_console_c1() {
  tm new-session -d -x 100 -y 40 -s t "sleep 600"
  tm pipe-pane -o -t t "cat >'$work/bytes'"
  local title
  title=$(tm display -p -t t '#{pane_title}')
  start "$program"
  wait_for "${prompts[0]}" || return
  paste $'\u009b31;44m\u009d0;hola\u009c1'
  tm send-keys -t t Enter
  wait_for 'Dato no valido: "?31;44m?0;hola?1" no es un numero entero.' || return
  LC_ALL=C grep -q $'\xc2[\x80-\x9f]' "$work/bytes" && fail "a C1 control reached the terminal"
  [ "$(tm display -p -t t '#{pane_title}')" = "$title" ] || fail "the pane's title became '$(tm display -p -t t '#{pane_title}')'"
  answers
  wait_for "Presione una tecla" || return
  check_colours
  tm send-keys -t t x
  check_status 0
}

# LANG=es_ES.UTF-8 where that locale is not installed (a machine with C,
# C.UTF-8 and POSIX alone): its name says UTF-8, and the texts reach the
# terminal as UTF-8 (é as C3 A9). Where the locale is there, the same.
case_console_locale_by_name() {
  recorded_run -u LC_ALL -u LC_CTYPE LANG=es_ES.UTF-8 || return
  LC_ALL=C grep -q $'M\xc3\xa9todo de Newton-Raphson' "$work/bytes" || fail "'Método' did not reach the terminal as UTF-8"
}

# In a locale whose character set is ASCII (LANG=C, LC_ALL=POSIX) the
# accented letters reach the terminal as their plain letters, Metodo, as the
# manual pages there are: no byte the terminal would drop or show as '?'. In
# a Latin-1 locale (es_ES.ISO-8859-1, known by its name where it is not
# installed) é is the byte 0xE9 itself.
case_console_latin1() {
  case $arg in
  latin1)
    recorded_run -u LC_ALL -u LC_CTYPE LANG=es_ES.ISO-8859-1 || return
    LC_ALL=C grep -q $'M\xe9todo de Newton-Raphson' "$work/bytes" || fail "Latin-1: the byte 0xE9 of 'Método' did not reach the terminal"
    LC_ALL=C grep -q $'M\xc3\xa9todo' "$work/bytes" && fail "Latin-1: 'Método' reached the terminal as UTF-8"
    ;;
  *)
    recorded_run LC_ALL="$arg" LANG="$arg" || return
    LC_ALL=C grep -q 'Metodo de Newton-Raphson' "$work/bytes" || fail "$arg: 'Metodo' did not reach the terminal"
    LC_ALL=C grep -q $'[\x80-\xff]' "$work/bytes" && fail "$arg: bytes beyond ASCII reached the terminal"
    ;;
  esac
  [ -s "$work/bytes" ] || fail "nothing was recorded from the pane"
}

# A stop that does not stop: SIGTSTP to a program whose process group no
# shell controls (the pane's own command here, an orphaned group, where the
# system drops the stop). The program gives the terminal back for the stop,
# and then takes it again at once: the entry is still the line editor's (no
# echo from the terminal), the colours are the program's, and the run typed
# then ends as ever.
case_console_stop_dropped() {
  start "$program"
  wait_for "${prompts[0]}" || return
  kill -TSTP "$(program_pid)"
  sleep 0.5
  local tty
  tty=$(tm display -p -t t '#{pane_tty}')
  stty -F "$tty" -a | grep -qw -- '-echo' || fail "after the dropped stop the terminal echoes: $(stty -F "$tty" -a | head -c 300)"
  answers
  wait_for "Presione una tecla" || return
  check_colours
  tm send-keys -t t x
  check_status 0
}
