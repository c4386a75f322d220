#!/usr/bin/env python3
"""packaging/readme.py VERSION: the Windows zip's README.txt on standard
output: packaging/README.txt with the version and the programs of the file
programs, each with its "about" (program.json), in plain ASCII as a Windows
editor of any age shows it. Line ends are the caller's to turn into CR LF."""
import os
import sys
import textwrap
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import facts  # noqa: E402


# What stands for the signs that have no letter underneath.
SIGNS = {"\u00b2": "^2", "\u00b3": "^3", "\u2212": "-", "\u2013": "-", "\u2014": "-", "\u00b7": "*"}


def ascii(text):
    """é as e, ñ as n: the letters without their marks; x² as x^2, − as -."""
    text = "".join(SIGNS.get(c, c) for c in text)
    bare = "".join(c for c in unicodedata.normalize("NFKD", text) if not unicodedata.combining(c))
    return bare.encode("ascii", "replace").decode()


def listing(names):
    """Each program's line, "  name.exe  about", the about wrapped under itself."""
    indent = 2 + max(len(n) for n in names) + len(".exe") + 2
    rows = []
    for name in names:
        lines = textwrap.wrap(ascii(facts.load(name)["about"]), 74 - indent)
        rows.append(("  %s.exe" % name).ljust(indent) + lines[0])
        rows += [" " * indent + line for line in lines[1:]]
    return "\n".join(rows)


def main():
    names = facts.programs()
    with open(os.path.join(facts.ROOT, "packaging", "README.txt")) as f:
        text = f.read()
    for key, value in (("VERSION", sys.argv[1]), ("PROGRAMS", listing(names)), ("FIRST", names[0])):
        text = text.replace("@%s@" % key, value)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
