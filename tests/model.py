#!/usr/bin/env python3
"""Independent model of the three programs' piped dialogues.

Written from the programs' documented behaviour, not from their code, to give
the transcript tests their expected files. For each case file NAME.in it
writes NAME.out (the whole standard output when the input comes from a pipe)
and prints the exit status, which the CMake table of cases must repeat.

    python3 tests/model.py syssolve syssolve/cases/*.in

run(program, data, keyboard=True) gives the output when the input is typed
at a keyboard and the output goes to a file: a refused word is reported and
its entry read again and the rest of its line dropped; with the output in a
file there is no wait for a key. run(program, data, pasos=True) is the run with --pasos: the
method's table of steps after the report. A case whose name starts with
"pasos_" is run that way.
"""
import math
import os
import re
import sys

INT_MIN, INT_MAX = -2**31, 2**31 - 1
MAX_WORD = 1 << 20  # a longer word is refused, whatever it holds


class Stop(Exception):
    """The run ends with status 1 after a message."""


def fixed8(v):
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "-inf" if v < 0 else "inf"
    return "%.8f" % v


def sci6(v):
    if math.isnan(v):
        return "nan"
    if math.isinf(v):
        return "-inf" if v < 0 else "inf"
    mant, exp = ("%.6e" % v).split("e")
    return "%se%s%03d" % (mant, exp[0], int(exp[1:]))


REAL_WIDTH = 14  # "-1.234567e-308"


def table(columns, rows):
    """--pasos's table: a blank line, "#" and the column names, one line per
    row; each field right-aligned in its column's width after two spaces,
    the names over their fields (the "#" in the first one's room)."""
    head = []
    for i, (name, width) in enumerate(columns):
        room = width + 2 - (1 if i == 0 else 0)
        head.append(("#" if i == 0 else "") + name.rjust(room) if len(name) < room or i == 0
                    else " " + name)
    lines = ["\n", "".join(head) + "\n"]
    for row in rows:
        fields = []
        for (name, width), v in zip(columns, row):
            text = v if isinstance(v, str) else ("%d" % v if isinstance(v, int) else sci6(v))
            fields.append("  " + text.rjust(width))
        lines.append("".join(fields) + "\n")
    return "".join(lines)


def shown(word):
    cut = word[:40]
    text = "".join(chr(b) if 0x20 <= b <= 0x7E else "?" for b in cut)
    return text + ("..." if len(word) > 40 else "")


def real_value(w):
    """The value of a real entry's word, or None when it is refused."""
    if len(w) <= MAX_WORD and re.fullmatch(rb"[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?", w):
        v = float(w)
        if math.isfinite(v):
            return v
    return None


def int_value(w):
    if re.fullmatch(rb"[+-]?0*[0-9]{1,10}", w) and INT_MIN <= int(w) <= INT_MAX:
        return int(w)
    return None


def decimal_comma(w):
    """One comma, at most 40 bytes, and a number with a point instead."""
    if len(w) > 40 or w.count(b",") != 1:
        return None
    w = w.replace(b",", b".")
    return w.decode("ascii") if real_value(w) is not None else None


class Entries:
    def __init__(self, data, out, keyboard=False):
        # (word, line number): ASCII white space separates words, as the C
        # library's; at the keyboard a refusal drops the rest of its line.
        self.words = [(w, n) for n, line in enumerate(data.split(b"\n")) for w in line.split()]
        self.pos = 0
        self.out = out
        self.keyboard = keyboard

    def refuse(self, message):
        self.out.append("\n\t\t" + message + "\n")
        raise Stop

    def word(self):
        if self.pos >= len(self.words):
            self.refuse("Faltan datos: la entrada termino antes de tiempo.")
        self.pos += 1
        return self.words[self.pos - 1][0]

    def entry(self, value, message):
        """Reads words until value(word) is not None; message(word) refuses."""
        while True:
            w = self.word()
            v = value(w)
            if v is not None:
                return v
            if not self.keyboard:
                self.refuse(message(w))
            self.out.append("\n\t\t" + message(w) + "\n")
            line = self.words[self.pos - 1][1]
            while self.pos < len(self.words) and self.words[self.pos][1] == line:
                self.pos += 1

    @staticmethod
    def not_integer(w):
        return 'Dato no valido: "%s" no es un numero entero.' % shown(w)

    def integer(self):
        return self.entry(int_value, self.not_integer)

    def real(self):
        def message(w):
            text = 'Dato no valido: "%s" no es un numero.' % shown(w)
            hint = decimal_comma(w)
            return text + (" El separador decimal es el punto: " + hint if hint else "")
        return self.entry(real_value, message)

    def count(self, most, refusal):
        def value(w):
            n = int_value(w)
            return n if n is not None and n <= most else None
        return self.entry(value, lambda w: refusal if int_value(w) is not None else self.not_integer(w))


# ---- syssolve -------------------------------------------------------------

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


def div(a, b):
    """IEEE division, which Python refuses for a zero divisor."""
    if b != 0:
        return a / b
    if a == 0 or math.isnan(a):
        return math.nan
    return math.copysign(math.inf, a) * math.copysign(1.0, b)


