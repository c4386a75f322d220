"""slopetab's --error: each derivative's estimated truncation error against
the true error of its formula (the exact derivative less the formula's value,
both here), within a factor of 3, for 11-point tables of sin and exp from
x = 0.5 with steps from 0.4 down to where rounding takes over; for a cubic
the estimate is the error up to rounding. Rows whose points hold a zero of
the third derivative are left out: there the error term the estimate rests
on vanishes and the next one rules, for any estimate of that term.

tests/estimates.py calls check(run, expect, close) (see there)."""
import math
import re


def formulas(y, n, h):
    """The three-point formulas, here; y[1..n]."""
    dy = [0.0] * (n + 1)
    for i in range(1, n - 1):
        dy[i] = (-3 * y[i] + 4 * y[i + 1] - y[i + 2]) / (2 * h)
    dy[n - 1] = (y[n] - y[n - 2]) / (2 * h)
    dy[n] = (3 * y[n] - 4 * y[n - 1] + y[n - 2]) / (2 * h)
    return dy


def uneven_formulas(x, y, n):
    """At each point the derivative of the quadratic through three of the
    points (the point and its neighbours; the first three, the last three
    at the ends), by Lagrange's basis, here."""
    def at(k, j):  # the quadratic through j, j+1, j+2, differentiated at x[k]
        t, (a, b, c) = x[k], x[j:j + 3]
        return (y[j] * ((t - b) + (t - c)) / ((a - b) * (a - c)) + y[j + 1] * ((t - a) + (t - c)) / ((b - a) * (b - c))
                + y[j + 2] * ((t - a) + (t - b)) / ((c - a) * (c - b)))
    return [0.0, at(1, 1)] + [at(i, i - 1) for i in range(2, n)] + [at(n, n - 2)]


def check_uneven(run, expect):
    """--error on tables whose steps alternate s and 1.5 s: the estimates of
    the formulas for unequal steps against their true errors, as above."""
    eps = 2.0 ** -52
    for name, (f, df, d3f) in {"sin": (math.sin, math.cos, lambda x: -math.cos(x)),
                               "exp": (math.exp, math.exp, math.exp)}.items():
        s, rows, worst = 0.2, 0, [math.inf, 0]
        while True:
            n = 11
            x = [0.0, 0.5]
            for i in range(2, n + 1):
                x.append(x[-1] + (1.5 * s if i % 2 else s))
            y = [0.0] + [f(v) for v in x[1:]]
            words = [n]
            for i in range(1, n + 1):
                words += ["%.17g" % x[i], "%.17g" % y[i]]
            words.append("1")
            text = run(words)
            expect("pasos distintos" in text, "slopetab %s s=%g: not taken as uneven" % (name, s))
            shown = re.findall(r"^\t\t\S+\t\S+\t\S+\t(\S+)$", text, re.M)
            expect(len(shown) == n, "slopetab %s s=%g: %d estimates" % (name, s, len(shown)))
            dy = uneven_formulas(x, y, n)
            rounding = 8 * eps * max(abs(v) for v in y[1:]) / s
            if max(abs(df(x[i]) - dy[i]) for i in range(1, n + 1)) < 1000 * rounding:
                break
            for i in range(1, n + 1):
                truth = df(x[i]) - dy[i]
                lo, hi = (1, 4) if i == 1 else (n - 3, n) if i >= n - 1 else (i - 1, i + 2)
                if min(d3f(x[k]) for k in range(lo, hi + 1)) <= 0 <= max(d3f(x[k]) for k in range(lo, hi + 1)):
                    continue
                ratio = float(shown[i - 1]) / truth
                rows += 1
                worst = [min(worst[0], ratio), max(worst[1], ratio)]
                expect(1 / 3 <= ratio <= 3, "slopetab %s uneven s=%g point %d: estimate %s against the true error %g"
                       % (name, s, i, shown[i - 1], truth))
            s /= 2
        print("slopetab %-5s uneven, s from 0.2 to %g: %d rows, estimate / true error %.3f to %.3f"
              % (name, s, rows, *worst))


def check(run, expect, close):
    check_uneven(run, expect)
    cubic = (lambda x: x ** 3 - 2 * x ** 2 + 0.5 * x, lambda x: 3 * x ** 2 - 4 * x + 0.5, lambda x: 6.0)
    tables = {"sin": (math.sin, math.cos, lambda x: -math.cos(x)), "exp": (math.exp, math.exp, math.exp),
              "cubic": cubic}
    eps = 2.0 ** -52
    for name, (f, df, d3f) in tables.items():
        h, rows, worst = 0.4, 0, [math.inf, 0]
        while True:
            n = 11
            x = [0.0] + [0.5 + h * k for k in range(n)]
            y = [0.0] + [f(v) for v in x[1:]]
            words = [n]
            for i in range(1, n + 1):
                words += ["%.17g" % x[i], "%.17g" % y[i]]
            words.append("%.17g" % h)
            text = run(words)
            shown = re.findall(r"^\t\t\S+\t\S+\t\S+\t(\S+)$", text, re.M)
            expect(len(shown) == n, "slopetab %s h=%g: %d estimates" % (name, h, len(shown)))
            dy = formulas(y, n, h)
            # The rounding of a formula's value: a few units of y over 2h.
            rounding = 8 * eps * max(abs(v) for v in y[1:]) / h
            if name != "cubic" and max(abs(df(x[i]) - dy[i]) for i in range(1, n + 1)) < 1000 * rounding:
                break  # rounding takes over
            for i in range(1, n + 1):
                truth = df(x[i]) - dy[i]
                e = float(shown[i - 1])
                case = "slopetab %s h=%g point %d" % (name, h, i)
                if name == "cubic":
                    expect(abs(e - truth) <= 5e-7 * abs(truth) + 100 * rounding,
                          "%s: estimate %r, the error %r" % (case, e, truth))
                    continue
                # The points the estimate and the formula rest on: a zero of
                # the third derivative among them leaves the row out.
                lo, hi = (max(i - 1, 1), max(i - 1, 1) + 3) if i <= n - 2 else (n - 3, n)
                lo, hi = min(lo, i), max(hi, i + 2 if i <= n - 2 else i)
                values = [d3f(x[1] + (k - 1) * h) for k in range(lo, hi + 1)]
                if min(values) <= 0 <= max(values):
                    continue
                ratio = e / truth
                rows += 1
                worst = [min(worst[0], ratio), max(worst[1], ratio)]
                expect(1 / 3 <= ratio <= 3, "%s: estimate %g against the true error %g" % (case, e, truth))
            if name == "cubic" and h < 1e-3:
                break
            h /= 2
        print("slopetab %-5s h from 0.4 to %g: %d rows, estimate / true error %.3f to %.3f"
              % (name, h, rows, *worst) if name != "cubic" else "slopetab cubic: every estimate the error")
