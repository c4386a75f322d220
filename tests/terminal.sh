#!/usr/bin/env bash
# terminal.sh CASE PROGRAM [ARG]
# Runs PROGRAM in a real terminal (a 100x40 tmux pane unless a case narrows
# it, LANG=C.UTF-8), types
# its dialogue, and checks what appears on which cell, the colours, that the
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
# not part of a captured row; a row wrapped at the pane's edge is read whole). Gives up the whole case on a time-out.
wait_for() {
  local text=$1 limit=${2:-10} i
  text=${text%"${text##*[! ]}"}
  for ((i = 0; i < limit * 20; i++)); do
    tm capture-pane -t t -p -J | grep -qF -- "$text" && return 0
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

# same_screen CLEAN CORRECTED: a corrected run leaves the clean run's screen.
same_screen() {
  cmp -s "$1" "$2" && return
  fail "the corrected run's screen differs from the clean run's (< clean, > corrected):"
  diff <(cut -c1-150 "$1") <(cut -c1-150 "$2") | sed 's/^/    /' | head -n 40
}

# corrected_run NAME: the clean dialogue NAME_dialogue and its corrected form
# NAME_corrected leave the same screen, and both end with status 0.
corrected_run() {
  "$1_dialogue"
  snapshot "$work/clean"
  tm send-keys -t t x
  check_status 0
  start "$program"
  "$1_corrected"
  snapshot "$work/corrected"
  same_screen "$work/clean" "$work/corrected"
  tm send-keys -t t x
  check_status 0
}

letters150=$(printf 'a%.0s' $(seq 150))
shown150="Dato no valido: \"$(printf 'a%.0s' $(seq 40))...\" no es un numero."

# ---- cases ------------------------------------------------------------------

syssolve_dialogue() {
  start "$program"
  syssolve_answers
}

syssolve_answers() {
  answer "Escriva el No. de Ecuaciones: " 3
  answer "Escriba el No. de Iteraciones: " 50
  answer "Escriba el No. de cifras significativas: " 6
  answer "x0(1) = " 1
  answer "x0(2) = " 1
  answer "x0(3) = " 1
}

case_syssolve_form() {
  syssolve_dialogue
  wait_for "Presione una tecla" || return
  cell 2 15 "Método de Newton-Raphson Modifiacado"
  cell 3 15 "Multivariables"
  cell 5 15 "Escriba los datos solicitados:"
  cell 6 15 "Escriva el No. de Ecuaciones: 3"
  cell 7 15 "Escriba el No. de Iteraciones: 50"
  cell 8 15 "Escriba el No. de cifras significativas: 6"
  cell 10 15 "Escriva los elementos del vector inicial:"
  cell 11 15 "x0(1) = 1"
  cell 12 15 "x0(2) = 1"
  cell 13 15 "x0(3) = 1"
  # The report follows the cursor: a line end, then two tabs (column 16).
  cell 15 16 "La solucion despues de 10 iteraciones es:"
  cell 17 16 "x(1) = 1.496576e-001"
  cell 18 16 "x(2) = 5.986359e-003"
  cell 19 16 "x(3) = 4.235539e-001"
  check_colours
  check_waits_for_key 22 16
}

# Over the capacity, after an empty line, a 150-letter word that runs past
# the line's end, and a decimal comma: each asked again in place.
syssolve_corrected() {
  retry 6 "Escriva el No. de Ecuaciones: " 10 "El programa admite a lo sumo 9 ecuaciones." 3
  retry 7 "Escriba el No. de Iteraciones: " '\n5O' 'Dato no valido: "5O" no es un numero entero.' 50
  answer "Escriba el No. de cifras significativas: " 6
  retry 11 "x0(1) = " "$letters150" "$shown150" 1
  retry 12 "x0(2) = " "1,5" 'Dato no valido: "1,5" no es un numero. El separador decimal es el punto: 1.5' 1
  answer "x0(3) = " 1
}

case_syssolve_corrected() { corrected_run syssolve; }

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
  # plain Latin-1 text, no escapes, each refusal on its own line, and no wait
  # for a key, which nobody would see: the run ends after its output.
  local typed=$'3\nx 50\n50\n6\n1,5 2\n1\n1\n1' line
  while IFS= read -r line; do type_line "$line"; sleep 0.1; done <<<"$typed"
  check_status 0
  python3 - "$work/out" "$typed" <<'PY' || fail "the output differs from the model's keyboard transcript"
import os, sys
sys.path.insert(0, os.environ["TESTS_DIR"])
import model
want, status = model.run("syssolve", (sys.argv[2] + "\n").encode(), keyboard=True)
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

case_syssolve_signal() {
  syssolve_dialogue
  signal_while_waiting "$arg"
}

# The same signals at an entry, with a word half typed: the terminal's modes
# come back from the line editor's mode too.
case_syssolve_signal_at_entry() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  wait_for "Escriba el No. de Iteraciones: "
  tm send-keys -t t -l 5
  sleep 0.3
  signal_ends_it "$arg"
}

