"""The independent model of syssolve's piped dialogue (see tests/model.py)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from modelkit import REAL_WIDTH, div, figures_within, random_count, random_real, sci6, sci_figures, shortest, table  # noqa: E402


def c_math(fn, v):
    """The C library's answer where Python's math module raises."""
    try:
        return fn(v)
    except OverflowError:
        return math.inf
    except ValueError:
        return math.nan


def fs_dfs(x0):
    x = list(x0)
    s2 = c_math(math.sin, x0[2])
    f1 = (3 * x0[1] * s2 - s2 * c_math(math.cos, x0[3] * x0[2])) + 0.5510240705994414 * s2
    df1 = 3 * s2
    x[1] = x0[1] - div(f1, df1)
    f2 = x[1] * x[1] - 625 * (x0[2] * x0[2])
    x[2] = x0[2] - div(f2, -1250 * x0[2])
    f3 = (20 * x0[3] + c_math(math.exp, x[1] * x[2])) - 9.471975
    x[3] = x0[3] - f3 / 20
    return x


def residuals(x):
    """The three equations at x[1..3] and their norm, scaled by the largest."""
    s2 = c_math(math.sin, x[2])
    r = [(3 * x[1] * s2 - s2 * c_math(math.cos, x[3] * x[2])) + 0.5510240705994414 * s2,
         x[1] * x[1] - 625 * (x[2] * x[2]),
         (20 * x[3] + c_math(math.exp, x[1] * x[2])) - 9.471975]
    big = max((abs(v) for v in r if not math.isnan(v)), default=math.nan)
    if not big > 0 or math.isinf(big):
        return r, math.sqrt((r[0] * r[0] + r[1] * r[1]) + r[2] * r[2])
    s = [v / big for v in r]
    return r, big * math.sqrt((s[0] * s[0] + s[1] * s[1]) + s[2] * s[2])


def settle(x):
    """The root further updates settle on from x (a step within 4 units in
    the last place of the largest component, at most 5000 updates), or None
    when they break down or do not settle."""
    a = list(x)
    for _ in range(5000):
        b = fs_dfs(a)
        if not all(math.isfinite(b[j]) for j in (1, 2, 3)):
            return None
        s = 0.0
        for j in (1, 2, 3):
            s = s + (b[j] - a[j]) * (b[j] - a[j])
        big = max(abs(b[j]) for j in (1, 2, 3))
        a = b
        if math.sqrt(s) <= 4 * 2.0 ** -52 * big:
            return a
    return None


def figures(value, truth):
    """Significant figures of value against truth: the largest n (to 16)
    with |value - truth| <= 0.5 * 10^(e - n + 1), e truth's exponent."""
    err = abs(value - truth)
    return figures_within(abs(truth), err, 16) if math.isfinite(err) else 0


def cause(x):
    """Why the update from the finite x gave a value that is not finite."""
    if c_math(math.sin, x[2]) == 0:
        return "division entre 3 sen(x2) = 0"
    y = fs_dfs(x)
    if not math.isfinite(y[1]):
        return "x(1) desborda"
    if not math.isfinite(y[2]):
        return "x(2) desborda"
    if math.isinf(c_math(math.exp, y[1] * y[2])):
        return "exp(x1 x2) desborda"
    return "x(3) desborda"


def names(components):
    return ", ".join("x(%d)" % j for j in components)


def ratio_text(d1, r1, d2, r2):
    """--orden's ratio of step d2 to d1 (each known to r1, r2): in the
    report's scientific form to the figures (6 at most) that hold for every
    pair of steps within those; "redondeo" where a step is within 4 times
    its rounding; "-" where a step is not a number."""
    if not (math.isfinite(d1) and math.isfinite(d2)):
        return "-"
    ratio = div(d2, d1)
    if not (d1 > 4 * r1 and d2 > 4 * r2) or not math.isfinite(ratio):
        return "redondeo"
    held = min(figures((d2 - r2) / (d1 + r1), ratio), figures((d2 + r2) / (d1 - r1), ratio), 6)
    if held == 0:
        return "redondeo"
    return sci_figures(ratio, held)


# The two roots near the usual starts, settled from (1, 1, 1) and (1, -1, 1).
ROOTS = {"positive": settle([0, 1.0, 1.0, 1.0]), "negative": settle([0, 1.0, -1.0, 1.0])}


