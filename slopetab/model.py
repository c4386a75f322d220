"""The independent model of slopetab's piped dialogue (see tests/model.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from modelkit import (REAL_WIDTH, div, decimal_exponent, fixed8, log2_ratio_held, random_count,  # noqa: E402
                      random_real, sci6, shortest, table)


# Each derivative's error term, y''' from a third difference: over points
# i-1 .. i+2 at a forward point (1 .. 4 at the first), n-3 .. n at the last
# two; None below four points.
def truncation_errors(y, n, h):
    if n < 4:
        return None

    def d3(j):
        return ((y[j + 3] - 3 * y[j + 2]) + 3 * y[j + 1]) - y[j]

    e = [0.0] * (n + 1)
    for i in range(1, n - 1):
        e[i] = div(d3(max(i - 1, 1)), 3 * h)
    e[n - 1] = -div(d3(n - 3), 6 * h)
    e[n] = div(d3(n - 3), 3 * h)
    return e


NOTE = ("\n\t\terror: de truncamiento, estimado: h^2 y'''/3 (progresiva y\n"
        "\t\tregresiva) o -h^2 y'''/6 (central), con y''' de las\n"
        "\t\tterceras diferencias; con cuatro puntos o mas.\n")


OUT_OF_RANGE = "Con estos datos el calculo sale fuera de rango."
EPS = 2.0 ** -52
RESOLVED_PART = 2.0 ** -20  # each step held by the x's doubles to one part in 2^20


def ten_to(k):
    """10^k by exact steps where it is a double, as the program takes it."""
    k = max(-400, min(400, k))
    r = 1.0
    for _ in range(min(abs(k), 22)):
        r *= 10
    for _ in range(22, k):
        r *= 10
    if k >= 0:
        return r
    q = 1 / r
    for _ in range(22, -k):
        q /= 10
    return q


def ulp(v):
    v = abs(v)
    return v - math.nextafter(v, 0) if v == sys.float_info.max else math.nextafter(v, math.inf) - v


def shortest_within(least, most):
    middle = least + (most - least) / 2
    for p in range(1, 18):
        v = float("%.*e" % (p - 1, middle))
        if least <= v <= most:
            return v
    return middle


def step_figures(least, most):
    middle = abs(least + (most - least) / 2)
    half = (most - least) / 2
    if not middle > 0:
        return 1
    lead = 0
    while lead > -400 and ten_to(lead) > middle:
        lead -= 1
    while lead < 400 and ten_to(lead + 1) <= middle:
        lead += 1
    f = 0
    while f < 17 and half <= 0.5 * ten_to(lead - f):
        f += 1
    return max(f, 1)


def abscissa(x, i):
    """Why x[i] can have no derivatives with the x before it, or None."""
    step = x[i] - x[i - 1]
    if not math.isfinite(step):
        return OUT_OF_RANGE
    if step == 0:
        return "El paso no puede ser 0: x[%d] es igual a x[%d]." % (i, i - 1)
    if i > 2 and (step > 0) != (x[2] - x[1] > 0):
        return "Los x deben ir en un solo sentido: x[%d] = %s no es %s que x[%d] = %s." % (
            i, shortest(x[i]), "mayor" if x[2] > x[1] else "menor", i - 1, shortest(x[i - 1]))
    largest = max(abs(v) for v in x[1:i + 1])
    smallest = min(abs(x[j] - x[j - 1]) for j in range(2, i + 1))
    if ulp(largest) > RESOLVED_PART * smallest:
        return "Los x tienen mas cifras de las que un double guarda para su paso: " + (
            "reste a todos un origen, como x - %.0f." % math.trunc(x[1]) if abs(x[1]) >= 1 else "cambie de unidad.")
    return None


def table_steps(x, f, n):
    """The steps at which each x is the rounding, to the figures the table is
    typed with, of an origin plus (i - 1) steps: (least, most)."""
    decimals = max(-last for last, _ in f[1:n + 1])
    most_figures = max(sig for _, sig in f[1:n + 1])
    largest = max(abs(v) for v in x[1:n + 1])
    doubles = 4 * EPS * largest

    def within(off):
        least, most = -math.inf, math.inf
        for i in range(1, n + 1):
            for j in range(i + 1, n + 1):
                d = x[j] - x[i]
                least = max(least, (d - (off[i] + off[j])) / (j - i))
                most = min(most, (d + (off[i] + off[j])) / (j - i))
        return least, most
    # Exact first, then each x rounded to the table's figures.
    exact = within([doubles] * (n + 1))
    if exact[0] <= exact[1] or decimals <= 0:
        return exact
    off = [0.0] * (n + 1)
    for i in range(1, n + 1):
        last, sig = f[i]
        off[i] = 0.5 * ten_to(max(-decimals, last + sig - most_figures)) + doubles
    return within(off)


def formulas(y, n, h):
    q = div(1.0, h + h)
    dy = [0.0] * (n + 1)
    for i in range(1, n - 1):
        dy[i] = q * ((4 * y[i + 1] + (-3) * y[i]) - y[i + 2])
    dy[n - 1] = q * (y[n] - y[n - 2])
    dy[n] = div(-1.0, h + h) * ((4 * y[n - 1] + (-3) * y[n]) - y[n - 2])
    return dy


def uneven_formulas(x, y, n):
    """Each point's derivative of the quadratic through three points: the
    inner ones about it, the first three at 1, the last three at n."""
    dy = [0.0] * (n + 1)
    for i in range(2, n):
        h1, h2 = x[i] - x[i - 1], x[i + 1] - x[i]
        dy[i] = (div(-h2, h1 * (h1 + h2)) * y[i - 1] + div(h2 - h1, h1 * h2) * y[i]) \
            + div(h1, h2 * (h1 + h2)) * y[i + 1]
    h1, h2 = x[2] - x[1], x[3] - x[2]
    dy[1] = (div(-(2 * h1 + h2), h1 * (h1 + h2)) * y[1] + div(h1 + h2, h1 * h2) * y[2]) \
        + div(-h1, h2 * (h1 + h2)) * y[3]
    h1, h2 = x[n - 1] - x[n - 2], x[n] - x[n - 1]
    dy[n] = (div(h2, h1 * (h1 + h2)) * y[n - 2] + div(-(h1 + h2), h1 * h2) * y[n - 1]) \
        + div(2 * h2 + h1, h2 * (h1 + h2)) * y[n]
    return dy


def uneven_errors(x, y, n):
    if n < 4:
        return None

    def d3(j):
        d1 = [div(y[j + k + 1] - y[j + k], x[j + k + 1] - x[j + k]) for k in range(3)]
        d2 = [div(d1[k + 1] - d1[k], x[j + k + 2] - x[j + k]) for k in range(2)]
        return div(d2[1] - d2[0], x[j + 3] - x[j])
    e = [0.0] * (n + 1)
    for i in range(2, n):
        e[i] = -((x[i] - x[i - 1]) * (x[i + 1] - x[i])) * d3(i - 1 if i <= n - 2 else n - 3)
    h1 = x[2] - x[1]
    e[1] = (h1 * (h1 + (x[3] - x[2]))) * d3(1)
    h2 = x[n] - x[n - 1]
    e[n] = (h2 * ((x[n - 1] - x[n - 2]) + h2)) * d3(n - 3)
    return e


UNEVEN_NOTE = ("\n\t\terror: de truncamiento, estimado: -h1 h2 y'''/6 (central),\n"
               "\t\th1 (h1+h2) y'''/6 (progresiva) y h2 (h1+h2) y'''/6\n"
               "\t\t(regresiva), h1 y h2 los pasos antes y despues del punto,\n"
               "\t\tcon y''' de las terceras diferencias divididas; con cuatro\n"
               "\t\tpuntos o mas.\n")


def central_orders(y, i, h, rounding, off_grid):
    """--orden's row at point i: the central derivatives at steps h, 2h, 4h,
    the order's text (its decimals those that hold within the y's rounding,
    the slope times the x's distance from their grid, and the double's, or
    "redondeo") and Richardson's extrapolation."""
    d1, d2, d4 = [(y[i + k] - y[i - k]) / (2 * k * h) for k in (1, 2, 4)]
    extrapolated = d1 + (d1 - d2) / 3
    slope = max(abs(d1), abs(d2), abs(d4))
    each = max(rounding[i + k] for k in range(-4, 5)) + slope * off_grid \
        + 4 * EPS / 2 * max(abs(y[i + k]) for k in range(-4, 5))
    known = {k: 2 * each / abs(2 * k * h) for k in (1, 2, 4)}
    a, ka = abs(d2 - d1), known[1] + known[2]
    b, kb = abs(d4 - d2), known[2] + known[4]
    p, dec = log2_ratio_held(b, kb, a, ka)
    return [d1, d2, d4, "%.*f" % (dec, p) if dec >= 0 else "redondeo", extrapolated]


