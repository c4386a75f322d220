#!/usr/bin/env python3
"""Independent model of the programs' piped dialogues.

Written from the programs' documented behaviour, not from their code, to give
the transcript tests their expected files. Each program's model is its
folder's model.py (a function dialogue(entries, out, pasos, error)); what they
share is tests/modelkit.py. For each case file NAME.in it writes NAME.out
(the whole standard output when the input comes from a pipe) and prints the
exit status, which the program's cases/list must repeat.

    python3 tests/model.py syssolve syssolve/cases/*.in

run(program, data, keyboard=True) gives the output when the input is typed
at a keyboard, a line at a time as the program asks, and the output goes to
a file: a refused word is reported and its entry read again, the rest of its
line dropped and counted; with the output in a file there is no wait for a
key. run(program, data, pasos=True) is the run with --pasos: the
method's table of steps after the report; error=True the run with --error:
the estimate of the result's error after the report; orden=True the run
with --orden: the method's convergence measured. A case whose name starts
with "pasos_" is run with --pasos, "error_" with --error, "orden_" with
--orden, "mapa_" with syssolve's --mapa, and "pasos_error_", "error_orden_",
... with those.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facts  # noqa: E402
from modelkit import Entries, Stop  # noqa: E402


def program_model(program):
    """What PROGRAM/model.py defines."""
    return facts.program_file(program, "model.py")


def run(program, data, keyboard=False, pasos=False, error=False, orden=False, mapa=False):
    out = []
    status = 0
    # (a model is never asked for an option it does not have)
    more = dict(([("orden", True)] if orden else []) + ([("mapa", True)] if mapa else []))
    try:
        program_model(program).dialogue(Entries(data, out, keyboard), out, pasos, error, **more)
    except Stop:
        status = 1
    return "".join(out).encode("latin-1"), status


def case_options(name):
    """(pasos, error, orden, mapa) for the case file NAME: its name starts
    with the options' words in that order, each followed by "_"."""
    flags = []
    for word in ("pasos_", "error_", "orden_", "mapa_"):
        flags.append(name.startswith(word))
        if flags[-1]:
            name = name[len(word):]
    return tuple(flags)


def main():
    program, cases = sys.argv[1], sys.argv[2:]
    for path in cases:
        with open(path, "rb") as f:
            pasos, error, orden, mapa = case_options(os.path.basename(path))
            text, status = run(program, f.read(), pasos=pasos, error=error, orden=orden, mapa=mapa)
        with open(path[:-3] + ".out", "wb") as f:
            f.write(text)
        print("%s %d" % (path, status))


if __name__ == "__main__":
    main()
