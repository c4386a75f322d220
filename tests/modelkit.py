#!/usr/bin/env python3
"""What the programs' models share: the entries as the console reads them
(words, refusals, asking again at the keyboard), the number forms, the table
of steps, IEEE division, and random words for random_runs.py.

Each program's model is its folder's model.py; tests/model.py runs them.
"""
import math
import re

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


def decimal_exponent(size):
    """The decimal exponent of size (finite, above 0), mended where log10
    rounds across a power of ten."""
    e = math.floor(math.log10(size))
    if 10.0 ** e > size:
        e -= 1
    elif 10.0 ** (e + 1) <= size:
        e += 1
    return e


def figures_within(size, error, most):
    """The significant figures (most at most) that a value of magnitude size
    keeps within error of the truth: the largest n with error at most half a
    unit of its n-th figure; 0 where size is not a finite number above 0."""
    if not size > 0 or not math.isfinite(size):
        return 0
    e = decimal_exponent(size)
    n = 0
    while n < most and error <= 0.5 * 10.0 ** (e - n):
        n += 1
    return n


def log2_ratio_held(above, known_above, below, known_below, most=2):
    """(order, decimals): log2(above / below) of two magnitudes each known
    to within known_above, known_below, with its decimals (most at most)
    that hold for every pair within those; (0, -1) where either is within
    4 times that, or not a number."""
    if not (above > 4 * known_above and below > 4 * known_below) or not (math.isfinite(above) and math.isfinite(below)):
        return 0.0, -1
    p = math.log2(above / below)
    off = max(math.log2((above + known_above) / (below - known_below)) - p,
              p - math.log2((above - known_above) / (below + known_below)))
    for d in range(most, -1, -1):
        if off <= 0.5 * 10.0 ** -d:
            return p, d
    return 0.0, -1


def sci_figures(v, n):
    """The report's scientific form with n significant figures."""
    mant, exp = ("%.*e" % (n - 1, v)).split("e")
    return "%se%s%03d" % (mant, exp[0], int(exp[1:]))


def shortest(v):
    """The fewest significant figures that read back as v."""
    for p in range(1, 18):
        text = "%.*g" % (p, v)
        if float(text) == v:
            break
    if "e" in text and abs(v) < 1e17 and v == int(v):
        text = "%.0f" % v
    return text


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


REAL_FORM = rb"[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?"
INT_FORM = rb"[+-]?[0-9]+"


def real_value(w):
    """The value of a real entry's word, or None when it is refused."""
    if len(w) <= MAX_WORD and re.fullmatch(REAL_FORM, w):
        v = float(w)
        if math.isfinite(v):
            return v
    return None


def int_value(w):
    if len(w) > MAX_WORD or not re.fullmatch(INT_FORM, w):
        return None
    digits = w.lstrip(b"+-").lstrip(b"0") or b"0"
    if len(digits) > 10:  # beyond an int (and longer than Python's int() reads)
        return None
    v = int(digits) * (-1 if w[:1] == b"-" else 1)
    return v if INT_MIN <= v <= INT_MAX else None


def not_taken(w, kind):
    """The refusal of a word that is not a number of its kind ("entero" or
    ""): too long to read, beyond what the kind holds, or no number."""
    bare = w.replace(b"\0", b"")
    if bare != w and bare and len(bare) <= MAX_WORD and re.fullmatch(REAL_FORM, bare):
        return "La entrada parece UTF-16 (un byte 0 entre las cifras): guardela como UTF-8 o Latin-1."
    text = 'Dato no valido: "%s"' % shown(w)
    if len(w) > MAX_WORD:
        return text + " pasa de %d caracteres." % MAX_WORD
    if kind and re.fullmatch(INT_FORM, w):
        return text + " esta fuera de rango (de -2147483648 a 2147483647)."
    if not kind and re.fullmatch(REAL_FORM, w):
        return text + " esta fuera de rango (de -1.797693e+308 a 1.797693e+308)."
    return text + " no es un numero" + (" " + kind if kind else "") + "."


GROUPED = rb"[+-]?[1-9][0-9]{0,2}(?:%s[0-9]{3})+(?![0-9])"


def thousands(w, group, decimal):
    """The word read with `group` between its thousands and `decimal` as its
    decimal separator: the number with a point and no separator, or None."""
    m = re.match(GROUPED % re.escape(group), w)
    if not m or group in w[m.end():]:
        return None
    text = m.group(0).replace(group, b"") + w[m.end():].replace(decimal, b".")
    return text.decode("latin-1") if group not in text and real_value(text) is not None else None


def comma_refusal(w):
    """What follows the shown word in the refusal of a real entry's word with
    a comma, where the decimal separator is the point; None without one."""
    if b"," not in w:
        return None
    if w.count(b",") == 1 and b"." not in w:
        decimal = w.replace(b",", b".")
        if real_value(decimal) is None or len(w) > 40:
            return " no es un numero."
        decimal = decimal.decode("latin-1")
        grouped = thousands(w, b",", b".")
        if grouped:
            return (" se lee de dos maneras, %s con coma de miles o %s con coma decimal: escriba %s o %s, sin coma."
                    % (grouped, decimal, grouped, decimal))
        return " no es un numero. El separador decimal es el punto: " + decimal
    if len(w) > 40:
        return " no es un numero."
    grouped = thousands(w, b",", b".") or (thousands(w, b".", b",") if b"." in w else None)
    if grouped:
        return " lleva separador de miles: escriba %s, sin separador." % grouped
    parts = w.split(b",")
    if b"." not in w and all(real_value(p) is not None for p in parts):
        apart = " ".join(p.decode("latin-1") for p in parts)
        decimal = " ".join([(parts[0] + b"." + parts[1]).decode("latin-1")] + [p.decode("latin-1") for p in parts[2:]])
        return " se lee como varios datos, %s o %s con coma decimal: separe los datos con espacios." % (apart, decimal)
    return " no es un numero."


