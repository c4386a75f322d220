# syssolve's own terminal cases, sourced by tests/terminal.sh (which holds the
# helpers and the cases every program runs).

# Ctrl-D at an entry that is asked again still ends the run: its message
# replaces the refusal's, and the status is 1.
case_syssolve_end_when_asked_again() {
  start "$program"
  retry 6 "Escriva el No. de Ecuaciones: " x "Dato no valido: \"x\" no es un numero entero." ""
  tm send-keys -t t Enter
  sleep 0.2
  tm send-keys -t t C-d
  wait_for "Faltan datos"
  [ "$(screen | sed -n 8p)" = "                Faltan datos: la entrada termino antes de tiempo." ] ||
    fail "line 7 is '$(screen | sed -n 8p)'"
  check_waits_for_key 8 0 1
}

# Mixed runs, one side a terminal and the other not: the input decides the
# asking again, the output the escapes and the UTF-8 filter; there is a wait
# for a key only with both sides a terminal. Typed with the output elsewhere,
# entries are in the terminal's own line mode.
#   out_file  typed at the keyboard, output to a file
#   out_pipe  typed at the keyboard, output through a pipe
#   in_pipe   input from a pipe, output on the terminal
case_syssolve_mixed() {
  case $arg in
  out_file) start sh -c '"$1" >"$2"' sh "$program" "$work/out" ;;
  out_pipe) start bash -c 'set -o pipefail; "$1" | cat >"$2"' sh "$program" "$work/out" ;;
  in_pipe)
    start sh -c 'printf "3 50 6 1 1 1\n" | "$1"' sh "$program"
    check_status 0 # no key: there is no wait
    cell 2 15 "Método de Newton-Raphson Modifiacado"
    # Nothing echoes piped input: the prompt's row holds the prompt alone.
    [ "$(screen | sed -n 7p)" = "               Escriva el No. de Ecuaciones:" ] || fail "line 6: '$(screen | sed -n 7p)'"
    cell 14 16 "La solucion despues de 10 iteraciones es:"
    cell 18 16 "x(3) = 4.235539e-001"
    check_colours
    screen | grep -q "Presione" && fail "a wait prompt with no keyboard to answer it"
    return ;;
  esac
  # Typed with two refusals; the output is the model's keyboard transcript:
  # plain text, in the locale's UTF-8 (C.UTF-8 here), no escapes, each
  # refusal on its own line, and no wait for a key, which nobody would see:
  # the run ends after its output.
  local typed=$'3\nx 50\n50\n6\n1,5 2\n1\n1\n1' line
  while IFS= read -r line; do type_line "$line"; sleep 0.1; done <<<"$typed"
  check_status 0
  python3 - "$work/out" "$typed" <<'PY' || fail "the output differs from the model's keyboard transcript"
import os, sys
sys.path.insert(0, os.environ["TESTS_DIR"])
import model
want, status = model.run("syssolve", (sys.argv[2] + "\n").encode(), keyboard=True)
want = want.decode("latin-1").encode("utf-8")
got = open(sys.argv[1], "rb").read()
if got != want or status != 0:
    print("got:  %r\nwant: %r" % (got[-300:], want[-300:]))
    sys.exit(1)
PY
}

# Escape sequences typed into an entry (here a colour, the cursor home and
# a clear) are keys the line editor does not know: each is swallowed whole,
# so only the "x" is read, refused and shown; the colours stay, and the
# cursor stays at the prompt.
case_syssolve_refused_escape() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  answer "Escriba el No. de Iteraciones: " $'\e[41m\e[H\e[2Jx'
  wait_for 'no es un numero entero.' || return
  cell 8 16 'Dato no valido: "x" no es un numero entero.'
  check_colours
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "46,7" ] || fail "the cursor left the prompt"
  tm send-keys -t t C-d
  check_waits_for_key 9 0 1
}

# A key typed before the wait begins does not end it: the wait drops keys
# typed ahead. The last entry and a stray key go in one burst.
case_syssolve_typed_ahead() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  answer "Escriba el No. de Iteraciones: " 50
  answer "Escriba el No. de cifras significativas: " 6
  answer "x0(1) = " 1
  answer "x0(2) = " 1
  wait_for "x0(3) = "
  tm send-keys -t t -l 1 \; send-keys -t t Enter \; send-keys -t t -l z
  check_waits_for_key 22 16
}