tubelength_dialogue() {
  start "$program"
  answer "masa [lb/hr] = " 5000
  answer "Temperatura de entrada [F] = " 60
  answer "Temperatura de salida [F] = " 180
  answer "Temperatura del vapor saturado [F] = " 250
  answer "Diametro de la tuberia [pulgadas] = " 1
}

case_tubelength_form() {
  tubelength_dialogue
  wait_for "Presione una tecla" || return
  cell 2 15 "Programa que calcula la longitud de ls tuberia de un"
  cell 3 15 "Intercambiador de Calor de Tubos y Coraza."
  cell 4 15 "Escribe los datos solicitados"
  cell 6 15 "masa [lb/hr] = 5000"
  cell 7 15 "Temperatura de entrada [F] = 60"
  cell 8 15 "Temperatura de salida [F] = 180"
  cell 9 15 "Temperatura del vapor saturado [F] = 250"
  cell 10 15 "Diametro de la tuberia [pulgadas] = 1"
  cell 12 15 "La longitud de la tuberia debera ser de: 15.81936243 pies"
  check_colours
  check_waits_for_key 15 16
}

tubelength_corrected() {
  retry 6 "masa [lb/hr] = " 5000kg 'Dato no valido: "5000kg" no es un numero.' 5000
  retry 7 "Temperatura de entrada [F] = " '\nsesenta' 'Dato no valido: "sesenta" no es un numero.' 60
  answer "Temperatura de salida [F] = " 180
  retry 9 "Temperatura del vapor saturado [F] = " "$letters150" "$shown150" 250
  retry 10 "Diametro de la tuberia [pulgadas] = " 1,0 'Dato no valido: "1,0" no es un numero. El separador decimal es el punto: 1.0' 1
}

case_tubelength_corrected() { corrected_run tubelength; }

slopetab_dialogue() {
  start "$program"
  answer "Escriba el numero de datos: " 3
  answer "x[1] = " 1
  slopetab_after_x1
}

# The clean dialogue from y[1] on.
slopetab_after_x1() {
  answer "y[1] = " 1
  answer "x[2] = " 2
  answer "y[2] = " 4
  answer "x[3] = " 3
  answer "y[3] = " 9
  answer "Escribe el incremento h = " 1
}

case_slopetab_form() {
  slopetab_dialogue
  wait_for "Presione una tecla" || return
  cell 2 16 "Programa que deriva una funcion tabulada"
  cell 3 16 "con la formula de tres puntos."
  cell 4 16 "prograsiva, centrales y regresiva."
  cell 6 16 "Escriba el numero de datos: 3"
  cell 8 16 "Escriba la funcion tabulada (x, y):"
  # Three tabs indent the table entries (column 24); each entry's Enter
  # moves to the next line.
  cell 10 24 "x[1] = 1"
  cell 11 24 "y[1] = 1"
  cell 14 24 "x[3] = 3"
  cell 15 24 "y[3] = 9"
  cell 18 16 "Escribe el incremento h = 1"
  cell 20 16 "Las derivadas para cada valor de x son:"
  cell 22 32 "x"
  cell 22 48 "y"
  cell 22 64 "dy/dx"
  cell 23 24 "1.00000000      1.00000000      2.00000000"
  cell 24 24 "2.00000000      4.00000000      4.00000000"
  cell 25 24 "3.00000000      9.00000000      6.00000000"
  check_colours
  check_waits_for_key 27 16
}

