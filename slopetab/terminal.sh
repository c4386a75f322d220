# slopetab's own terminal cases, sourced by tests/terminal.sh (which holds the
# helpers and the cases every program runs).

# 20 points run past the 40 lines of the pane: a prompt on the last line,
# whose message pushes the screen up, still leaves the clean run's screen.
slopetab_long_dialogue() {
  start "$program"
  slopetab_long_answers 0
}

slopetab_long_corrected() { slopetab_long_answers 1; }

slopetab_long_answers() {
  local i
  answer "Escriba el numero de datos: " 20
  for ((i = 1; i <= 20; i++)); do
    answer "x[$i] = " "$i"
    if [ "$1" = 1 ] && [ "$i" = 15 ]; then
      retry 38 "y[15] = " quince 'Dato no valido: "quince" no es un numero.' $((i * i))
    else
      answer "y[$i] = " $((i * i))
    fi
  done
  answer "Escribe el incremento h = " 1
}

case_slopetab_corrected_bottom() { corrected_run slopetab_long_dialogue slopetab_long_corrected; }

# Two columns pasted from a spreadsheet (a Tab between x and y): two words a
# row, each at its own prompt.
case_slopetab_spreadsheet() {
  start "$program"
  wait_for "Escriba el numero de datos: "
  slow_lines 3 1 1 2 4 3 9 1
  finish_snapshot "$work/slow"
  start "$program"
  wait_for "Escriba el numero de datos: "
  paste $'3\n1\t1\n2\t4\n3\t9\n1\n'
  finish_snapshot "$work/sheet"
  same_screen "$work/slow" "$work/sheet"
}

# The same two columns as a Spanish spreadsheet copies them, 1,5 for 1.5,
# on an 80x24 terminal. Where the point is the decimal separator (C.UTF-8)
# 1,5 is refused at y[1] and the rest of the paste (5 words on 3 lines)
# dropped, not read into x[2], y[2], ...: y[1] is asked again empty, no
# later prompt is written, and the rest typed then gives the run. With
# LC_NUMERIC=es_ES.UTF-8 (LC_ALL unset, which would rule it; known by its
# name where it is not installed) the paste is the whole run: y = x + 0.5 has
# the slope 1 everywhere.
case_slopetab_spanish_paste() {
  local sheet=$'3\n1\t1,5\n2\t2,5\n3\t3,5\n1\n'
  pane_x=80 pane_y=24
  start "$program"
  wait_for "Escriba el numero de datos: "
  paste "$sheet"
  blanks=any wait_for 'Se descarto lo que seguia: 5 datos en 3 lineas.'
  sleep 0.3
  [ "$(screen | sed -n 12p)" = "                        y[1] =" ] || fail "y[1] not asked again empty: '$(screen | sed -n 12p)'"
  screen | grep -q "x\[2\]" && fail "the paste went on into x[2]"
  still_running
  slow_lines 1.5 2 2.5 3 3.5 1
  wait_for "Presione una tecla" || return
  screen | grep -qF "1.00000000      1.50000000      1.00000000" || fail "no slope of 1 at x = 1"
  screen | grep -qF "3.00000000      3.50000000      1.00000000" || fail "no slope of 1 at x = 3"
  tm send-keys -t t x
  check_status 0
  run_env=(LC_ALL= LC_NUMERIC=es_ES.UTF-8)
  start "$program"
  wait_for "Escriba el numero de datos: "
  paste "$sheet"
  wait_for "Presione una tecla" || return
  screen | grep -q "Dato no valido" && fail "es_ES: 1,5 refused"
  screen | grep -qF "y[1] = 1,5" || fail "es_ES: y[1] is not shown as typed"
  screen | grep -qF "2.00000000      2.50000000      1.00000000" || fail "es_ES: no slope of 1 at x = 2"
  tm send-keys -t t x
  check_status 0
}

# The same paste with TERM=dumb, entries in the terminal's own line mode:
# the lines it holds after the refused one are dropped with it, and the
# refusal says so on its own row, the prompt again below it.
case_slopetab_dumb_paste() {
  run_env=(TERM=dumb)
  pane_x=80 pane_y=24
  start "$program"
  wait_for "Escriba el numero de datos: "
  paste $'3\n1\t1,5\n2\t2,5\n3\t3,5\n1\n'
  blanks=any wait_for 'Se descarto lo que seguia: 5 datos en 3 lineas.'
  sleep 0.3
  [ "$(screen | grep -v '^$' | tail -n 1)" = "                        y[1] =" ] ||
    fail "y[1] not asked again below the refusal: '$(screen | grep -v '^$' | tail -n 1)'"
  still_running
  slow_lines 1.5 2 2.5 3 3.5 1
  wait_for "Presione una tecla" || return
  screen | grep -qF "3.00000000      3.50000000      1.00000000" || fail "no result row for x = 3"
  tm send-keys -t t x
  check_status 0
}

