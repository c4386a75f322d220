#!/usr/bin/env python3
"""estimates.py PROGRAM BINARY: the estimates of --error against the truth.

Runs the program with --error on piped dialogues; what it prints is compared
with independent computations of the true error in the program's folder's
estimates.py (its docstring says what), a function check(run, expect, close).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facts  # noqa: E402

failures = []


def expect(ok, what):
    if not ok:
        failures.append(what)
        if len(failures) <= 20:
            print("FAIL " + what)


def close(a, b, rel):
    """a equals b to `rel`, the printed digits' resolution."""
    return a == b or abs(a - b) <= rel * max(abs(a), abs(b))


def main():
    program, binary = sys.argv[1], sys.argv[2]

    def run(words):
        data = ("\n".join(str(w) for w in words) + "\n").encode()
        p = subprocess.run([binary, "--error"], input=data, capture_output=True, timeout=60,
                           env=dict(os.environ, LC_ALL="C"))
        assert p.returncode == 0, (words, p.returncode, p.stderr)
        return p.stdout.decode("latin-1")

    facts.program_file(program, "estimates.py").check(run, expect, close)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
