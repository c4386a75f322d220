#!/usr/bin/env python3
"""The programs' facts for the tests and the benchmarks.

The file programs (at the top of the tree) lists the programs; each one's
folder holds program.json: its clean dialogue, the same run with refusals,
the cells of its screen at the wait, its result, its closing, its plot.
Two words stand for long texts: "<150 letters>" is 150 letters a, and
"<150 letters, as shown>" the refusal that shows it cut.

    facts.py NAME   prints the facts as bash variables (for terminal.sh)
"""
import functools
import json
import os
import runpy
import shlex
import sys
import types

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORDS = {
    "<150 letters>": "a" * 150,
    "<150 letters, as shown>": 'Dato no valido: "%s..." no es un numero.' % ("a" * 40),
}


def programs():
    with open(os.path.join(ROOT, "programs")) as f:
        return [line.strip() for line in f if "a" <= line[:1] <= "z"]


@functools.cache
def program_file(name, file):
    """What the Python file NAME/FILE (say model.py) defines, run once, or
    None when the program has no such file."""
    path = os.path.join(ROOT, name, file)
    return types.SimpleNamespace(**runpy.run_path(path)) if os.path.exists(path) else None


def _expand(v):
    if isinstance(v, str):
        return WORDS.get(v, v)
    if isinstance(v, list):
        return [_expand(x) for x in v]
    if isinstance(v, dict):
        return {k: _expand(x) for k, x in v.items()}
    return v


@functools.cache
def load(name):
    """NAME's facts, read once (callers only read them)."""
    with open(os.path.join(ROOT, name, "program.json"), encoding="utf-8") as f:
        return _expand(json.load(f))


def _array(name, values):
    return "%s=(%s)" % (name, " ".join(shlex.quote(str(v)) for v in values))


def shell(name):
    f = load(name)
    c = f["corrected"]
    cells = f["cells"]
    lines = [
        _array("prompts", [p for p, _ in f["dialogue"]]),
        _array("clean", [v for _, v in f["dialogue"]]),
        _array("pasted", f["pasted"]),
        # The corrected run: each step's prompt, what is typed (a refused
        # word, or the value), the refusal (empty for a value typed right),
        # the value then typed, and the prompt's row.
        _array("c_prompt", [s[0] for s in c]),
        _array("c_typed", [s[1] for s in c]),
        _array("c_message", [s[2] if len(s) > 2 else "" for s in c]),
        _array("c_good", [s[3] if len(s) > 2 else "" for s in c]),
        _array("c_row", [s[4] if len(s) > 2 else "" for s in c]),
        _array("cell_row", [x[0] for x in cells]),
        _array("cell_column", [x[1] for x in cells]),
        _array("cell_text", [x[2] for x in cells]),
        _array("cell_flow", [x[3] if len(x) > 3 else "" for x in cells]),
        "wait_row=%d wait_column=%d" % tuple(f["wait"]),
        "result=%s" % shlex.quote(f["result"]),
    ]
    if "error" in f:
        # With --error: the words of its case, and the lines of that case's
        # piped output after the last prompt, blanks squeezed.
        cases = os.path.join(ROOT, name, "cases", f["error"])
        with open(cases + ".in", "rb") as g:
            words = g.read().decode("latin-1").split()
        with open(cases + ".out", "rb") as g:
            out = g.read().decode("latin-1")
        last = f["dialogue"][-1][0]
        after = out[out.rindex(last) + len(last):]
        rows = [" ".join(line.split()) for line in after.split("\n") if line.strip()]
        lines += [_array("error_words", words), _array("error_rows", rows)]
    return "\n".join(lines)


if __name__ == "__main__":
    print(shell(sys.argv[1]))
