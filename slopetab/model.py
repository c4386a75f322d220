"""The independent model of slopetab's piped dialogue (see tests/model.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from modelkit import REAL_WIDTH, div, fixed8, random_count, random_real, sci6, table  # noqa: E402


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


def same_step(a, b, scale):
    """Steps the same within 8 units in the last place of the largest
    abscissa: what typing decimals leaves (each x half a unit off)."""
    return abs(a - b) <= 8 * EPS * scale


def abscissa(x, i):
    """Why x[i] breaks the table's step x[2] - x[1], or None."""
    step = x[i] - x[i - 1]
    if not math.isfinite(step):
        return OUT_OF_RANGE
    if i == 2:
        return "El paso no puede ser 0: x[2] es igual a x[1]." if step == 0 else None
    scale = max(abs(x[1]), abs(x[2]), abs(x[i - 1]), abs(x[i]))
    if same_step(step, x[2] - x[1], scale):
        return None
    return "Los x deben ir a paso constante (%s): x[%d] - x[%d] = %s." % (sci6(x[2] - x[1]), i, i - 1, sci6(step))


def formulas(y, n, h):
    q = div(1.0, h + h)
    dy = [0.0] * (n + 1)
    for i in range(1, n - 1):
        dy[i] = q * ((4 * y[i + 1] + (-3) * y[i]) - y[i + 2])
    dy[n - 1] = q * (y[n] - y[n - 2])
    dy[n] = div(-1.0, h + h) * ((4 * y[n - 1] + (-3) * y[n]) - y[n - 2])
    return dy


def increment(x, y, n, h):
    """Why h is no step for the table, or None."""
    if h == 0:
        return "El incremento h no puede ser 0."
    if not same_step(h, x[2] - x[1], max(abs(x[1]), abs(x[2]), abs(h))):
        return "El incremento h debe ser el paso de la tabla: %s." % sci6(x[2] - x[1])
    if not all(math.isfinite(v) for v in formulas(y, n, h)[1:]):
        return OUT_OF_RANGE
    return None


def dialogue(e, out, pasos=False, error=False):
    out.append("Programa que deriva una funcion tabulada")
    out.append("con la formula de tres puntos.")
    out.append("prograsiva, centrales y regresiva.")
    out.append("Escriba el numero de datos: ")
    n = e.count(99, "El programa admite a lo sumo 99 puntos.")
    if n <= 2:
        out.append("\n\t\tNo es posible utilizar las formulas de cinco puntos,\n")
        out.append("\t\tpara todos los datos. Utilice una formula de menos puntos.\n")
    else:
        out.append("Escriba la funcion tabulada (x, y):\n\n")
        x, y = [0.0] * (n + 1), [0.0] * (n + 1)
        for i in range(1, n + 1):
            out.append("\t\t\tx[%d] = " % i)

            def spaced(v):
                x[i] = v
                return None if i == 1 else abscissa(x, i)
            x[i] = e.real(spaced)
            out.append("\t\t\ty[%d] = " % i)
            y[i] = e.real()
        out.append("\n\n\t\tEscribe el incremento h = ")
        h = e.real(lambda v: increment(x, y, n, v))
        out.append("\n\t\tLas derivadas para cada valor de x son:\n\n")
        # With --error, a tab to the left: four columns in 80.
        indent = "\t\t" if error else "\t\t\t"
        out.append(indent + "\tx\t\ty\t\tdy/dx" + ("\t\terror\n" if error else "\n"))
        dy = formulas(y, n, h)
        errors = truncation_errors(y, n, h) if error else None
        for i in range(1, n + 1):
            out.append(indent + "%s\t%s\t%s" % (fixed8(x[i]), fixed8(y[i]), fixed8(dy[i])))
            if error:
                out.append("\t" + ("faltan puntos" if not errors else sci6(errors[i])
                                    if math.isfinite(errors[i]) else "fuera de rango"))
            out.append("\n")
        if error:
            out.append(NOTE)
        if pasos:
            rows = [[i, x[i], y[i], "progresiva" if i <= n - 2 else "central" if i == n - 1 else "regresiva",
                     dy[i]] for i in range(1, n + 1)]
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