# --pasos: the report as always, then a blank line and the table from the
# left edge, then the closing and the wait for a key below it.
case_syssolve_pasos() {
  start "$program" --pasos
  answers
  wait_for "Presione una tecla" || return
  cell 2 15 "Método de Newton-Raphson Modifiacado"
  cell 15 16 "La solucion despues de 10 iteraciones es:"
  cell 19 16 "x(3) = 4.235539e-001"
  [ -z "$(screen | sed -n 21p | tr -d ' ')" ] || fail "no blank line before the table"
  # Hand-worked: "#", one space (k's field is 2 wide), "k"; then each
  # name right-aligned in two blanks and 14 cells.
  cell 21 0 "#  k            x(1)            x(2)            x(3)               d"
  cell 22 0 "   0   1.000000e+000   1.000000e+000   1.000000e+000   1.000000e+002"
  cell 32 0 "  10   1.496576e-001   5.986359e-003   4.235539e-001   2.602930e-005"
  check_colours
  check_waits_for_key 35 16
}

# Type-ahead before the first prompt is on the screen, and several words on
# one line: each value still shows at the prompt that takes it.
case_syssolve_words_per_line() {
  start "$program"
  wait_for "Escriva el No. de Ecuaciones: "
  slow_lines 3 50 6 1 1 1
  finish_snapshot "$work/slow"
  start "$program"
  wait_for "Escriva el No. de Ecuaciones: "
  type_line "3 50 6"
  type_line "1 1 1"
  finish_snapshot "$work/words"
  same_screen "$work/slow" "$work/words"
}

# Keys typed with the last entry, before the report and the wait (one write
# to the terminal, so that they are there before the program reads the
# entry): they are not echoed into the report, and the wait for a key drops
# them (it waits for a key pressed after it shows).
case_syssolve_typed_before_wait() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  answer "Escriba el No. de Iteraciones: " 50
  answer "Escriba el No. de cifras significativas: " 6
  answer "x0(1) = " 1
  answer "x0(2) = " 1
  wait_for "x0(3) = " || return
  tm send-keys -t t -l $'1\rabc 123\r\e[A\e[D'
  wait_for "Presione una tecla para continuar . . ." 60
  screen | grep -qE 'abc|123' && fail "keys typed before the wait were echoed"
  check_waits_for_key 22 16
}

# Output into a pager or a file, typed at the keyboard: no hidden wait. In
# less the first key (q) is less's: it ends it, and the run is over.
case_syssolve_into_less() {
  start sh -c '"$1" --pasos | less' sh "$program"
  local line
  for line in 3 50 6 1 1 1; do type_line "$line"; sleep 0.2; done
  wait_for "(END)"
  tm send-keys -t t q
  check_status 0
}

case_wine_syssolve_form() {
  start_wine
  # One corrected entry: the console API blanks the word and the message.
  type_line abc
  wait_for 'Dato no valido: "abc" no es un numero entero.' 30
  cell 7 16 'Dato no valido: "abc" no es un numero entero.'
  still_running
  answers
  wait_for "x(3) = " 30
  [ "$(screen | sed -n 8p)" = "               Escriba el No. de Iteraciones: 50" ] ||
    fail "line 7 after the correction: '$(screen | sed -n 8p)'"
  cell 2 15 "Método de Newton-Raphson Modifiacado"
  cell 3 15 "Multivariables"
  cell 6 15 "Escriva el No. de Ecuaciones: 3"
  cell 11 15 "x0(1) = 1"
  cell 15 16 "La solucion despues de 10 iteraciones es:"
  cell 17 16 "x(1) = 1.496576e-001"
  cell 18 16 "x(2) = 5.986359e-003"
  cell 19 16 "x(3) = 4.235539e-001"
  # The command processor's own wait: still running until a key comes.
  sleep 1
  [ -e "$work/status" ] && fail "the program ended without waiting for a key"
  tm send-keys -t t x
  check_status 0
}

