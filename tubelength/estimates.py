"""tubelength's --error against the true error of the length.

Over the grid of docs/accuracy.md, the truth from Simpson's rule on 12800
and 25600 intervals here (and Richardson on those): the estimate within a
factor of 2 wherever the true error is above 1e-12 of the length, the
relative error from the same numbers, the corrected length the true one.

Where the method itself stops working (Ts - T2 from 10 to 1e-9 F, k or Cp
all but 0 at an end), the truth from mpmath, true_length below: the
estimate within a factor of 3 of the true error, the corrected length the
true one to its printed decimals, and the line after the result there
exactly where Simpson's length is off by more than 1e-6.

tests/estimates.py calls check(run, expect, close) (see there)."""
import math
import re

import mpmath as mp


def tube_integrand(m, D, Ts):
    """Cp / ((Ts - T) h) for flow m and diameter D [ft], in plain Python."""
    def f(T):
        cp = (3.46e-5 * T + 0.251) - 14400 / (T + 460) ** 2
        k = ((0.0088845765497 - 1.7362688615e-5 * T) + 1.725994513e-7 * T ** 2) - 1.7432556013e-10 * T ** 3
        mu = ((T + 460) / 460) ** 0.935 * 0.0332
        h = (0.023 * k / D) * (4 * m / (math.pi * D * mu)) ** 0.8 * (mu * cp / k) ** 0.4
        return cp / ((Ts - T) * h)
    return f


def simpson(f, a, b, n):
    h = (b - a) / n
    s = f(a) + f(b)
    for i in range(1, n):
        s += (4 if i % 2 else 2) * f(a + i * h)
    return s * h / 3


def true_length(m, T1, T2, Ts, D_in):
    """The length for the doubles nearest the entries, to 30 figures:
    mpmath's tanh-sinh quadrature at 40 digits of the integrand, on panels
    that shrink geometrically towards T2, where the near-pole at Ts is."""
    mp.mp.dps = 40
    m, T1, T2, Ts, D_in = (mp.mpf(float(v)) for v in (m, T1, T2, Ts, D_in))
    D = D_in / 12

    def f(T):
        cp = (mp.mpf(3.46e-5) * T + mp.mpf(0.251)) - 14400 / (T + 460) ** 2
        k = ((mp.mpf(0.0088845765497) - mp.mpf(1.7362688615e-5) * T) + mp.mpf(1.725994513e-7) * T ** 2) \
            - mp.mpf(1.7432556013e-10) * T ** 3
        mu = ((T + 460) / 460) ** mp.mpf(0.935) * mp.mpf(0.0332)
        h = (mp.mpf(0.023) * k / D) * (4 * m / (mp.pi * D * mu)) ** mp.mpf(0.8) * (mu * cp / k) ** mp.mpf(0.4)
        return cp / ((Ts - T) * h)
    if T1 == T2:
        return 0.0
    inner, width = [], Ts - T2
    while T2 - width > T1:
        inner.append(T2 - width)
        width *= 2
    return float(m / (mp.pi * D) * mp.quad(f, [T1] + sorted(inner) + [T2]))


# Where Simpson's rule on 200 intervals cannot follow the integrand.
LIMITS = [(5000, 60, 180, 190, 1), (5000, 60, 180, 181, 1), (5000, 60, 180, 180.1, 1),
          (5000, 60, 180, 180.001, 1), (5000, 60, 180, 180.000001, 1), (5000, 60, 180, 180.000000001, 1),
          (20000, 60, 245, 250, 2), (1000, 40, 211.99, 212, 0.5),
          (5000, 800, 941.8, 950, 1), (5000, 900, 941.8, 941.81, 1),
          (5000, -216.8, -100, 250, 1), (1000, -216.8, 941.8, 941.9, 0.5),
          # 5.7e-5 F short of k's zero, where k's rounding is some 5e-8 of it:
          # the converged length's decimals hold all the same.
          (5000, 900, 941.8032, 941.81, 1), (5000, 941.8032, 941.80322, 941.81, 1),
          (1000, -216.8168, 941.8032, 941.9, 0.5)]


