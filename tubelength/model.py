"""The independent model of tubelength's piped dialogue (see tests/model.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from modelkit import (REAL_WIDTH, div, figures_within, fixed8, log2_ratio_held, random_real,  # noqa: E402
                      sci6, sci_figures, table)


def cpow(a, b):
    """C's pow: IEEE results where math.pow raises."""
    try:
        return math.pow(a, b)
    except OverflowError:
        return math.inf if a > 0 or float(b).is_integer() and b % 2 == 0 else -math.inf
    except ValueError:
        if a == 0 and b < 0:
            return math.inf
        return math.nan


class Tube:
    PI = 3.141592653589793

    def __init__(self, m, D):
        self.m, self.D = m, D

    @staticmethod
    def Cp(T):
        return (3.46e-5 * T + 0.251) - div(14400, cpow(T + 460, 2))

    @staticmethod
    def k(T):
        return ((0.0088845765497 - 1.7362688615e-5 * T) + 1.725994513e-7 * cpow(T, 2)) \
            - 1.7432556013e-10 * cpow(T, 3)

    @staticmethod
    def Visco(T):
        return cpow((T + 460) / 460, 0.935) * 0.0332

    def h(self, T):
        k0, mu, c = self.k(T), self.Visco(T), self.Cp(T)
        re = div(4 * self.m, (self.PI * self.D) * mu)
        pr = div(mu * c, k0)
        return (div(0.023 * k0, self.D) * cpow(re, 0.8)) * cpow(pr, 0.4)

    def fT(self, i, T, Ts):
        c, h = self.Cp(T), self.h(T)
        f = div(c, (Ts - T) * h)
        self.nodes[i] = (T, c, h, f)
        return f

    @staticmethod
    def rule(n, DT, fa, fb, value):
        """Simpson's sum on n intervals: the ends, then value(i) at 1 .. n-1."""
        sp = si = 0.0
        for i in range(1, n):
            if i % 2 == 0:
                sp += value(i)
            else:
                si += value(i)
        return (DT / 3) * ((((sp + sp) + fa) + 4 * si) + fb)

    def length(self, T1, T2, Ts):
        """The length; self.nodes then holds (T, Cp, h, fT) of node i at i."""
        n = 200
        self.nodes = [None] * (n + 1)
        DT = (T2 - T1) / n
        fa, fb = self.fT(0, T1, Ts), self.fT(n, T2, Ts)
        self.area = self.rule(n, DT, fa, fb, lambda i: self.fT(i, i * DT + T1, Ts))
        return div(self.m, self.PI * self.D) * self.area

    def error(self, T1, T2):
        """Richardson's estimate of the length's error, in feet: the rule on
        100 intervals from the even nodes, (S200 - S100) / 15."""
        f = [node[3] for node in self.nodes]
        coarse = self.rule(100, (T2 - T1) / 100, f[0], f[200], lambda i: f[2 * i])
        return div(self.m, self.PI * self.D) * ((self.area - coarse) / 15)


# The Gauss-Kronrod rule's nodes on [-1, 1] (the positive half; the odd
# ones are the 7 Gauss nodes) and weights, from the standard tables.
XGK = [0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
       0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
       0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
       0.207784955007898467600689403773245, 0.0]
WGK = [0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
       0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
       0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
       0.204432940075298892414161999234649, 0.209482141084727828012999174891714]
WG = [0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
      0.381830050505118944950369775488975, 0.417959183673469387755102040816327]


