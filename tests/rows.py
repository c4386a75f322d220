#!/usr/bin/env python3
"""Rows that break between words, for the narrow-terminal cases.

    rows.py wrap WIDTH TEXT...      each TEXT as the rows a screen WIDTH
                                    columns wide shows it, one per line
    rows.py whole WIDTH JOINED PLAIN RESULT
                                    the screen as captured with its wrapped
                                    rows joined (JOINED) and as shown (PLAIN):
                                    prints each row that ends inside a word,
                                    and the result's numbers not whole on one
                                    row; status 1 if any
    rows.py follow rows|text FILE LINE...
                                    each LINE, blanks squeezed, in FILE in
                                    order: each a row of its own (rows), or
                                    somewhere in its rows joined by blanks
                                    (text, for rows that flow); prints the
                                    first that is not, status 1

A row longer than the width goes on at the left edge of the next row from its
last blank that fits; blanks that would begin a row are dropped; a word is cut
only when it alone is wider than the screen. A TEXT's leading blanks stand for
the tabs that indent it: where it is wider than the screen it gives them up
first. A row of a table indented by tabs (its fields at multiples of 8)
still wider is laid out by its tab stops (lay_table).
"""
import re
import sys


def table_fields(body):
    """A row of a table indented by tabs, its fields apart by runs of blanks
    that stand for tabs (each field at a multiple of 8): [(column, field)];
    None for prose."""
    fields = [(m.start(), m.group()) for m in re.finditer(r"\S+(?: \S+)*", body)]
    if len(fields) < 2 or any(at % 8 for at, _ in fields):
        return None
    return fields


def lay_table(fields, width):
    """The rows of a table's row laid out by its tab stops on a screen WIDTH
    wide: as many fields as fit with their room to the next stop (the last
    one's room the stops' spacing before it, however short its text), the
    rest on the next rows, each indented by 4 cells (width/8 on a narrower
    screen), every field at its stop less the row's start."""
    last = fields[-1]
    last_room = max(len(last[1]), last[0] - fields[-2][0])
    if last[0] + last_room <= width:
        return None
    indent = min(4, width // 8)
    rows, row, offset = [], "", 0
    for k, (stop, word) in enumerate(fields):
        room = fields[k + 1][0] - stop if k + 1 < len(fields) else last_room
        if k > 0 and stop - offset + room > width:
            rows.append(row)
            row, offset = "", stop - indent
        gap = max(1, stop - offset - len(row)) if row else stop - offset
        row += " " * gap + word
    rows.append(row)
    return [r.rstrip() for r in rows]


def wrap(text, width):
    if len(text.rstrip()) > width:
        text = text.lstrip(" ")
        fields = table_fields(text)
        laid = fields and lay_table(fields, width)
        if laid:
            return laid
    rows, col = [""], 0
    for blanks, word in re.findall(r"( *)([^ ]+)", text):
        start = min(col + len(blanks), width)
        if start > 0 and start + len(word) > width and len(word) <= width:
            rows.append(word)
            col = len(word)
        else:
            rows[-1] += " " * (start - col) + word
            col = start + len(word)
    return [r.rstrip() for r in rows]


def cut_words(width, joined):
    """The places where a wrapped row ends inside a word."""
    cuts = []
    for line in joined:
        line = line.rstrip("\n")
        for at in range(width, len(line.rstrip()), width):
            before, after = line[at - 1], line[at]
            if before != " " and after != " ":
                word = re.search(r"[^ ]*$", line[:at]).group() + re.match(r"[^ ]*", line[at:]).group()
                if len(word) <= width:
                    cuts.append(word)
    return cuts


def squeezed(text):
    return " ".join(text.split())


def follow(mode, rows, lines):
    """The first of `lines` not found in `rows` after the one before, or None."""
    if mode == "rows":
        rows, at = [squeezed(r) for r in rows], 0
        for line in lines:
            if squeezed(line) not in rows[at:]:
                return line
            at += rows[at:].index(squeezed(line)) + 1
        return None
    text, at = squeezed(" ".join(rows)), 0
    for line in lines:
        found = text.find(squeezed(line), at)
        if found < 0:
            return line
        at = found + len(squeezed(line))
    return None


def main():
    if sys.argv[1] == "follow":
        with open(sys.argv[3]) as f:
            missing = follow(sys.argv[2], f.read().split("\n"), sys.argv[4:])
        if missing is not None:
            print("not on the screen in its place: '%s'" % missing)
            return 1
        return 0
    if sys.argv[1] == "wrap":
        width = int(sys.argv[2])
        for text in sys.argv[3:]:
            print("\n".join(wrap(text, width)))
        return 0
    width = int(sys.argv[2])
    with open(sys.argv[3]) as f:
        joined = f.read().split("\n")
    with open(sys.argv[4]) as f:
        plain = f.read().split("\n")
    bad = 0
    for word in cut_words(width, joined):
        print("a row ends inside '%s'" % word)
        bad = 1
    for number in re.findall(r"[-+]?[0-9][0-9.e+-]*", sys.argv[5]):
        if not any(re.search(r"(^|[^0-9.e+-])%s($|[^0-9.e+-])" % re.escape(number), row) for row in plain):
            print("the result's %s is not whole on one row" % number)
            bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