def typed_rounding(y, figures, n):
    """How far each y[1..n], typed with figures[k] = (last, significant), may
    be from the value meant: half a unit of its last figure, to the table's
    most decimals or most significant figures, whichever is coarser at that
    y; 0 for a table typed in whole numbers."""
    finest = min(f[0] for f in figures[1:n + 1])
    most = max(f[1] for f in figures[1:n + 1])
    if all(f[0] == 0 for f in figures[1:n + 1]):
        return [0.0] * (n + 1)
    out = [0.0]
    for k in range(1, n + 1):
        last = finest
        if y[k] != 0 and math.isfinite(y[k]):
            last = max(finest, decimal_exponent(abs(y[k])) - most + 1)
        out.append(0.5 * ten_to(last))
    return out


def orden_table(x, y, n, even, h, yfigures):
    """--orden's table, or the line that says why there is none."""
    if not even:
        return "\n\t\tEl orden se mide en una tabla de paso constante: esta no lo es.\n"
    if n < 9:
        return "\n\t\tPara medir el orden hacen falta 4 puntos a cada lado: con %d no hay ninguno.\n" % n
    rounding = typed_rounding(y, yfigures, n)
    # how far the x stand from the grid x[1] + (k - 1) h
    grid = max(abs(x[k] - (x[1] + (k - 1) * h)) for k in range(2, n + 1))
    rows = [[i, x[i]] + central_orders(y, i, h, rounding, grid) for i in range(5, n - 3)]
    columns = [("i", len(str(n))), ("x", REAL_WIDTH), ("dy/dx(h)", REAL_WIDTH), ("dy/dx(2h)", REAL_WIDTH),
               ("dy/dx(4h)", REAL_WIDTH), ("orden", 8), ("extrapolada", REAL_WIDTH)]
    return table(columns, rows) + \
        "\n\t\tLos puntos 1 a 4 y %d a %d no tienen 4 puntos a cada lado: faltan puntos.\n" % (n - 3, n)


