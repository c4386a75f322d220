#!/usr/bin/env python3
"""Random whole-program runs with piped input.

    random_runs.py PROGRAM BINARY [--runs N] [--seed S] [--jobs J]

Builds N seeded inputs for PROGRAM (one of the file programs; its model.py
gives random_words): valid dialogues with ordinary and extreme numbers, mixed with malformed words, huge
counts, early ends of input, NUL bytes, CR LF line ends and a 10 MB word. Each
run must finish in bounded time with status 0 or 1, write nothing on standard
error (so no sanitizer report), end its output with the program's closing or
exactly one refusal, and match, byte for byte, the independent model in
tests/model.py. Every third run is made with --pasos, every other one with
--error, so that runs have neither, either or both (the model's too), and
every seventh with --orden, where the model's --orden is quick (a model
that sets RANDOM_ORDEN = False, whose --orden takes seconds in Python, has
it in its transcripts alone).
"""
import argparse
import concurrent.futures
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facts  # noqa: E402
import model  # noqa: E402

# The model's bytes are the programs' Latin-1 with a decimal point: the C
# locale's.
C_LOCALE = dict(os.environ, LC_ALL="C")

# The refusals every program shares; each program's own are in its facts.
REFUSALS = [b"no es un numero", b"esta fuera de rango", b"caracteres.", b"Faltan datos:",
            b"guardela como UTF-8 o Latin-1."]
BAD_WORDS = [b"abc", b"3,5", b"0x10", b"inf", b"-inf", b"nan", b"1e999", b"-1e400", b"--1",
             b"+", b".", b"1e", b"1.2.3", b"\x00", b"7\x00", b"\x1b[2J\x1b[H", b"\xe9",
             b"99999999999999999999", b"2147483648", b"-2147483649", b"1e+", b"e5"]


def mutate(words, r, index):
    kind = r.random()
    if index % 997 == 5:  # a few runs with a 10 MB word
        words.insert(r.randint(0, len(words)), b"7" * 10_000_000)
    elif kind < 0.25 and words:
        words[r.randrange(len(words))] = r.choice(BAD_WORDS)
    elif kind < 0.35 and words:
        words = words[:r.randrange(len(words))]
    elif kind < 0.40 and words:
        words[r.randrange(len(words))] = bytes(r.randrange(256) for _ in range(r.randint(1, 30)))
    sep = r.choice([b"\n", b" ", b"\r\n", b"\t", b"\n\n"])
    data = sep.join(words) + r.choice([sep, b""])
    if r.random() < 0.05:
        at = r.randint(0, len(data))
        data = data[:at] + b"\x00" + data[at:]
    if r.random() < 0.03:  # as editors save it
        data = r.choice([b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff", b"\xef\xbb"]) + data
    elif r.random() < 0.02:  # UTF-16 without its mark
        data = data.decode("latin-1").encode("utf-16-le")
    return data


def check(program, binary, data, options):
    """Returns a failure description, or None."""
    pasos, error, orden = options
    flags = [o for o, on in zip(("--pasos", "--error", "--orden"), options) if on]
    try:
        p = subprocess.run([binary] + flags, input=data,
                           capture_output=True, timeout=60, env=C_LOCALE)
    except subprocess.TimeoutExpired:
        return "did not finish within 60 s"
    out = p.stdout
    if p.returncode not in (0, 1):
        return "exit status %d; stderr: %r" % (p.returncode, p.stderr[-2000:])
    if p.stderr:
        return "standard error: %r" % p.stderr[-2000:]
    if p.returncode == 0 and not out.endswith(facts.load(program)["closing"].encode("latin-1")):
        return "status 0 without the closing"
    if p.returncode == 1:
        refusals = REFUSALS + [m.encode("latin-1") for m in facts.load(program)["refusals"]]
        last = out[out.rfind(b"\n\t\t", 0, len(out) - 1) + 3:]
        if sum(out.count(m) for m in refusals) != 1 or not any(m in last for m in refusals) \
                or not out.endswith(b"\n"):
            return "status 1 without exactly one refusal at the end"
    expected, status = model.run(program, data, pasos=pasos, error=error, orden=orden)
    if status != p.returncode:
        return "status %d, the model says %d" % (p.returncode, status)
    if expected != out:
        return "output differs from the model: %r ... vs %r" % (out[-200:], expected[-200:])
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", choices=facts.programs())
    ap.add_argument("binary")
    ap.add_argument("--runs", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()

    r = random.Random("%s-%d" % (a.program, a.seed))
    words = model.program_model(a.program).random_words
    inputs = [mutate(words(r), r, i) for i in range(a.runs)]
    failures = 0
    by_status = {0: 0, 1: 0}
    orden = getattr(model.program_model(a.program), "RANDOM_ORDEN", True)
    options = [(i % 3 == 0, i % 2 == 0, orden and i % 7 == 0) for i in range(a.runs)]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for i, (data, result) in enumerate(
                zip(inputs, pool.map(lambda d, o: check(a.program, a.binary, d, o), inputs, options))):
            if result is None:
                by_status[model.run(a.program, data)[1]] += 1
                continue
            failures += 1
            if failures <= 5:
                shown = " ".join(o for o, on in zip(("--pasos", "--error", "--orden"), options[i]) if on)
            print("run %d%s: %s\n  input: %r" % (i, " (%s)" % shown if shown else "", result, data[:300]))
    print("%s: %d random runs, %d with status 0, %d with status 1" %
          (a.program, a.runs, by_status[0], by_status[1]))
    print("%d passed, %d failed" % (a.runs - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
