# The helpers of the terminal cases, sourced by tests/terminal.sh: the
# program started in its tmux pane, typing, reading the screen and its
# cells, the checks of the colours, the wait and the status, snapshots of a
# screen to compare, and the line editor's pastes.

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
    tm new-session -d -x "$pane_x" -y "$pane_y" -s t "$command"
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

# settled: until the screen is the same twice 0.3 s apart (at most 5 s): a
# terminal resized tells the program a moment later, and the program then
# writes its screen again.
settled() {
  local before now i
  before=$(tm capture-pane -t t -p -e)
  for ((i = 0; i < 16; i++)); do
    sleep 0.3
    now=$(tm capture-pane -t t -p -e)
    [ "$now" = "$before" ] && return
    before=$now
  done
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
  # The prompt is written before wine's console has taken the terminal out
  # of its line mode: keys typed then would be echoed by the terminal itself
  # (abc^J). Wait until the pane's terminal echoes nothing.
  local tty
  tty=$(tm display -p -t t '#{pane_tty}')
  for ((i = 0; i < 100; i++)); do
    stty -F "$tty" -a 2>/dev/null | grep -qw -- '-echo' && break
    sleep 0.05
  done
}

# interactive_shell [VAR=VALUE...]: the pane runs an interactive bash (job
# control: Ctrl-Z and fg), its prompt "$ ", with VAR=VALUE in its
# environment.
interactive_shell() {
  tm new-session -d -x 100 -y 40 -s t "env PS1='$ ' $* bash --norc --noprofile -i"
  sleep 0.5
}

# recorded_run VAR=VALUE...: the clean dialogue with VAR=VALUE in the
# program's environment, every byte the pane gets recorded in $work/bytes
# from before the program starts; the key ends it with 0.
recorded_run() {
  tm new-session -d -x 100 -y 40 -s t "sleep 600"
  tm pipe-pane -o -t t "cat >'$work/bytes'"
  start env "$@" "$program"
  answers
  wait_for "Presione una tecla" || return 1
  tm send-keys -t t x
  check_status 0
  sleep 0.2
}

# stopped_while_typing TEXT: TEXT typed at the entry, then Ctrl-Z, until the
# shell says the job stopped.
stopped_while_typing() {
  tm send-keys -t t -l "$1"
  sleep 0.2
  tm send-keys -t t C-z
  wait_for "Stopped"
}

# shell_modes_kept: at the interactive shell's prompt again, its terminal's
# modes are those it had before the program ($work/before).
shell_modes_kept() {
  sleep 0.3
  type_line "stty -g >$work/after"
  local i
  for ((i = 0; i < 40; i++)); do [ -s "$work/after" ] && break; sleep 0.05; done
  cmp -s "$work/before" "$work/after" || fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")"
}