def dialogue(e, out, pasos=False, error=False, orden=False):
    out.append("Programa que deriva una funcion tabulada")
    out.append("con la formula de tres puntos.")
    out.append("prograsiva, centrales y regresiva.")
    out.append("Escriba el numero de datos: ")
    n = e.count(99, "El programa admite a lo sumo 99 puntos.")
    if n <= 2:
        out.append("\n\t\tNo es posible utilizar las formulas de cinco puntos,\n")
        out.append("\t\tpara todos los datos. Utilice una formula de menos puntos.\n")
        out.append("\n\t\t")
        return
    out.append("Escriba la funcion tabulada (x, y):\n\n")
    x, y, f = [0.0] * (n + 1), [0.0] * (n + 1), [(0, 0)] * (n + 1)
    yfigures = [(0, 0)] * (n + 1)
    for i in range(1, n + 1):
        out.append("\t\t\tx[%d] = " % i)

        def spaced(v):
            x[i] = v[0]
            return None if i == 1 else abscissa(x, i)
        v = e.typed_real(spaced)
        x[i], f[i] = v[0], v[1:]
        out.append("\t\t\ty[%d] = " % i)
        yv = e.typed_real()
        y[i] = yv[0]
        yfigures[i] = yv[1:]
    least, most = table_steps(x, f, n)
    even = least <= most
    out.append("\n\n\t\tEscribe el incremento h = ")
    got = {}

    def step(v):
        h, last, _ = v
        if not even:
            got["dy"] = uneven_formulas(x, y, n)
        else:
            if h == 0:
                return "El incremento h no puede ser 0."
            off = (0.5 * ten_to(last) if last < 0 else 0) + 4 * EPS * abs(h)
            known = (max(least, h - off), min(most, h + off))
            if not known[0] <= known[1]:
                s = shortest_within(least, most)
                return "El incremento h debe ser el paso de la tabla: h = %s%s" % (
                    shortest(s), " (los x decrecen)." if s < 0 else ".")
            got["known"] = known
            got["used"] = h if least <= h <= most else shortest_within(*known)
            got["dy"] = formulas(y, n, got["used"])
        if not all(math.isfinite(d) for d in got["dy"][1:]):
            return OUT_OF_RANGE
        return None
    h = e.typed_real(step)[0]
    dy = got["dy"]
    out.append("\n\t\tLas derivadas para cada valor de x son:\n\n")
    # With --error, a tab to the left: four columns in 80.
    indent = "\t\t" if error else "\t\t\t"
    out.append(indent + "\tx\t\ty\t\tdy/dx" + ("\t\terror\n" if error else "\n"))
    errors = None
    if error:
        errors = truncation_errors(y, n, got["used"]) if even else uneven_errors(x, y, n)
    for i in range(1, n + 1):
        out.append(indent + "%s\t%s\t%s" % (fixed8(x[i]), fixed8(y[i]), fixed8(dy[i])))
        if error:
            out.append("\t" + ("faltan puntos" if not errors else sci6(errors[i])
                                if math.isfinite(errors[i]) else "fuera de rango"))
        out.append("\n")
    if not even:
        out.append("\n\t\tLos x no van a paso constante: las derivadas son de las\n"
                   "\t\tformulas de tres puntos para pasos distintos; h no se usa.\n")
    elif got["used"] != h:
        out.append("\n\t\tLas derivadas usan el paso de los x, %s:\n\t\th = %s es ese paso con menos cifras.\n"
                   % (shortest(got["used"]), shortest(h)))
    if even:
        held = step_figures(*got["known"])
        if held < 9:
            out.append("\n\t\tLos x y h dan el paso a %d cifras (de %s a %s):\n\t\tlas derivadas no tienen mas.\n"
                       % (held, "%.*g" % (held + 1, got["known"][0]), "%.*g" % (held + 1, got["known"][1])))
    if error:
        out.append(NOTE if even else UNEVEN_NOTE)
    if orden:
        out.append(orden_table(x, y, n, even, got.get("used", 0.0), yfigures))
    if pasos:
        def formula(i):
            if i == n:
                return "regresiva"
            if even:
                return "progresiva" if i <= n - 2 else "central"
            return "progresiva" if i == 1 else "central"
        rows = [[i, x[i], y[i], formula(i), dy[i]] for i in range(1, n + 1)]
        out.append(table([("i", len(str(n))), ("x", REAL_WIDTH), ("y", REAL_WIDTH), ("formula", 10),
                          ("dy/dx", REAL_WIDTH)], rows))
    out.append("\n\t\t")


def random_words(r):
    """A dialogue's words for random_runs.py."""
    n = random_count(r, r.randint(3, 12), 99)
    words = [b"%d" % n]
    # Mostly tables at a step typed as decimals, and h that step; now and
    # then any reals, or an h that is another step.
    if r.random() < 0.7:
        digits = r.randint(0, 4)
        step = r.choice([1, -1]) * r.randint(1, 50) * 10 ** -digits
        start = r.randint(-1000, 1000) * 10 ** -digits
        for i in range(max(0, min(n, 99))):
            words += [b"%.*f" % (digits, start + i * step), random_real(r)]
        words.append(r.choice([b"%.*f" % (digits, step)] * 3 + [b"0", b"%g" % (2 * step), random_real(r)]))
        return words
    for i in range(max(0, min(n, 99))):
        words += [random_real(r), random_real(r)]
    words.append(r.choice([b"0.1", b"1", b"0", random_real(r)]))
    return words
