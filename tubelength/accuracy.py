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
