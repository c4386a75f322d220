"""syssolve's --error against the equations evaluated here, in plain Python,
at the vector the iteration reaches (its full value, from the model's own
update run here): each residual, their norm and the last step's d, for
starts that converge and one that does not.

tests/estimates.py calls check(run, expect, close): run(words) the program's
piped output with --error, expect(ok, what) a check, close(a, b, rel) a
comparison to the printed digits."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import facts  # noqa: E402


def equations(x1, x2, x3):
    s = math.sin(x2)
    return [(3 * x1 * s - s * math.cos(x3 * x2)) + 0.5510240705994414 * s,
            x1 ** 2 - 625 * x2 ** 2,
            (20 * x3 + math.exp(x1 * x2)) - 9.471975]


def check(run, expect, close):
    solver = facts.program_file("syssolve", "model.py")
    starts = [([3, 100, 10], [1, 1, 1]), ([3, 50, 6], [0.5, 0.5, 0.5]), ([3, 100, 10], [-1, 0.3, 3]),
              ([3, 100, 10], [0.1, -0.2, 0.5]), ([3, 3, 12], [1, 1, 1])]
    for (nec, ni, n), start in starts:
        text = run([nec, ni, n] + start)
        # The iteration here, to the vector's full value.
        Es = 0.5 * 10.0 ** (2 - n)
        x0 = [0.0] + [float(v) for v in start] + [0.0] * 6
        x, d, i = list(x0), 100.0, 0
        while d >= Es and i <= ni:
            x = solver.fs_dfs(x0)
            d = math.sqrt(sum((x[j] - x0[j]) ** 2 for j in range(1, 4)))
            x0 = list(x)
            i += 1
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