def syssolve(e, out, pasos=False):
    out.append("M\xe9todo de Newton-Raphson Modifiacado")
    out.append("Multivariables")
    out.append("Escriba los datos solicitados:")
    out.append("Escriva el No. de Ecuaciones: ")
    nec = e.count(9, "El programa admite a lo sumo 9 ecuaciones.")
    out.append("Escriba el No. de Iteraciones: ")
    ni = e.integer()
    out.append("Escriba el No. de cifras significativas: ")
    n = e.integer()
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
    d, i = 100.0, 0
    unknowns = max(nec, 0)
    steps = [[0] + x0[1:unknowns + 1] + [d]]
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
        if pasos:
            steps.append([i] + x0[1:unknowns + 1] + [d])
    if Es >= d:
        out.append("\n\t\tLa solucion despues de %d iteraciones es: \n\n" % i)
        for j in range(1, nec + 1):
            out.append("\t\tx(%d) = %s\n" % (j, sci6(x[j])))
    else:
        out.append("Despu\xe9s de %d Iteraciones no hay convergencia." % ni)
        if pasos:
            out.append("\n")
    if pasos:
        columns = [("k", len(str(i)))] + [("x(%d)" % j, REAL_WIDTH) for j in range(1, nec + 1)] \
            + [("d", REAL_WIDTH)]
        out.append(table(columns, steps))
    out.append("\n\n\t\t")


# ---- tubelength -----------------------------------------------------------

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

    def length(self, T1, T2, Ts):
        """The length; self.nodes then holds (T, Cp, h, fT) of node i at i."""
        n = 200
        self.nodes = [None] * (n + 1)
        DT = (T2 - T1) / n
        fa, fb = self.fT(0, T1, Ts), self.fT(n, T2, Ts)
        sp = si = 0.0
        for i in range(1, n):
            T = i * DT + T1
            if i % 2 == 0:
                sp += self.fT(i, T, Ts)
            else:
                si += self.fT(i, T, Ts)
        area = (DT / 3) * ((((sp + sp) + fa) + 4 * si) + fb)
        return div(self.m, self.PI * self.D) * area


def tubelength(e, out, pasos=False):
    out.append("Programa que calcula la longitud de ls tuberia de un")
    out.append("Intercambiador de Calor de Tubos y Coraza.")
    out.append("Escribe los datos solicitados")
    out.append("masa [lb/hr] = ")
    m = e.real()
    out.append("Temperatura de entrada [F] = ")
    T1 = e.real()
    out.append("Temperatura de salida [F] = ")
    T2 = e.real()
    out.append("Temperatura del vapor saturado [F] = ")
    Ts = e.real()
    out.append("Diametro de la tuberia [pulgadas] = ")
    D = e.real() / 12
    tube = Tube(m, D)
    L = tube.length(T1, T2, Ts)
    out.append("La longitud de la tuberia debera ser de: %s pies\n" % fixed8(L))
    if pasos:
        rows = [[i, T, c, h, f, 1 if i in (0, 200) else 4 if i % 2 else 2]
                for i, (T, c, h, f) in enumerate(tube.nodes)]
        out.append(table([("i", 3), ("T", REAL_WIDTH), ("Cp", REAL_WIDTH), ("h", REAL_WIDTH),
                          ("fT", REAL_WIDTH), ("peso", 4)], rows))
    out.append("\n\n\t\t")


# ---- slopetab -------------------------------------------------------------

def slopetab(e, out, pasos=False):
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
            x[i] = e.real()
            out.append("\t\t\ty[%d] = " % i)
            y[i] = e.real()
        out.append("\n\n\t\tEscribe el incremento h = ")
        h = e.real()
        out.append("\n\t\tLas derivadas para cada valor de x son:\n\n")
        out.append("\t\t\t\tx\t\ty\t\tdy/dx\n")
        q = div(1.0, h + h)
        dy = [0.0] * (n + 1)
        for i in range(1, n - 1):
            dy[i] = q * ((4 * y[i + 1] + (-3) * y[i]) - y[i + 2])
        dy[n - 1] = q * (y[n] - y[n - 2])
        dy[n] = div(-1.0, h + h) * ((4 * y[n - 1] + (-3) * y[n]) - y[n - 2])
        for i in range(1, n + 1):
            out.append("\t\t\t%s\t%s\t%s\n" % (fixed8(x[i]), fixed8(y[i]), fixed8(dy[i])))
        if pasos:
            rows = [[i, x[i], y[i], "progresiva" if i <= n - 2 else "central" if i == n - 1 else "regresiva",
                     dy[i]] for i in range(1, n + 1)]
            out.append(table([("i", len(str(n))), ("x", REAL_WIDTH), ("y", REAL_WIDTH), ("formula", 10),
                              ("dy/dx", REAL_WIDTH)], rows))
    out.append("\n\t\t")


PROGRAMS = {"syssolve": syssolve, "tubelength": tubelength, "slopetab": slopetab}


def run(program, data, keyboard=False, pasos=False):
    out = []
    status = 0
    try:
        PROGRAMS[program](Entries(data, out, keyboard), out, pasos)
    except Stop:
        status = 1
    return "".join(out).encode("latin-1"), status


def main():
    program, cases = sys.argv[1], sys.argv[2:]
    for path in cases:
        with open(path, "rb") as f:
            pasos = os.path.basename(path).startswith("pasos_")
            text, status = run(program, f.read(), pasos=pasos)
        with open(path[:-3] + ".out", "wb") as f:
            f.write(text)
        print("%s %d" % (path, status))


if __name__ == "__main__":
    main()
