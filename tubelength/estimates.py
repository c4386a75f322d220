"""tubelength's --error: Richardson's estimate against the true error of the
length, from Simpson's rule on 12800 and 25600 intervals here (and Richardson
on those), within a factor of 2 wherever the true error is above 1e-12 of the
length, over the grid of docs/accuracy.md; the relative error and the
corrected length from the same numbers.

tests/estimates.py calls check(run, expect, close) (see there)."""
import math
import re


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


def check(run, expect, close):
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
                E = float(re.search(r"Error estimado \(Richardson\): (\S+) pies", text).group(1))
                rel = float(re.search(r"Error relativo estimado: (\S+)", text).group(1))
                fixed = float(re.search(r"Longitud corregida: (\S+) pies", text).group(1))
                case = "tubelength %s" % [m, T1, T2, Ts, D_in]
                expect(close(rel, E / length, 1e-6), "%s: relative %g, here %g" % (case, rel, E / length))
                expect(abs(fixed - (length + E)) <= 6e-9, "%s: corrected %.8f, here %.9f" % (case, fixed, length + E))
                if abs(truth) > 1e-12 * length:
                    ratio = E / truth
                    worst = [min(worst[0], ratio), max(worst[1], ratio)]
                    expect(0.5 <= ratio <= 2, "%s: estimate %g against the true error %g" % (case, E, truth))
    print("tubelength: estimate / true error over the grid, where above 1e-12: %.3f to %.3f" % tuple(worst))