# A 200-character entry stays on its row: x[1] = at column 24 of line 10
# leaves 69 cells to the row's end; the last is kept blank, and the 68
# before it show part of the line with its cursor: '<', the last 66
# characters typed, the cursor after them (column 98). The rows below stay
# blank and the form stays where it stood.
# Erased, it leaves no cell behind, and the run's screen is the clean one.
case_slopetab_long_entry() {
  local sevens
  dialogue
  finish_snapshot "$work/clean"
  start "$program"
  answer "Escriba el numero de datos: " 3
  wait_for "x[1] = "
  tm send-keys -t t -l "$(printf '7%.0s' $(seq 200))"
  sleep 0.3
  sevens=$(printf '7%.0s' $(seq 66))
  [ "$(screen | sed -n 11p)" = "                        x[1] = <$sevens" ] || fail "the long entry's row: '$(screen | sed -n 11p)'"
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "98,10" ] || fail "the cursor is not after the part shown"
  [ -z "$(screen | sed -n 12,14p | tr -d ' \n')" ] || fail "the entry ran onto the rows below: '$(screen | sed -n 12,14p)'"
  cell 2 16 "Programa que deriva una funcion tabulada"
  local i
  # Ten characters back, inside the part shown after its '<': the cursor
  # stands on the cell where the next key acts (98 - 10 = 88), and a 5 typed
  # there lands on that cell, the ten 7s after it.
  for ((i = 0; i < 10; i++)); do tm send-keys -t t Left; done
  sleep 0.3
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "88,10" ] ||
    fail "ten back, the cursor is at $(tm display -p -t t '#{cursor_x},#{cursor_y}'), not 88,10"
  tm send-keys -t t -l 5
  sleep 0.3
  [ "$(screen | sed -n 11p | cut -c89-99)" = "57777777777" ] || fail "the 5 is not on the cursor's cell: '$(screen | sed -n 11p | cut -c80-100)'"
  tm send-keys -t t End BSpace
  for ((i = 0; i < 10; i++)); do tm send-keys -t t BSpace; done
  tm send-keys -t t -l 7777777777
  sleep 0.2
  for ((i = 0; i < 100; i++)); do tm send-keys -t t BSpace; done
  sleep 0.3
  [ "$(screen | sed -n 11p)" = "                        x[1] = <$sevens" ] || fail "after 100 erased: '$(screen | sed -n 11p)'"
  tm send-keys -t t C-u
  sleep 0.3
  [ "$(screen | sed -n 11p)" = "                        x[1] =" ] || fail "line 10 keeps '$(screen | sed -n 11p)'"
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "31,10" ] || fail "the cursor is not back at the prompt"
  type_line 1
  answers 2
  finish_snapshot "$work/long"
  same_screen "$work/clean" "$work/long"
}

case_slopetab_too_few() {
  start "$program"
  answer "Escriba el numero de datos: " 2
  wait_for "Presione una tecla" || return
  # The Enter after the count leaves the cursor on line 7; the message starts
  # with a line end.
  cell 8 16 "No es posible utilizar las formulas de cinco puntos,"
  cell 9 16 "para todos los datos. Utilice una formula de menos puntos."
  check_waits_for_key 11 16
}

# At 43 columns, as on a phone: the table's rows, 24 cells wider than the
# screen with their three tabs of indentation, give them up and break by
# their tab stops, the header as the rows: "x" and "y" over the first row
# of each point (columns 0 and 16), "dy/dx" over the second, indented by 4
# cells so that it is not read as a point's x (the last column takes its
# 16 cells: 32 + 16 > 43). By hand: y = x^2 with h = 1 gives the slopes 2,
# 4 and 6 ((-3*1 + 4*4 - 9)/2, (9 - 1)/2, (1 - 4*4 + 3*9)/2).
case_slopetab_table_at_43() {
  pane_x=43 blanks=any
  dialogue
  wait_for "Presione una tecla" || return
  local header=$(screen | grep -n '^x  *y$' | cut -d: -f1)
  [ -n "$header" ] || { fail "no header row 'x y' from the left edge"; screen | sed 's/^/    | /'; return; }
  cell $((header - 1)) 0 "x               y"
  cell "$header" 0 "    dy/dx"
  local x
  for x in 1 2 3; do
    cell $((header - 1 + 2 * x)) 0 "$x.00000000      $((x * x)).00000000"
    cell $((header + 2 * x)) 0 "    $((2 * x)).00000000"
  done
  rows_whole
  tm send-keys -t t x
  check_status 0
}