# syssolve.exe under wine: a line of 5,000 bytes at the first entry (zeros
# and 3), which the console hands over in pieces, is refused whole with its
# limit, never read as two words, and the entry asked again.
case_wine_syssolve_long_line() {
  pane_x=200 # the echo of 5,000 bytes fills 25 rows: the form does not scroll
  start_wine
  paste "$(long_line)"$'\n'
  wait_for "$long_line_message" 30
  still_running
  answers
  wait_for "x(3) = " 30
  cell 19 16 "x(3) = 4.235539e-001"
  screen | grep -q "El sistema tiene" && fail "a piece of the line was read as an entry"
  tm send-keys -t t x
  check_status 0
}

# syssolve.exe under wine, a whole run pasted at once into wine's console,
# with a refused value in it: the console's own line input echoes each line
# only when the program reads it, and the lines after the refused one are
# dropped from the console's input, not read into x0(3) and beyond: the
# refusal says so, x0(2) is asked again, and the rest typed then gives the
# run, the refusal erased. With the Windows user's decimal comma (es_ES,
# from wine's locale) the same paste is the whole run, 1,5 taken.
case_wine_syssolve_paste() {
  start_wine
  paste $'3\n50\n6\n1\n1,5\n1\n1\n'
  blanks=any wait_for "Se descarto lo que seguia: 2 datos en 2 lineas." 30
  sleep 0.5
  screen | grep -q "x0(3)" && fail "the paste went on into x0(3)"
  still_running
  slow_lines 1 1
  wait_for "x(3) = " 30
  cell 6 15 "Escriva el No. de Ecuaciones: 3"
  cell 7 15 "Escriba el No. de Iteraciones: 50"
  cell 8 15 "Escriba el No. de cifras significativas: 6"
  cell 11 15 "x0(1) = 1"
  cell 12 15 "x0(2) = 1"
  cell 13 15 "x0(3) = 1"
  screen | grep -q "Dato no valido" && fail "the refusal was not erased"
  cell 15 16 "La solucion despues de 10 iteraciones es:"
  cell 19 16 "x(3) = 4.235539e-001"
  sleep 1
  tm send-keys -t t x
  check_status 0
  run_env=(LC_ALL=es_ES.UTF-8)
  start_wine
  paste $'3\n50\n6\n1\n1,5\n1\n'
  wait_for "x(3) = " 30
  cell 12 15 "x0(2) = 1,5"
  screen | grep -q "Dato no valido" && fail "es_ES: 1,5 refused"
  sleep 1
  tm send-keys -t t x
  check_status 0
}

# --mapa at a terminal 40 columns wide: the map is 39 starts wide (odd, one
# less than the terminal, so no row reaches its edge and wraps) and 21 tall,
# each row whole on its own; the start's '@' in its middle (column 19 of
# row 10); x2 > 0 above the row of x2 = 0, which breaks down, x2 < 0 below.
case_syssolve_map_at_40() {
  pane_x=40 blanks=any
  start "$program" --mapa
  local word
  for word in 3 50 6 1 1 1; do sleep 0.1; type_line "$word"; done
  wait_for "el inicio de la corrida" || return
  local rows top
  rows=$(screen | grep -E '^[-+o!.@]+$')
  [ "$(wc -l <<<"$rows")" = 21 ] || { fail "the map has $(wc -l <<<"$rows") rows, not 21"; screen | sed 's/^/    | /'; }
  [ -z "$(awk 'length($0) != 39' <<<"$rows")" ] || fail "a map row is not 39 cells wide: $(awk 'length($0) != 39' <<<"$rows" | head -1)"
  [ "$(sed -n 11p <<<"$rows")" = "+++++++++++++++++++@+++++++++++++++++++" ] || fail "the start's row: '$(sed -n 11p <<<"$rows")'"
  [ "$(sed -n 16p <<<"$rows")" = "$(printf '!%.0s' {1..39})" ] || fail "the row of x2 = 0: '$(sed -n 16p <<<"$rows")'"
  [ "$(sed -n 21p <<<"$rows")" = "$(printf -- '-%.0s' {1..39})" ] || fail "the last row: '$(sed -n 21p <<<"$rows")'"
  tm send-keys -t t x
  check_status 0
}