# The table's prompts follow the cursor: the corrections must leave it where
# a clean run does.
slopetab_corrected() {
  retry 6 "Escriba el numero de datos: " 100 "El programa admite a lo sumo 99 puntos." 3
  retry 10 "x[1] = " uno 'Dato no valido: "uno" no es un numero.' 1
  answer "y[1] = " 1
  retry 12 "x[2] = " '\n2,0' 'Dato no valido: "2,0" no es un numero. El separador decimal es el punto: 2.0' 2
  retry 13 "y[2] = " "$letters150" "$shown150" 4
  answer "x[3] = " 3
  answer "y[3] = " 9
  retry 18 "Escribe el incremento h = " h 'Dato no valido: "h" no es un numero.' 1
}

case_slopetab_corrected() { corrected_run slopetab; }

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

case_slopetab_corrected_bottom() { corrected_run slopetab_long; }

# --pasos: the report as always, then a blank line and the table from the
# left edge, then the closing and the wait for a key below it.
case_syssolve_pasos() {
  start "$program" --pasos
  syssolve_answers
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

# In a locale whose character set is not UTF-8 (LANG=C), the texts' Latin-1
# bytes reach the terminal as they are: é is the byte 0xE9, not C3 A9.
case_syssolve_latin1() {
  # The pane's output is recorded from before the program starts.
  tm new-session -d -x 100 -y 40 -s t "sleep 600"
  tm pipe-pane -o -t t "cat >'$work/bytes'"
  start env LC_ALL=C LANG=C "$program"
  syssolve_answers
  wait_for "Presione una tecla" || return
  tm send-keys -t t x
  check_status 0
  sleep 0.2
  LC_ALL=C grep -q $'M\xe9todo de Newton-Raphson' "$work/bytes" || fail "the byte 0xE9 of 'Método' did not reach the terminal"
  LC_ALL=C grep -q $'M\xc3\xa9todo' "$work/bytes" && fail "'Método' reached the terminal as UTF-8"
  [ -s "$work/bytes" ] || fail "nothing was recorded from the pane"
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

# Each program's clean run, its first prompt, and the same run with a
# refused value followed by the good one.
run_data() {
  case $(basename "$program") in
  syssolve) first="Escriva el No. de Ecuaciones: " clean=(3 50 6 1 1 1) bad=(3 50 6 1 1,5 1 1) ;;
  tubelength) first="masa [lb/hr] = " clean=(5000 60 180 250 1) bad=(5000 60 sesenta 180 250 1) ;;
  slopetab) first="Escriba el numero de datos: " clean=(3 1 1 2 4 3 9 1) bad=(3 1 1 2 4,0 4 3 9 1) ;;
  esac
}

# the screen once the run waits, then the key that ends it with status 0.
finish_snapshot() { snapshot "$1"; tm send-keys -t t x; check_status 0; }

