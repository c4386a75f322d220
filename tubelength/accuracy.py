"""tubelength: the Simpson length against scipy.integrate.quad of the same
integrand, over a grid of cases, and --error's estimate beside the true
error of the rule (quad less Simpson's rule on 200 intervals, here).

bench/accuracy calls section(md, run, docs): md the report's lines, run(words,
*options) the program's piped output for a dialogue, docs the folder of the report."""
import math
import os
import re
import sys

import numpy as np
from scipy.integrate import quad

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import facts  # noqa: E402


# The integrand, as the tests' estimates.py writes it.
tube_integrand = facts.program_file("tubelength", "estimates.py").tube_integrand


def lengths(m, T1, T2, Ts, D_in):
    """quad's length, and Simpson's on 200 intervals."""
    D = D_in / 12
    f = tube_integrand(m, D, Ts)
    area, err = quad(f, T1, T2, epsabs=0, epsrel=1e-13, limit=200)
    x = np.linspace(T1, T2, 201)
    w = np.array([1] + [4 if i % 2 else 2 for i in range(1, 200)] + [1])
    simpson = (T2 - T1) / 200 / 3 * float(np.dot(w, [f(t) for t in x]))
    return m / (math.pi * D) * area, m / (math.pi * D) * simpson


def section(md, run, docs):
    md.append("## tubelength: Simpson length against scipy.integrate.quad\n")
    md.append("quad integrates the same integrand adaptively (relative tolerance 1e-13). The")
    md.append("program prints 8 decimals; the relative difference is what Simpson's rule on")
    md.append("200 intervals leaves, which grows as the outlet nears the steam temperature.")
    md.append("`--error`'s estimate, (S200 - S100) / 15 in feet, stands beside the true error of")
    md.append("the rule on 200 intervals (quad's length less Simpson's, both computed here).\n")
    md.append("| m [lb/hr] | T1 [F] | T2 [F] | Ts [F] | D [in] | tubelength [ft] | quad [ft] | relative difference "
              "| --error estimate [ft] | true error [ft] | estimate / true |")
    md.append("|---|---|---|---|---|---|---|---|---|---|---|")
    worst = 0
    ratios = []
    for m in (1000, 5000, 20000):
        for D in (0.5, 1, 2):
            for T1, T2, Ts in ((60, 180, 250), (40, 200, 212), (100, 150, 300), (60, 245, 250)):
                text = run([m, T1, T2, Ts, D], "--error")
                L = float(re.search(r"ser de: (\S+) pies", text).group(1))
                E = float(re.search(r"Error estimado \(Richardson\): (\S+) pies", text).group(1))
                ref, simpson = lengths(m, T1, T2, Ts, D)
                rel = abs(L - ref) / abs(ref)
                worst = max(worst, rel)
                truth = ref - simpson
                ratio = E / truth if truth else math.nan
                if abs(truth) > 1e-12 * abs(ref):
                    ratios.append(ratio)
                md.append("| %d | %d | %d | %d | %g | %.8f | %.8f | %.1e | %.2e | %.2e | %.2f |"
                          % (m, T1, T2, Ts, D, L, ref, rel, E, truth, ratio))
    md.append("\nLargest relative difference over the grid: %.1e. The estimate over the true" % worst)
    md.append("error, where that is above 1e-12 of the length: %.2f to %.2f (near 1e-12 the" % (min(ratios), max(ratios)))
    md.append("true error itself is at quad's tolerance).\n")
    limits(md, run)


def limits(md, run):
    """Near the method's limits: Simpson's length, the converged one the line
    after the result gives, and --error's estimate, against mpmath."""
    estimates = facts.program_file("tubelength", "estimates.py")
    md.append("### Near the method's limits\n")
    md.append("Where Simpson's rule on 200 intervals cannot follow the integrand (the steam")
    md.append("all but at the outlet's temperature, k or Cp all but 0 at an end), the program")
    md.append("writes a line with the length by its converged rule (adaptive Gauss-Kronrod in")
    md.append("ln(Ts - T)), and `--error` gives Richardson's estimate only where it holds. The")
    md.append("truth: mpmath's tanh-sinh quadrature at 40 digits (tubelength/estimates.py).\n")
    md.append("| m | T1 | T2 | Ts | D | Simpson [ft] | converged line [ft] | true [ft] | --error estimate | true error | estimate / true |")
    md.append("|---|---|---|---|---|---|---|---|---|---|---|")
    for words in estimates.LIMITS:
        text = run(list(words), "--error")
        L = float(re.search(r"ser de: (\S+) pies", text).group(1))
        line = re.search(r"la longitud es de (\S+) pies\.", text)
        E = re.search(r"Error estimado \((\S+)\): (\S+) pies", text)
        truth = estimates.true_length(*words)
        true_error = truth - L
        md.append("| %g | %g | %g | %.12g | %g | %.8f | %s | %.8f | %s %s | %.3e | %.2f |" % (
            *words, L, line.group(1) if line else "(none)", truth, E.group(2), E.group(1), true_error,
            float(E.group(2)) / true_error))
    md.append("")