def figures(w):
    """(last, significant) of a real entry's word: the power of ten of its
    last figure and its significant figures ("0.333": -3, 3)."""
    m = re.fullmatch(rb"[+-]?([0-9]*)\.?([0-9]*)(?:[eE]([+-]?[0-9]+))?", w)
    digits = (m.group(1) + m.group(2)).lstrip(b"0")
    exponent = max(-100000, min(100000, int(m.group(3)))) if m.group(3) else 0
    return exponent - len(m.group(2)), len(digits)


def dropped_note(line_words, later_lines):
    """The sentence after a refusal at the keyboard: what was dropped, the
    refused word's line's other words and the words of each later line."""
    later = [n for n in later_lines if n]
    words = line_words + sum(later)
    if not words:
        return ""
    text = " Se descarto lo que seguia" + ("" if later else " en la linea")
    text += ": %d dato%s" % (words, "" if words == 1 else "s")
    if later:
        lines = len(later) + (1 if line_words else 0)
        text += " en %d linea%s" % (lines, "" if lines == 1 else "s")
    return text + "."


class Entries:
    def __init__(self, data, out, keyboard=False):
        # Piped, a UTF-8 byte-order mark at the start is dropped and a UTF-16
        # one refused at the first entry.
        self.mark = None
        if not keyboard:
            if data.startswith(b"\xef\xbb\xbf"):
                data = data[3:]
            elif data[:2] in (b"\xff\xfe", b"\xfe\xff"):
                self.mark = "FF FE" if data[:1] == b"\xff" else "FE FF"
            # A 0x1A (DOS's end of file) with only white space and more 0x1A
            # after it ends the input; anywhere else it is a byte of a word.
            last = len(data.rstrip(b" \t\n\v\f\r\x1a"))
            if b"\x1a" in data[last:]:
                data = data[:last + data[last:].index(b"\x1a")]
        # (word, line number): ASCII white space separates words, as the C
        # library's; at the keyboard (typed a line at a time) a refusal drops
        # the rest of its line, and says so.
        self.words = [(w, n) for n, line in enumerate(data.split(b"\n")) for w in line.split()]
        self.pos = 0
        self.out = out
        self.keyboard = keyboard

    def refuse(self, message):
        self.out.append("\n\t\t" + message + "\n")
        raise Stop

    def word(self):
        if self.mark:
            self.refuse("La entrada esta en UTF-16 (marca %s): guardela como UTF-8 o Latin-1." % self.mark)
        if self.pos >= len(self.words):
            self.refuse("Faltan datos: la entrada termino antes de tiempo.")
        self.pos += 1
        return self.words[self.pos - 1][0]

    def entry(self, value, message, rule=None):
        """Reads words until value(word) is not None and rule(value), if
        any, is None; message(word) refuses a word, rule(value) a value."""
        while True:
            w = self.word()
            v = value(w)
            refusal = message(w) if v is None else rule(v) if rule else None
            if refusal is None:
                return v
            if not self.keyboard:
                self.refuse(refusal)
            # Typed a line at a time, each once the program asks: what is
            # ahead of the refused word is the rest of its line.
            line = self.words[self.pos - 1][1]
            same = 0
            while self.pos < len(self.words) and self.words[self.pos][1] == line:
                self.pos += 1
                same += 1
            self.out.append("\n\t\t" + refusal + dropped_note(same, []) + "\n")

    @staticmethod
    def not_integer(w):
        return not_taken(w, "entero")

    def integer(self, rule=None):
        return self.entry(int_value, self.not_integer, rule)

    @staticmethod
    def real_refusal(w):
        comma = comma_refusal(w)
        bare = w.replace(b"\0", b"")
        if comma is None or (bare != w and bare and re.fullmatch(REAL_FORM, bare)):
            return not_taken(w, "")
        return 'Dato no valido: "%s"' % shown(w) + comma

    def real(self, rule=None):
        return self.entry(real_value, self.real_refusal, rule)

    def typed_real(self, rule=None):
        """A real with the figures it was typed with: (value, last, significant)."""
        def value(w):
            v = real_value(w)
            return None if v is None else (v,) + figures(w)
        return self.entry(value, self.real_refusal, rule)

    def count(self, most, refusal):
        def value(w):
            n = int_value(w)
            return n if n is not None and n <= most else None
        return self.entry(value, lambda w: refusal if int_value(w) is not None else self.not_integer(w))

def div(a, b):
    """IEEE division, which Python refuses for a zero divisor."""
    if b != 0:
        return a / b
    if a == 0 or math.isnan(a):
        return math.nan
    return math.copysign(math.inf, a) * math.copysign(1.0, b)


# ---- random words for random_runs.py ------------------------------------------

def random_real(r):
    kind = r.random()
    if kind < 0.5:
        return b"%.6g" % r.uniform(-300, 300)
    if kind < 0.6:
        return r.choice([b"0", b"-0", b"1", b"-1", b"0.5", b".5", b"5.", b"+2", b"1e-3"])
    if kind < 0.7:
        return b"%.17e" % (r.uniform(-1, 1) * 10.0 ** r.randint(-320, 308))
    if kind < 0.8:
        return b"%d" % r.randint(-1000, 1000)
    return b"%.3f" % r.uniform(0, 10)


def random_count(r, usual, most):
    kind = r.random()
    if kind < 0.7:
        return usual
    if kind < 0.9:
        return r.randint(-3, most + 2)
    return r.choice([-2147483648, 2147483647, most, most + 1, 0])