# A whole run pasted at once, with and without a refused value in it,
# leaves the screen of the same run typed slowly: each value at its prompt.
case_paste() {
  local first clean bad
  run_data
  start "$program"
  wait_for "$first"
  slow_lines "${clean[@]}"
  finish_snapshot "$work/slow"
  start "$program"
  wait_for "$first"
  paste "$(printf '%s\n' "${clean[@]}")"$'\n'
  finish_snapshot "$work/pasted"
  same_screen "$work/slow" "$work/pasted"
  start "$program"
  wait_for "$first"
  paste "$(printf '%s\n' "${bad[@]}")"$'\n'
  finish_snapshot "$work/pasted_bad"
  same_screen "$work/slow" "$work/pasted_bad"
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

# Every editing key at the entries of tubelength, giving the clean run's
# values: the result and the screen are the clean run's.
case_tubelength_keys() {
  tubelength_dialogue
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

# A 200-character entry wraps onto the next rows; erased, it leaves no cell
# behind, and the run's screen is the clean one.
case_slopetab_long_entry() {
  slopetab_dialogue
  finish_snapshot "$work/clean"
  start "$program"
  answer "Escriba el numero de datos: " 3
  wait_for "x[1] = "
  tm send-keys -t t -l "$(printf '7%.0s' $(seq 200))"
  sleep 0.3
  # x[1] = at column 24 of line 10: 69 cells there, 100 on line 11, 31 on 12.
  cell 12 0 "$(printf '7%.0s' $(seq 31))"
  local i
  for ((i = 0; i < 100; i++)); do tm send-keys -t t BSpace; done
  sleep 0.3
  [ -z "$(screen | sed -n 13p | tr -d ' ')" ] || fail "line 12 keeps '$(screen | sed -n 13p)'"
  tm send-keys -t t C-u
  sleep 0.3
  [ -z "$(screen | sed -n 12p | tr -d ' ')" ] || fail "line 11 keeps '$(screen | sed -n 12p)'"
  [ "$(tm display -p -t t '#{cursor_x},#{cursor_y}')" = "31,10" ] || fail "the cursor is not back at the prompt"
  type_line 1
  slopetab_after_x1
  finish_snapshot "$work/long"
  same_screen "$work/clean" "$work/long"
}

# Keys typed while syssolve computes 4*10^7 updates are not echoed into the
# report, and the wait for a key drops them.
case_syssolve_typed_while_computing() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  answer "Escriba el No. de Iteraciones: " 40000000
  answer "Escriba el No. de cifras significativas: " 30
  answer "x0(1) = " 1
  answer "x0(2) = " 1
  answer "x0(3) = " 1
  sleep 0.2
  tm send-keys -t t -l 'abc 123'; tm send-keys -t t Enter Up Left
  wait_for "Presione una tecla para continuar . . ." 60
  screen | grep -qE 'abc|123' && fail "keys typed during the computation were echoed"
  check_waits_for_key 16 16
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
# entry typed so far is written again where the shell left the cursor, and
# what is read is what the screen shows (60, not 0).
case_tubelength_stop_in_entry() {
  rm -f "$work/before" "$work/after"
  tm new-session -d -x 100 -y 40 -s t "env PS1='$ ' bash --norc --noprofile -i"
  sleep 0.5
  type_line "stty -g >$work/before; clear"
  sleep 0.3
  type_line "$program"
  answer "masa [lb/hr] = " 5000
  wait_for "Temperatura de entrada [F] = "
  tm send-keys -t t -l 6
  sleep 0.2
  tm send-keys -t t C-z
  wait_for "Stopped"
  type_line fg
  sleep 0.5
  tm send-keys -t t -l 0
  sleep 0.2
  screen | grep -qxF "60" || fail "the entry typed so far is not shown again after fg"
  tm send-keys -t t Enter
  answer "Temperatura de salida [F] = " 180
  answer "Temperatura del vapor saturado [F] = " 250
  answer "Diametro de la tuberia [pulgadas] = " 1
  wait_for "15.81936243 pies"
  wait_for "Presione una tecla para continuar . . ."
  tm send-keys -t t x
  sleep 0.3
  type_line "stty -g >$work/after"
  local i
  for ((i = 0; i < 40; i++)); do [ -s "$work/after" ] && break; sleep 0.05; done
  cmp -s "$work/before" "$work/after" || fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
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

# Each program's form rows, typed right, and the rows of its result, as they
# flow from the left edge.
syssolve_form_rows() {
  printf '%s\n' "Método de Newton-Raphson Modifiacado" "Multivariables" "Escriba los datos solicitados:" \
    "Escriva el No. de Ecuaciones: 3" "Escriba el No. de Iteraciones: 50" \
    "Escriba el No. de cifras significativas: 6" "Escriva los elementos del vector inicial:" \
    "x0(1) = 1" "x0(2) = 1" "x0(3) = 1"
}
syssolve_result_rows() {
  printf '%s\n' "                La solucion despues de 10 iteraciones es:" \
    "                x(1) = 1.496576e-001" "                x(2) = 5.986359e-003" "                x(3) = 4.235539e-001"
}
tubelength_form_rows() {
  printf '%s\n' "Programa que calcula la longitud de ls tuberia de un" "Intercambiador de Calor de Tubos y Coraza." \
    "Escribe los datos solicitados" "masa [lb/hr] = 5000" "Temperatura de entrada [F] = 60" \
    "Temperatura de salida [F] = 180" "Temperatura del vapor saturado [F] = 250" \
    "Diametro de la tuberia [pulgadas] = 1"
}
tubelength_result_rows() { echo "La longitud de la tuberia debera ser de: 15.81936243 pies"; }
slopetab_form_rows() {
  printf '%s\n' "Programa que deriva una funcion tabulada" "con la formula de tres puntos." \
    "prograsiva, centrales y regresiva." "Escriba el numero de datos: 3" "Escriba la funcion tabulada (x, y):" \
    "                        x[1] = 1" "                        y[1] = 1" "                        x[3] = 3" \
    "                        y[3] = 9" "                Escribe el incremento h = 1"
}
slopetab_result_rows() {
  printf '%s\n' "                Las derivadas para cada valor de x son:" \
    "                        1.00000000      1.00000000      2.00000000" \
    "                        3.00000000      9.00000000      6.00000000"
}

# The dialogue with its first entry refused once, then typed right. Leaves
# the refused entry's row (its prompt and the wrong word) in refused_row and
# its message in refusal.
first_refused() {
  local name=$1 prompt wrong right
  case $name in
  syssolve) prompt="Escriva el No. de Ecuaciones: " wrong=tres right=3
    refusal='Dato no valido: "tres" no es un numero entero.' ;;
  tubelength) prompt="masa [lb/hr] = " wrong=5000kg right=5000
    refusal='Dato no valido: "5000kg" no es un numero.' ;;
  slopetab) prompt="Escriba el numero de datos: " wrong=100 right=3
    refusal="El programa admite a lo sumo 99 puntos." ;;
  esac
  refused_row=$prompt$wrong
  start "$program"
  answer "$prompt" "$wrong"
  wait_for "$refusal" && type_line "$right"
  case $name in
  syssolve)
    answer "Escriba el No. de Iteraciones: " 50
    answer "Escriba el No. de cifras significativas: " 6
    answer "x0(1) = " 1
    answer "x0(2) = " 1
    answer "x0(3) = " 1 ;;
  tubelength)
    answer "Temperatura de entrada [F] = " 60
    answer "Temperatura de salida [F] = " 180
    answer "Temperatura del vapor saturado [F] = " 250
    answer "Diametro de la tuberia [pulgadas] = " 1 ;;
  slopetab)
    answer "x[1] = " 1
    slopetab_after_x1 ;;
  esac
}

