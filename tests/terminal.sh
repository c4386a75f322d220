#!/usr/bin/env bash
# terminal.sh CASE PROGRAM [ARG]
# Runs PROGRAM in a real terminal (a 100x40 tmux pane, LANG=C.UTF-8), types
# its dialogue, and checks what appears on which cell, the colours, that the
# wait for a key really waits, the exit status and that the terminal modes
# (stty -g) are the same before and after the run.
set -u
export LC_ALL=C.UTF-8 LANG=C.UTF-8

case_name=$1 program=$2 arg=${3:-}
work=$(mktemp -d)
sock="term$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The pane runs a wrapper that records the modes around the program and its
# status, then keeps the pane open so the screen can still be read.
start() {
  cat >"$work/run.sh" <<WRAP
trap true INT
stty -g >"$work/before"
"\$@"
echo \$? >"$work/status"
stty -g >"$work/after"
exec sleep 600
WRAP
  tm new-session -d -x 100 -y 40 -s t "bash $work/run.sh $(printf '%q ' "$@")"
}

screen() { tm capture-pane -t t -p; }

# wait_for TEXT [SECONDS]: until TEXT is on the screen (trailing blanks are
# not part of a captured row). Gives up the whole case on a time-out.
wait_for() {
  local text=$1 limit=${2:-10} i
  text=${text%"${text##*[! ]}"}
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -qF -- "$text" && return 0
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
check_waits_for_key() {
  local prompt_line=$1 prompt_column=$2 status=${3:-0} i
  wait_for "Presione una tecla para continuar . . ." || return
  cell "$prompt_line" "$prompt_column" "Presione una tecla para continuar . . ."
  sleep 0.5
  [ -e "$work/status" ] && fail "the program ended without waiting for a key"
  tm send-keys -t t x
  check_status "$status"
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

# signal_while_waiting SIGNAL: SIGINT, SIGTERM or SIGHUP sent while the
# program waits for a key, or CTRL-C typed in the pane.
signal_while_waiting() {
  wait_for "Presione una tecla para continuar . . ." || return
  sleep 0.3
  local -A number=([INT]=2 [TERM]=15 [HUP]=1 [CTRL-C]=2)
  if [ "$1" = CTRL-C ]; then
    tm send-keys -t t C-c
  else
    kill -s "$1" "$(program_pid)"
  fi
  check_status $((128 + ${number[$1]}))
}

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

# A refused word full of escape sequences is shown with '?' for each control
# byte: the colours stay, and the cursor is not sent home.
case_syssolve_refused_escape() {
  start "$program"
  answer "Escriva el No. de Ecuaciones: " 3
  answer "Escriba el No. de Iteraciones: " $'\e[41m\e[H\e[2Jx'
  wait_for "Presione una tecla" || return
  cell 9 16 'Dato no valido: "?[41m?[H?[2Jx" no es un numero entero.'
  check_colours
  check_waits_for_key 10 0 1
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

case_tubelength_signal() {
  tubelength_dialogue
  signal_while_waiting "$arg"
}

slopetab_dialogue() {
  start "$program"
  answer "Escriba el numero de datos: " 3
  answer "x[1] = " 1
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

case_slopetab_signal() {
  slopetab_dialogue
  signal_while_waiting "$arg"
}

# syssolve.exe under wine: the console API places the title and the command
# processor clears the screen and waits. PROGRAM is the .exe.
case_wine_syssolve_form() {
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
  syssolve_answers
  wait_for "x(3) = " 30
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

"case_$case_name"
if [ "$failures" -eq 0 ]; then
  echo "terminal case $case_name${arg:+ $arg}: passed"
else
  echo "terminal case $case_name${arg:+ $arg}: $failures failure(s)"
  exit 1
fi