def check_limits(run, expect):
    worst = [math.inf, 0]
    for words in LIMITS:
        text = run(list(words))
        m, T1, T2, Ts, D_in = words
        D = D_in / 12
        L = (m / (math.pi * D)) * simpson(tube_integrand(m, D, Ts), T1, T2, 200)
        truth = true_length(*words)
        case = "tubelength %s" % list(words)
        printed = float(re.search(r"ser de: (\S+) pies", text).group(1))
        E = float(re.search(r"Error estimado \((?:Richardson|Gauss-Kronrod)\): (\S+) pies", text).group(1))
        fixed = re.search(r"Longitud corregida: (\S+) pies", text).group(1)
        line = re.search(r"Simpson no basta aqui: la longitud es de (\S+) pies\.", text)
        expect(abs(printed - L) <= 6e-9 * max(1, abs(L)), "%s: Simpson's length %s, here %.9f" % (case, printed, L))
        decimals = len(fixed.split(".")[1]) if "." in fixed else 0
        expect(abs(float(fixed) - truth) <= 0.5 * 10 ** -decimals + 1e-11 * truth,
               "%s: corrected %s, true %.12g" % (case, fixed, truth))
        off = abs(L - truth) > 1e-6 * truth
        expect(bool(line) == off, "%s: the line after the result %s, Simpson off by %.2g"
               % (case, "written" if line else "missing", (L - truth) / truth))
        if line:
            expect(line.group(1) == fixed, "%s: the line's length %s, corrected %s" % (case, line.group(1), fixed))
        # Where the properties' own rounding can leave more than the
        # estimate, the program says so with its bound: the true error is
        # within it. Elsewhere the estimate is within 3x of the true error.
        bound = re.search(r"El redondeo de k y Cp deja hasta (\S+) pies", text)
        # Over 2e-5 F next to k's zero Simpson's error is far below what the
        # rounding of k leaves: the line is there (and the result's last
        # decimals differ between C libraries, whose pow differ by a unit).
        if words == (5000, 941.8032, 941.80322, 941.81, 1):
            expect(bool(bound), "%s: no line with the rounding's bound" % case)
        if bound:
            expect(abs(truth - L) <= float(bound.group(1)),
                   "%s: the true error %g past the rounding's bound %s" % (case, truth - L, bound.group(1)))
            continue
        ratio = E / (truth - L)
        worst = [min(worst[0], ratio), max(worst[1], ratio)]
        expect(1 / 3 <= ratio <= 3, "%s: estimate %g against the true error %g" % (case, E, truth - L))
    print("tubelength: near the method's limits, estimate / true error %.3f to %.3f" % tuple(worst))


def check(run, expect, close):
    check_limits(run, expect)
    worst = [math.inf, 0]
    for m in (1000, 5000, 20000):
        for D_in in (0.5, 1, 2):
            for T1, T2, Ts in ((60, 180, 250), (40, 200, 212), (100, 150, 300), (60, 245, 250)):
                text = run([m, T1, T2, Ts, D_in])
                D = D_in / 12
                f = tube_integrand(m, D, Ts)
                scale = m / (math.pi * D)
                length = scale * simpson(f, T1, T2, 200)
                fine, finer = simpson(f, T1, T2, 12800), simpson(f, T1, T2, 25600)
                truth = scale * (finer + (finer - fine) / 15) - length
                E = float(re.search(r"Error estimado \((?:Richardson|Gauss-Kronrod)\): (\S+) pies", text).group(1))
                rel = float(re.search(r"Error relativo estimado: (\S+)", text).group(1))
                fixed = float(re.search(r"Longitud corregida: (\S+) pies", text).group(1))
                case = "tubelength %s" % [m, T1, T2, Ts, D_in]
                expect(close(rel, E / length, 1e-6), "%s: relative %g, here %g" % (case, rel, E / length))
                expect(abs(fixed - (length + truth)) <= 6e-9, "%s: corrected %.8f, true %.9f" % (case, fixed, length + truth))
                if abs(truth) > 1e-12 * length:
                    ratio = E / truth
                    worst = [min(worst[0], ratio), max(worst[1], ratio)]
                    expect(0.5 <= ratio <= 2, "%s: estimate %g against the true error %g" % (case, E, truth))
    print("tubelength: estimate / true error over the grid, where above 1e-12: %.3f to %.3f" % tuple(worst))