# A pane narrower than 80 columns (ARG): the form's rows flow from the left
# edge, each whole on its own row (on 60 columns none wraps), in colour and
# with the line editor; a refused entry leaves the screen of a clean run.
case_narrow() {
  local name=$(basename "$program") form result
  pane_x=$arg
  mapfile -t form < <("${name}_form_rows")
  mapfile -t result < <("${name}_result_rows")
  "${name}_dialogue"
  wait_for "Presione una tecla" || return
  join=-J rows_in_order "${form[@]}" "${result[@]}"
  if [ "$pane_x" -ge 60 ]; then join= rows_in_order "${form[@]}"; fi
  check_colours
  snapshot "$work/clean"
  tm send-keys -t t x
  check_status 0
  first_refused "$name"
  snapshot "$work/corrected"
  same_screen "$work/clean" "$work/corrected"
  tm send-keys -t t x
  check_status 0
}

# TERM=dumb (ARG dumb) or TERM unset (ARG unset): no escape sequence at all.
# The screen is not cleared (the row written before the program stays), no
# colours, the rows flow from the left edge; the terminal's own line mode
# echoes the entries; a refused entry shows its message on a row of its own
# and the prompt comes again on the row below; the wait still waits.
case_plain() {
  local name=$(basename "$program") form result the_program=$program
  if [ "$arg" = unset ]; then run_env=(-u TERM); else run_env=(TERM=dumb); fi
  mapfile -t form < <("${name}_form_rows")
  mapfile -t result < <("${name}_result_rows")
  program=$(mktemp "$work/before.XXXX")
  printf '#!/bin/sh\necho "antes del programa"\nexec %q\n' "$the_program" >"$program"
  chmod +x "$program"
  first_refused "$name"
  wait_for "Presione una tecla" || return
  join=-J rows_in_order "antes del programa" "${form[0]}" "$refused_row" "                $refusal" "${form[@]:3}" "${result[@]}"
  local attrs=$(tm capture-pane -t t -p -e)
  grep -qE $'\e\\[[0-9;]*m' <<<"$attrs" && fail "colours on a terminal without escapes"
  sleep 0.5
  still_running
  tm send-keys -t t x
  check_status 0
}

