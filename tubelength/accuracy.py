"""tubelength: the Simpson length against scipy.integrate.quad of the same
integrand, over a grid of cases.

bench/accuracy calls section(md, run, docs): md the report's lines, run(words)
the program's piped output for a dialogue, docs the folder of the report."""
import math
import re

from scipy.integrate import quad


def length_quad(m, T1, T2, Ts, D_in):
    D = D_in / 12

    def f(T):
        cp = (3.46e-5 * T + 0.251) - 14400 / (T + 460) ** 2
        k = ((0.0088845765497 - 1.7362688615e-5 * T) + 1.725994513e-7 * T ** 2) - 1.7432556013e-10 * T ** 3
        mu = ((T + 460) / 460) ** 0.935 * 0.0332
        h = (0.023 * k / D) * (4 * m / (math.pi * D * mu)) ** 0.8 * (mu * cp / k) ** 0.4
        return cp / ((Ts - T) * h)

    area, err = quad(f, T1, T2, epsabs=0, epsrel=1e-13, limit=200)
    return m / (math.pi * D) * area


def section(md, run, docs):
    md.append("## tubelength: Simpson length against scipy.integrate.quad\n")
    md.append("quad integrates the same integrand adaptively (relative tolerance 1e-13). The")
    md.append("program prints 8 decimals; the relative difference is what Simpson's rule on")
    md.append("200 intervals leaves, which grows as the outlet nears the steam temperature.\n")
    md.append("| m [lb/hr] | T1 [F] | T2 [F] | Ts [F] | D [in] | tubelength [ft] | quad [ft] | relative difference |")
    md.append("|---|---|---|---|---|---|---|---|")
    worst = 0
    for m in (1000, 5000, 20000):
        for D in (0.5, 1, 2):
            for T1, T2, Ts in ((60, 180, 250), (40, 200, 212), (100, 150, 300), (60, 245, 250)):
                text = run([m, T1, T2, Ts, D])
                L = float(re.search(r"ser de: (\S+) pies", text).group(1))
                ref = length_quad(m, T1, T2, Ts, D)
                rel = abs(L - ref) / abs(ref)
                worst = max(worst, rel)
                md.append("| %d | %d | %d | %d | %g | %.8f | %.8f | %.1e |" % (m, T1, T2, Ts, D, L, ref, rel))
    md.append("\nLargest relative difference over the grid: %.1e.\n" % worst)
