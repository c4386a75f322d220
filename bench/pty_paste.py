#!/usr/bin/env python3
"""A dialogue pasted at once into a pseudo-terminal, against the same piped.

    pty_paste.py PROGRAM INPUT [RUNS]

Pasted: PROGRAM runs on a 100x40 pseudo-terminal, the whole INPUT is written
to it at once as a paste, and the time runs from the start to the end, the
key that ends the wait included. Piped: the same INPUT on standard input and
the output read from a pipe. Prints both medians (ms) and their ratio: the
line editor echoes each entry as it reads it, and a paste must not cost it a
redraw that grows with the line per key.
"""
import fcntl
import os
import select
import statistics
import struct
import subprocess
import sys
import termios
import time

WAIT = b"Presione una tecla para continuar . . . "


def pasted(program, data):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 100, 0, 0))
    start = time.perf_counter()
    child = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
                             env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
    os.close(slave)
    os.write(master, data)
    seen = b""
    keyed = False
    while True:
        ready, _, _ = select.select([master], [], [], 10)
        if not ready:
            raise SystemExit("the pasted run did not reach its wait")
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break  # the program has ended and closed the terminal
        if not chunk:
            break
        seen = (seen + chunk)[-200:]
        if not keyed and WAIT in seen:
            os.write(master, b"x")
            keyed = True
    child.wait()
    elapsed = time.perf_counter() - start
    os.close(master)
    if child.returncode != 0 or not keyed:
        raise SystemExit("the pasted run ended with status %d" % child.returncode)
    return elapsed


def piped(program, path):
    start = time.perf_counter()
    with open(path, "rb") as f:
        subprocess.run([program], stdin=f, stdout=subprocess.PIPE, check=True)
    return time.perf_counter() - start


def main():
    program, path = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    data = open(path, "rb").read()
    for _ in range(3):
        pasted(program, data), piped(program, path)
    paste = statistics.median(pasted(program, data) for _ in range(runs))
    pipe = statistics.median(piped(program, path) for _ in range(runs))
    print("%.3f %.3f %.2f" % (paste * 1e3, pipe * 1e3, paste / pipe))


if __name__ == "__main__":
    main()