# --error's table at 40 columns, for y = x^2 at x = 1..4 (h = 1): its rows
# indented by tabs break by their tab stops, the header as the rows: "x" and
# "y" over the first row of each point, from columns 0 and 16, "dy/dx" and
# "error" over the second, indented by 4 cells (columns 4 and 20), so that
# no second row reads as a point. The three-point formulas are exact for a
# quadratic: dy/dx = 2x.
case_slopetab_error_at_40() {
  pane_x=40 blanks=any
  start "$program" --error
  local word
  wait_for "Escriba el numero de datos: " || return
  for word in 4 1 1 2 4 3 9 4 16 1; do type_line "$word"; done
  wait_for "Presione una tecla" || return
  screen >"$work/screen"
  python3 - "$work/screen" <<'CHECK' || fail "the table at 40 columns: $(cat "$work/misread")"
import re, sys
rows = open(sys.argv[1]).read().split("\n")
if "x               y" not in rows:
    open(sys.argv[1].replace("screen", "misread"), "w").write("no header row 'x               y'")
    sys.exit(1)
at = rows.index("x               y")
bad = [] if rows[at + 1] == "    dy/dx           error" else [f"header's second row {rows[at + 1]!r}"]
for i, x in enumerate([1, 2, 3, 4]):
    first, second = rows[at + 2 + 2 * i], rows[at + 3 + 2 * i]
    want = f"{x:.8f}      {x * x:.8f}"
    if first != want:
        bad.append(f"{first!r}, not {want!r}")
    if not re.fullmatch("    " + f"{2 * x:.8f}" + r" {6}-?\d\.\d{6}e[+-]\d{3}", second):
        bad.append(f"{second!r}: not dy/dx = {2 * x} at column 4 and its error at column 20")
open(sys.argv[1].replace("screen", "misread"), "w").write("; ".join(bad))
sys.exit(1 if bad else 0)
CHECK
  tm send-keys -t t x
  check_status 0
}

# At exactly 80 columns, --error's table of values near 10^12: a row wider
# than the screen breaks between its numbers, none cut in two.
case_slopetab_wide_table() {
  pane_x=80
  start "$program" --error
  local word
  wait_for "Escriba el numero de datos: " || return
  for word in 4 1 500000000000 2 500000000001 3 500000000004 4 500000000009 1; do type_line "$word"; done
  wait_for "Presione una tecla" || return
  result="" rows_whole # the clean run's result is not this run's
  tm send-keys -t t x
  check_status 0
}

# A 99-point table pasted (about 300 rows, far past the pane's 40), then at
# the wait the pane resized to 60 columns and back, then dragged 80 to 70
# one column at a time: the whole scrollback holds the run once (its first
# row, "Programa que deriva", once), and the rows in view are those the run
# at 80 columns shows.
case_slopetab_resized_long() {
  local data="99" i
  for ((i = 1; i <= 99; i++)); do data+=" $i $((i * i))"; done
  data+=" 1"
  start "$program"
  wait_for "Escriba el numero de datos: " || return
  paste "$data"$'\n'
  wait_for "Presione una tecla" 20 || return
  snapshot "$work/fresh"
  tm resize-window -t t -x 60 -y 40
  sleep 0.3
  tm resize-window -t t -x 80 -y 40
  sleep 0.3
  for ((i = 79; i >= 70; i--)); do tm resize-window -t t -x "$i" -y 40; sleep 0.05; done
  tm resize-window -t t -x 80 -y 40
  sleep 0.5
  local copies
  copies=$(tm capture-pane -t t -p -J -S - | grep -c "Programa que deriva")
  [ "$copies" = 1 ] || fail "the scrollback holds the run $copies times"
  snapshot "$work/resized"
  same_screen "$work/fresh" "$work/resized"
  tm send-keys -t t x
  check_status 0
}
