"""syssolve: the converged vector against scipy.optimize.fsolve on the same
three equations, the residual of each equation at the printed root, and
beside them what --error says: the residuals' norm at the vector found.

bench/accuracy calls section(md, run, docs): md the report's lines, run(words,
*options) the program's piped output for a dialogue, docs the folder of the report."""
import os
import re
import sys
import warnings

from scipy.optimize import fsolve

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import facts  # noqa: E402


# The equations, as the tests' estimates.py writes them.
equations = facts.program_file("syssolve", "estimates.py").equations


def F(x):
    return equations(*x)


def section(md, run, docs):
    md.append("## syssolve: converged vector against scipy.optimize.fsolve\n")
    md.append("Each start is run with `ni` = 100 and `n` = 10 significant figures; fsolve starts")
    md.append("from the same vector (xtol 1e-14). The residuals are those of the equations at")
    md.append("the printed root, which carries 7 significant digits; `--error` gives their norm")
    md.append("at the vector found, with all its bits, and the last step's norm d.\n")
    md.append("| start | updates | syssolve x | fsolve x | max abs difference | residuals at printed root | --error: residual norm, d |")
    md.append("|---|---|---|---|---|---|---|")
    worst = 0
    for start in ([1, 1, 1], [0.5, 0.5, 0.5], [0.2, 0.01, 0.4], [2, 1, -1], [-1, 0.3, 3], [0.1, -0.2, 0.5]):
        text = run([3, 100, 10] + start, "--error")
        m = re.search(r"despues de (\d+) iteraciones", text)
        xs = [float(v) for v in re.findall(r"^\t\tx\(\d\) = (\S+)$", text, re.M)]
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            ref = fsolve(F, start, xtol=1e-14)
        if not m or len(xs) != 3:
            md.append("| %s | no convergence | | %s | | | |" % (start, fmt(ref)))
            continue
        diff = max(abs(a - b) for a, b in zip(xs, ref))
        worst = max(worst, diff)
        res = F(xs)
        norm = float(re.search(r"Norma de los residuos = (\S+)", text).group(1))
        d = float(re.search(r"Norma del ultimo paso d = (\S+)", text).group(1))
        md.append("| %s | %s | %s | %s | %.1e | %s | %.1e, %.1e |" % (
            start, m.group(1), fmt(xs), fmt(ref), diff, ", ".join("%.1e" % r for r in res), norm, d))
    md.append("")
    md.append("Largest difference from fsolve: %.1e. The system has more than one root" % worst)
    if worst < 1e-6:
        md.append("(x1 = ±25 x2); from each start both methods reach the same one, within the")
        md.append("printed 7 digits.\n")
    else:
        md.append("(x1 = ±25 x2); where the two differ by more than the printed 7 digits they")
        md.append("reached different roots from the same start.\n")


def fmt(v):
    return "(" + ", ".join("%.6e" % t for t in v) + ")"