# NO_COLOR set: the form at its cells, cleared, no colour; the wait as ever.
case_no_colour() {
  run_env=(NO_COLOR=1)
  tubelength_dialogue
  wait_for "Presione una tecla" || return
  cell 2 15 "Programa que calcula la longitud de ls tuberia de un"
  cell 6 15 "masa [lb/hr] = 5000"
  cell 12 15 "La longitud de la tuberia debera ser de: 15.81936243 pies"
  local attrs=$(tm capture-pane -t t -p -e)
  grep -qE $'\e\\[[0-9;]*m' <<<"$attrs" && fail "colours with NO_COLOR set: $(grep -oE $'\e\\[[0-9;]*m' <<<"$attrs" | sort -u | cat -v | tr '\n' ' ')"
  check_waits_for_key 15 16
}

# The keyboard piped, the screen the terminal: no wait, and the output ends
# at the start of a row, so what the shell writes next starts at the left
# (ARG: a clean run, or one that ends with a refusal).
case_piped_to_screen() {
  local data="3 50 6 1 1 1" status=0
  [ "$arg" = refused ] && data="3 50 seis" status=1
  start bash -c 'printf "%s\n" "$1" | "$0"; s=$?; printf "despues"; exit $s' "$program" "$data"
  wait_for despues
  check_status "$status"
  rows_in_order "despues"
}

# syssolve.exe under wine: the console API places the title and the command
# processor clears the screen and waits; a refused entry is asked again in
# place. PROGRAM is the .exe.
# start_wine: syssolve.exe under wine, until its first prompt shows (the
# case is skipped when wine cannot open a console in the terminal).
start_wine() {
  start wine "$program"
  local i
  for ((i = 0; i < 600; i++)); do
    screen | grep -qF "Escriva el No. de Ecuaciones:" && break
    if [ -e "$work/status" ] || { [ "$i" -ge 599 ] && [ -z "$(screen | tr -d ' \n')" ]; }; then
      echo "SKIP: wine could not open a console in the terminal:"
      screen | sed 's/^/    | /' | head -n 10
      exit 77
    fi
    sleep 0.05
  done
}

case_wine_syssolve_form() {
  start_wine
  # One corrected entry: the console API blanks the word and the message.
  type_line abc
  wait_for 'Dato no valido: "abc" no es un numero entero.' 30
  cell 7 16 'Dato no valido: "abc" no es un numero entero.'
  still_running
  syssolve_answers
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

# syssolve.exe under wine, a whole run pasted at once into wine's console,
# with a refused value in it: the console's own line input echoes each line
# only when the program reads it, so each value lands at its prompt.
case_wine_syssolve_paste() {
  start_wine
  paste $'3\n50\n6\n1\n1,5\n1\n1\n'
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
}

"case_$case_name"
if [ "$failures" -eq 0 ]; then
  echo "terminal case $case_name${arg:+ $arg}: passed"
else
  echo "terminal case $case_name${arg:+ $arg}: $failures failure(s)"
  exit 1
fi
