"""syssolve's --error against the equations evaluated here, in plain Python,
at the vector the iteration reaches (its full value, from the model's own
update run here): each residual, their norm and the last step's d, for
starts that converge and one that does not.

Then each component's estimated error against its true error, from the
roots mpmath's findroot gives at 50 digits (true_root below), for n from 1
to 17 and several starts: within a factor of 3 wherever the true error is
above the double's own resolution at the root, the figures held as the
printed digits of the true root count them, the components that hold
fewer than n named, and the line after the solution exactly where a
component is off by more than 1 %.

tests/estimates.py calls check(run, expect, close): run(words) the program's
piped output with --error, expect(ok, what) a check, close(a, b, rel) a
comparison to the printed digits."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import facts  # noqa: E402

import mpmath as mp


def equations(x1, x2, x3):
    s = math.sin(x2)
    return [(3 * x1 * s - s * math.cos(x3 * x2)) + 0.5510240705994414 * s,
            x1 ** 2 - 625 * x2 ** 2,
            (20 * x3 + math.exp(x1 * x2)) - 9.471975]


def true_root(x2_sign):
    """The root with x2 of that sign, to 50 digits, as floats."""
    mp.mp.dps = 50
    c, k = mp.mpf(0.5510240705994414), mp.mpf(9.471975)
    F = [lambda a, b, z: 3 * a * mp.sin(b) - mp.sin(b) * mp.cos(z * b) + c * mp.sin(b),
         lambda a, b, z: a ** 2 - 625 * b ** 2,
         lambda a, b, z: 20 * z + mp.exp(a * b) - k]
    return [0.0] + [float(v) for v in mp.findroot(F, (mp.mpf(0.15), mp.mpf(0.006) * x2_sign, mp.mpf(0.42)))]


def figures(value, truth):
    """The significant figures `value` holds: the largest n with
    |value - truth| <= 0.5 * 10^(e - n + 1), counted from the decimal digits
    of truth's exponent, with Python's own arithmetic (to 16)."""
    e = int(("%e" % truth).split("e")[1])
    n = 0
    while n < 16 and abs(value - truth) <= 0.5 * 10.0 ** (e - n):
        n += 1
    return n


def check_components(run, expect):
    roots = {1: true_root(1), -1: true_root(-1)}
    worst = [math.inf, 0]
    starts = [[1, 1, 1], [0.5, 0.5, 0.5], [-1, 0.3, 3], [0.1, -0.2, 0.5], [5, -2, 0.3], [-2, 3, 5]]
    for start in starts:
        for n in range(1, 18):
            text = run([3, 200, n] + start)
            case = "syssolve n = %d from %s" % (n, start)
            if "La solucion" not in text:
                expect(False, "%s: no solution" % case)
                continue
            found = [float(v) for v in re.findall(r"^\t\tx\(\d\) = (\S+)$", text, re.M)]
            rows = re.findall(r"^\t\tx\((\d)\) = (\S+)  error = (\S+)  cifras = (\d+)$", text, re.M)
            expect(len(rows) == 3, "%s: %d components with their errors" % (case, len(rows)))
            if len(rows) != 3:
                continue
            # The vector's own bits: the model's run, as the estimates want.
            x = model_solution([3, 200, n] + start)[0]
            root = roots[1 if x[2] > 0 else -1]
            off, fewer = [], []
            for j, shown, E, held in rows:
                j, E, held = int(j), float(E), int(held)
                truth = root[j] - x[j]
                expect(sci_equal(shown, x[j]), "%s: x(%d) = %s, the model's %r" % (case, j, shown, x[j]))
                # Below 4 units in the last place the true error is the
                # root's own rounding; an estimate there only needs to be as small.
                floor = 4 * 2.0 ** -52 * abs(root[j])
                if abs(truth) > floor:
                    ratio = E / truth
                    worst = [min(worst[0], ratio), max(worst[1], ratio)]
                    expect(1 / 3 <= ratio <= 3, "%s: x(%d)'s error %g, true %g" % (case, j, E, truth))
                else:
                    expect(abs(E) <= 2 * floor, "%s: x(%d)'s error %g below the resolution %g" % (case, j, E, floor))
                # At the resolution itself the last figure is the rounding's.
                want = figures(x[j], root[j])
                expect(abs(held - want) <= (1 if abs(truth) <= 2 * floor else 0),
                       "%s: x(%d) holds %d figures, said %d" % (case, j, want, held))
                if held < n:
                    fewer.append("x(%d)" % j)
                if abs(truth) > 0.01 * abs(root[j]):
                    off.append("x(%d)" % j)
            named = re.search(r"Con menos de \d+ cifras?, las pedidas: (.*)\.$", text, re.M)
            expect((named.group(1) if named else "") == ", ".join(fewer),
                   "%s: fewer than n in %s, named %s" % (case, fewer, named and named.group(1)))
            line = re.search(r"Aviso: error de mas del 1% en (.*); pida mas cifras\.", text)
            expect((line.group(1) if line else "") == ", ".join(off),
                   "%s: off by more than 1 %%: %s, the line says %s" % (case, off, line and line.group(1)))
    print("syssolve: component error estimate / true error %.3f to %.3f" % tuple(worst))


def sci_equal(shown, v):
    return abs(float(shown) - v) <= 5e-7 * abs(v)


def model_solution(words):
    """The vector the run reports, to its full value, and the last step's
    d: the model's update, run here."""
    solver = facts.program_file("syssolve", "model.py")
    ni, n = words[1], words[2]
    Es = 0.5 * 10.0 ** (2 - n)
    x0 = [0.0] + [float(v) for v in words[3:]] + [0.0] * 6
    x, d, i = list(x0), 100.0, 0
    while d >= Es and i <= ni:
        x = solver.fs_dfs(x0)
        d = math.sqrt(sum((x[j] - x0[j]) ** 2 for j in range(1, 4)))
        x0 = list(x)
        i += 1
    return x, d


def check(run, expect, close):
    check_components(run, expect)
    starts = [([3, 100, 10], [1, 1, 1]), ([3, 50, 6], [0.5, 0.5, 0.5]), ([3, 100, 10], [-1, 0.3, 3]),
              ([3, 100, 10], [0.1, -0.2, 0.5]), ([3, 3, 12], [1, 1, 1])]
    for (nec, ni, n), start in starts:
        text = run([nec, ni, n] + start)
        x, d = model_solution([nec, ni, n] + start)
        Es = 0.5 * 10.0 ** (2 - n)
        r = equations(x[1], x[2], x[3])
        norm = math.sqrt(sum(v * v for v in r))
        shown = [float(v) for v in re.findall(r"^\t\tf\(\d\) = (\S+)$", text, re.M)]
        expect(len(shown) == 3, "syssolve %s: %d residuals shown" % (start, len(shown)))
        for j, (a, b) in enumerate(zip(shown, r)):
            expect(close(a, b, 5e-7), "syssolve %s: f(%d) = %g, here %g" % (start, j + 1, a, b))
        said = re.search(r"Norma de los residuos = (\S+)", text)
        expect(said and close(float(said.group(1)), norm, 5e-7), "syssolve %s: the norm, here %g" % (start, norm))
        m = re.search(r"Norma del ultimo paso d = (\S+)", text)
        expect(m and close(float(m.group(1)), d, 5e-7), "syssolve %s: d, here %g" % (start, d))
        converged = Es >= d
        expect(("No hay convergencia" in text) != converged, "syssolve %s: the convergence said" % start)
        print("syssolve %-18s %s: residual norm %.3e (shown %s), d %.3e" % (
            start, "converged" if converged else "no convergence", norm, said and said.group(1), d))