def reached_from(x1, x2, x3, ni, Es):
    """--mapa's class of a start ("+", "-", "o", "!" or ".") and its
    updates: the run as the program makes it, at most 1001 updates."""
    x0, d, i, broke = [0, x1, x2, x3], 100.0, 0, False
    while d >= Es and i <= min(ni, 1000):
        x = fs_dfs(x0)
        s = 0.0
        for j in (1, 2, 3):
            s += (x[j] - x0[j]) * (x[j] - x0[j])
        d = math.sqrt(s)
        x0 = x
        i += 1
        broke = broke or not all(math.isfinite(x0[j]) for j in (1, 2, 3))
    if broke or not math.isfinite(d):
        return "!", i
    if not Es >= d:
        return ".", i
    limit = settle(x0)
    if limit is None:
        return ".", i
    for mark, root in (("+", ROOTS["positive"]), ("-", ROOTS["negative"])):
        if all(abs(limit[j] - root[j]) <= 1e-9 * max(1.0, abs(root[j])) for j in (1, 2, 3)):
            return mark, i
    return ("o" if residuals(limit)[1] <= 1e-9 else "."), i


def map_text(start, ni, Es):
    """--mapa's map, piped: 61 by 21 starts around the run's."""
    x1, x2, x3 = start[1], start[2], start[3]
    reach = 2 * max(1.0, abs(x1), abs(x2))
    if not reach <= 2e150:
        return "\n\t\tNo hay mapa: el vector inicial es demasiado grande para una rejilla.\n"
    columns, rows = 61, 21
    step1, step2 = reach / 30, reach / 10
    lines = ["\n\t\tMapa de los inicios (x1, x2), con x3 = %s: x1 de %s a %s, x2 de %s (arriba) a %s\n\n"
             % (shortest(x3), shortest(x1 - 30 * step1), shortest(x1 + 30 * step1),
                shortest(x2 + 10 * step2), shortest(x2 - 10 * step2))]
    counts = {m: [] for m in "+-o!."}
    own = None
    for r in range(rows):
        row = ""
        for c in range(columns):
            a = x1 if c == 30 else x1 + (c - 30) * step1
            b = x2 if r == 10 else x2 - (r - 10) * step2
            mark, updates = reached_from(a, b, x3, ni, Es)
            counts[mark].append(updates)
            if (r, c) == (10, 30):
                own = mark
            row += "@" if (r, c) == (10, 30) else mark
        lines.append(row + "\n")
    names = {"+": "la raiz con x2 > 0", "-": "la raiz con x2 < 0", "o": "otra raiz",
             "!": "el metodo falla (division entre 0 o desborde)",
             ".": "sin convergencia en %d %s" % (min(ni, 1000) + 1, "iteracion" if ni == 0 else "iteraciones")}
    lines.append("\n")
    for mark in "+-o!.":
        got = counts[mark]
        lines.append("\t\t%s  %s: %d %s" % (mark, names[mark], len(got), "inicio" if len(got) == 1 else "inicios"))
        if got:
            lines.append(", %d %s" % (got[0], "iteracion" if got[0] == 1 else "iteraciones") if min(got) == max(got)
                         else ", de %d a %d iteraciones" % (min(got), max(got)))
        lines.append("\n")
    reached = {".": "que no converge", "!": "en el que el metodo falla"}.get(own, "que alcanza " + names[own])
    lines.append("\t\t@  el inicio de la corrida, %s\n" % reached)
    return "".join(lines)