def kronrod15(f, a, b):
    """(a, b, K15, |K15 - G7|, K15 of the rounding) on [a, b]; f gives each
    value with a bound on its rounding."""
    centre, half = 0.5 * (a + b), 0.5 * (b - a)
    fc, rc = f(centre)
    k, g, r = WGK[7] * fc, WG[3] * fc, WGK[7] * rc
    for j in range(7):
        dx = half * XGK[j]
        (fl, rl), (fr, rr) = f(centre - dx), f(centre + dx)
        s = fl + fr
        k += WGK[j] * s
        r += WGK[j] * (rl + rr)
        if j % 2 == 1:
            g += WG[j // 2] * s
    return (a, b, k * half, abs((k - g) * half), abs(r * half))


def adaptive_kronrod(f, a, b, rel, most):
    """(value, error, rounding): the panel of the largest error (the
    leftmost of equals) halved until the errors add up to rel of the value,
    `most` panels, or a panel with no double inside; the panels in their
    order along [a, b], summed in it; the rounding over the last panels."""
    if a == b:
        return 0.0, 0.0, 0.0
    panels = [kronrod15(f, a, b)]
    value, error = panels[0][2], panels[0][3]
    while not error <= rel * abs(value) and len(panels) < most:
        worst = 0
        for i in range(1, len(panels)):
            if panels[i][3] > panels[worst][3]:
                worst = i
        pa, pb = panels[worst][0], panels[worst][1]
        mid = 0.5 * (pa + pb)
        if not pa < mid < pb:
            break
        panels[worst:worst + 1] = [kronrod15(f, pa, mid), kronrod15(f, mid, pb)]
        value = error = 0.0
        for p in panels:
            value += p[2]
            error += p[3]
    rounding = 0.0
    for p in panels:
        rounding += p[4]
    return value, error, rounding


ROUNDINGS = 8 * 2.0 ** -53  # a few operations' rounding of a value


def Cp_rounding(T):
    """How far Cp(T) as computed can be from its formula's exact value: a few
    roundings of its terms' magnitudes, and of T times its slope."""
    q = (T + 460) * (T + 460)
    terms = abs(3.46e-5 * T) + 0.251 + 14400 / q
    slope = 3.46e-5 + 28800 / (q * abs(T + 460))
    return ROUNDINGS * (terms + slope * abs(T))


def k_rounding(T):
    t = abs(T)
    terms = 0.0088845765497 + 1.7362688615e-5 * t + 1.725994513e-7 * t * t + 1.7432556013e-10 * t * t * t
    slope = abs(-1.7362688615e-5 + 2 * 1.725994513e-7 * T - 3 * 1.7432556013e-10 * T * T)
    return ROUNDINGS * (terms + slope * t)


def converged(tube, T1, T2, Ts):
    """The integral by adaptive Gauss-Kronrod (relative 1e-13, 1000 panels)
    over tau = ln((Ts - T1) / (Ts - T)), where fT dT is Cp / h dtau."""
    above = Ts - T1
    span = math.log1p((T2 - T1) / (Ts - T2))

    # Each value with its rounding: the integrand goes as k^-0.6 Cp^0.6.
    def g(tau):
        T = min(max(T1 - above * math.expm1(-tau), T1), T2)
        c = tube.Cp(T)
        f = div(c, tube.h(T))
        relative = 0.6 * (k_rounding(T) / abs(Tube.k(T)) + Cp_rounding(T) / abs(c)) + 64 * 2.0 ** -53
        return f, abs(f) * relative
    return adaptive_kronrod(g, 0.0, span, 1e-13, 1000)


def decimals_held(error):
    d = 8
    while d > 0 and not error <= 0.5 * 10.0 ** -d:
        d -= 1
    return d


def richardson_holds(E, truth, resolution):
    if abs(truth) <= 3 * resolution:
        return abs(E) <= 6 * resolution
    return 0.5 <= E / truth <= 2


def fluid(T):
    """Why T is no temperature of the fluid to compute with, or None: at or
    below absolute zero, or where a correlation gives Cp or k <= 0."""
    if not T > -459.67:
        return "La temperatura debe estar sobre el cero absoluto (-459.67 F)."
    if not Tube.Cp(T) > 0:
        return "Las propiedades del fluido no valen a esa temperatura: Cp <= 0."
    if not Tube.k(T) > 0:
        return "Las propiedades del fluido no valen a esa temperatura: k <= 0."
    # Resolved: each one's rounding at most 1e-7 of it.
    if not Cp_rounding(T) <= 1e-7 * Tube.Cp(T):
        return "La correlacion no resuelve esa temperatura: Cp es alli casi 0, y su redondeo pasa de 1e-7 de su valor."
    if not k_rounding(T) <= 1e-7 * Tube.k(T):
        return "La correlacion no resuelve esa temperatura: k es alli casi 0, y su redondeo pasa de 1e-7 de su valor."
    return None


# --orden sums up to 2^21 nodes: seconds in Python, so the random runs
# leave it to the transcripts.
RANDOM_ORDEN = False


def doublings(tube, T1, T2, Ts, Lc, resolution):
    """--orden's rows (n, L, error, known): Simpson's length on n = 2, 4, ...
    intervals, to 2^16 and on to 2^20 while the order is still measured;
    its error is the converged length Lc less it, known to resolution plus n
    units of 2^-53 of L (the sum's additions)."""
    scale = div(tube.m, Tube.PI * tube.D)

    def f(T):
        return div(tube.Cp(T), (Ts - T) * tube.h(T))
    rows = []
    for k in range(1, 21):
        n = 2 ** k
        DT = (T2 - T1) / n
        L = scale * Tube.rule(n, DT, f(T1), f(T2), lambda i: f(i * DT + T1))
        rows.append((n, L, Lc - L, resolution + n * 2.0 ** -53 * abs(L)))
        if k >= 16 and observed_order(rows[-2], rows[-1])[1] < 0:
            break
    return rows


def figures_held(value, known):
    """The significant figures (7 at most) of value that hold within known."""
    return figures_within(abs(value), known, 7) if known >= 0 else 0


def observed_order(coarse, fine):
    """(p, decimals): log2 of the ratio of the two errors, with the decimals
    (2 at most) that hold for every pair of errors within what is known of
    them; decimals -1 where an error is within 4 times that."""
    return log2_ratio_held(abs(coarse[2]), coarse[3], abs(fine[2]), fine[3])


def dialogue(e, out, pasos=False, error=False, orden=False):
    out.append("Programa que calcula la longitud de ls tuberia de un")
    out.append("Intercambiador de Calor de Tubos y Coraza.")
    out.append("Escribe los datos solicitados")
    out.append("masa [lb/hr] = ")
    m = e.real(lambda v: None if v > 0 else "La masa debe ser mayor que 0.")
    out.append("Temperatura de entrada [F] = ")
    T1 = e.real(fluid)
    out.append("Temperatura de salida [F] = ")
    T2 = e.real(lambda v: "La temperatura de salida no puede ser menor que la de entrada."
                if v < T1 else fluid(v))
    out.append("Temperatura del vapor saturado [F] = ")
    Ts = e.real(lambda v: None if v > T2 else "La temperatura del vapor debe ser mayor que la de salida.")
    out.append("Diametro de la tuberia [pulgadas] = ")

    def diameter(v):
        if not v > 0:
            return "El diametro debe ser mayor que 0."
        t = Tube(m, v / 12)
        L = t.length(T1, T2, Ts)
        if all(math.isfinite(f) and f > 0 for (_, _, _, f) in t.nodes) and math.isfinite(L):
            return None
        return "Con estos datos el calculo sale fuera de rango."
    D = e.real(diameter) / 12
    tube = Tube(m, D)
    L = tube.length(T1, T2, Ts)
    out.append("La longitud de la tuberia debera ser de: %s pies\n" % fixed8(L))
    area, area_error, rounding = converged(tube, T1, T2, Ts)
    scale = div(m, Tube.PI * D)
    Lc, Lc_error = scale * area, scale * (area_error + rounding)
    Lc_shown = "%.*f" % (decimals_held(Lc_error), Lc) if math.isfinite(Lc) else fixed8(Lc)
    if math.isfinite(Lc) and not abs(tube.area - area) <= 1e-6 * abs(area):
        out.append("\t\tSimpson no basta aqui: la longitud es de %s pies.\n" % Lc_shown)
    if error:
        E = tube.error(T1, T2)
        truth = Lc - L
        richardson = richardson_holds(E, truth, Lc_error)
        shown = E if richardson else truth
        out.append("\n\t\tError estimado (%s): %s pies\n" % ("Richardson" if richardson else "Gauss-Kronrod", sci6(shown)))
        out.append("\t\tError relativo estimado: %s\n" % sci6(0.0 if shown == 0 else div(shown, L)))
        if not richardson:
            out.append("\t\tRichardson daria %s pies: no vale con estos datos.\n" % sci6(E))
        R = scale * rounding
        if R > 5e-9 and R > abs(shown):
            out.append("\t\tEl redondeo de k y Cp deja hasta %s pies: el error no se estima mejor.\n" % sci6(R))
        out.append("\t\tLongitud corregida: %s pies\n" % Lc_shown)
    if orden:
        rows = doublings(tube, T1, T2, Ts, Lc, Lc_error + scale * rounding)
        fields = []
        for k, row in enumerate(rows):
            p, d = observed_order(rows[k - 1], row) if k else (0.0, -1)
            held = figures_held(row[2], row[3])
            fields.append([row[0], row[1], sci_figures(row[2], held) if held else "redondeo",
                           "-" if k == 0 else "%.*f" % (d, p) if d >= 0 else "redondeo"])
        out.append(table([("n", 7), ("L", REAL_WIDTH), ("error", REAL_WIDTH), ("orden", 8)], fields))
    if pasos:
        rows = [[i, T, c, h, f, 1 if i in (0, 200) else 4 if i % 2 else 2]
                for i, (T, c, h, f) in enumerate(tube.nodes)]
        out.append(table([("i", 3), ("T", REAL_WIDTH), ("Cp", REAL_WIDTH), ("h", REAL_WIDTH),
                          ("fT", REAL_WIDTH), ("peso", 4)], rows))
    out.append("\n\n\t\t")


def random_words(r):
    """A dialogue's words for random_runs.py: most of them data that have a
    length (T1 <= T2 < Ts, m and D above 0), the rest any reals."""
    if r.random() < 0.6:
        T1 = r.uniform(-200, 600)
        T2 = T1 + r.choice([0, r.uniform(0, 300)])
        Ts = T2 + r.choice([r.uniform(1e-6, 1), r.uniform(1, 300)])
        return [b"%.6g" % r.uniform(1, 1e5), b"%.6g" % T1, b"%.17g" % T2, b"%.17g" % Ts,
                b"%.6g" % r.uniform(0.05, 10)]
    return [r.choice([b"5000", random_real(r)]), r.choice([b"60", random_real(r)]),
            r.choice([b"180", random_real(r)]), r.choice([b"250", random_real(r)]),
            r.choice([b"1", random_real(r)])]