def dialogue(e, out, pasos=False, error=False, orden=False, mapa=False):
    out.append("M\xe9todo de Newton-Raphson Modifiacado")
    out.append("Multivariables")
    out.append("Escriba los datos solicitados:")
    out.append("Escriva el No. de Ecuaciones: ")
    nec = e.integer(lambda v: None if v == 3 else "El sistema tiene 3 ecuaciones: escriba 3.")
    out.append("Escriba el No. de Iteraciones: ")
    ni = e.integer(lambda v: None if v >= 0 else "El No. de Iteraciones debe ser 0 o mayor.")
    out.append("Escriba el No. de cifras significativas: ")
    n = e.integer(lambda v: None if 1 <= v <= 17 else "El No. de cifras significativas debe ser de 1 a 17.")
    try:
        Es = 0.5 * 10.0 ** (2 - n)
    except OverflowError:
        Es = math.inf
    out.append("Escriva los elementos del vector inicial:\n\n")
    x0 = [0.0] * 10
    for i in range(1, nec + 1):
        out.append("x0(%d) = " % i)
        x0[i] = e.real()
    x = list(x0)
    entered = list(x0)
    d, i = 100.0, 0
    unknowns = max(nec, 0)
    steps = [[0] + x0[1:unknowns + 1] + [d]]
    broke, before = 0, list(x0)
    rates, last_rounding = [], 0.0
    while d >= Es and i <= ni:
        x = fs_dfs(x0)
        s = 0.0
        for j in range(1, nec + 1):
            diff = x[j] - x0[j]
            s += diff * diff
        d = math.sqrt(s)
        for j in range(1, nec + 1):
            x0[j] = x[j]
        i += 1
        if not broke:
            if all(math.isfinite(x0[j]) for j in (1, 2, 3)):
                before = list(x0)
            else:
                broke = i
        if pasos:
            steps.append([i] + x0[1:unknowns + 1] + [d])
        if orden:
            # the step's rounding: 4 units in the last place of the largest
            rounding = 4 * 2.0 ** -52 * max([abs(x0[j]) for j in range(1, nec + 1)] + [0.0])
            rates.append([i, d, "-" if i == 1 else ratio_text(rates[-1][1], last_rounding, d, rounding)])
            last_rounding = rounding
    converged = Es >= d
    if converged:
        out.append("\n\t\tLa solucion despues de %d iteraciones es: \n\n" % i)
        for j in range(1, nec + 1):
            out.append("\t\tx(%d) = %s\n" % (j, sci6(x[j])))
    else:
        out.append("Despu\xe9s de %d Iteraciones no hay convergencia." % ni)
        if pasos or error or broke:
            out.append("\n")
    root = settle(x) if converged else None
    if converged:
        off = [j for j in (1, 2, 3) if not abs(root[j] - x[j]) <= 0.01 * abs(root[j])] if root else []
        if root is None:
            out.append("\t\tAviso: no se puede comprobar la solucion: las iteraciones siguientes fallan.\n")
        elif off:
            out.append("\t\tAviso: error de mas del 1%% en %s; pida mas cifras.\n" % names(off))
    elif broke:
        out.append("\t\tEl metodo falla en la iteracion %d: %s.\n" % (broke, cause(before)))
    if error:
        r, norm = residuals(x)
        out.append("\n\t\tResiduos de las ecuaciones en la solucion:\n\n" if Es >= d
                   else "\n\t\tNo hay convergencia; residuos en el ultimo vector:\n\n")
        for j in range(3):
            out.append("\t\tf(%d) = %s\n" % (j + 1, sci6(r[j])))
        out.append("\t\tNorma de los residuos = %s\n\t\tNorma del ultimo paso d = %s\n" % (sci6(norm), sci6(d)))
        if converged and root is None:
            out.append("\n\t\tNo se puede estimar el error: las iteraciones siguientes fallan.\n")
        elif converged:
            out.append("\n\t\tError estimado de cada componente y sus cifras:\n\n")
            held = {j: figures(x[j], root[j]) for j in (1, 2, 3)}
            for j in (1, 2, 3):
                out.append("\t\tx(%d) = %s  error = %s  cifras = %d\n" % (j, sci6(x[j]), sci6(root[j] - x[j]), held[j]))
            fewer = [j for j in (1, 2, 3) if held[j] < n]
            word = "cifra" if n == 1 else "cifras"
            if fewer:
                out.append("\t\tCon menos de %d %s, las pedidas: %s.\n" % (n, word, names(fewer)))
            else:
                out.append("\t\tTodas tienen %d %s o mas, las pedidas.\n" % (n, word))
    if orden:
        out.append(table([("k", len(str(i))), ("d", REAL_WIDTH), ("razon", REAL_WIDTH)], rates))
    if mapa:
        out.append(map_text(entered, ni, Es))
    if pasos:
        columns = [("k", len(str(i)))] + [("x(%d)" % j, REAL_WIDTH) for j in range(1, nec + 1)] \
            + [("d", REAL_WIDTH)]
        out.append(table(columns, steps))
    out.append("\n\n\t\t")


def random_words(r):
    """A dialogue's words for random_runs.py."""
    # Mostly counts that are taken, now and then one that is refused.
    nec = 3 if r.random() < 0.8 else random_count(r, 3, 9)
    ni = r.choice([r.randint(-2, -1), -2147483648]) if r.random() < 0.05 else \
        r.choice([r.randint(0, 60), r.randint(0, 3000)])
    n = r.choice([r.randint(-3, 0), -2147483648]) if r.random() < 0.05 else \
        r.choice([r.randint(1, 17), r.randint(1, 17), r.randint(1, 17), r.randint(16, 18), r.choice([400, 2147483647])])
    words = [b"%d" % nec, b"%d" % ni, b"%d" % n]
    return words + [random_real(r) for _ in range(max(0, min(nec, 9)))]
