#!/usr/bin/env python3
"""csv_check.py CSV TABLE SPANISH RUN: the table of steps downloaded as CSV
against the same table as the terminal shows it (TABLE: its '#' row, then
one row per step, values between blanks). SPANISH is 1 for ';' and a decimal
comma, 0 for ',' and a decimal point. Read back with the csv module: the
header row holds the columns' names, each row each value digit for digit,
up to an empty row; after it the run (RUN, a JSON file: its program, the
words typed and a text its report holds): a "programa" row, a "datos" row
with the words, and "resultado" rows, one of them with that text, each
number in them with the comma where SPANISH is 1. Every
line ends in CRLF, the file is UTF-8. Prints what differs; status 1 if
anything does. Where LibreOffice is installed, it converts the file and
each value must come back as a number."""
import csv
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    path, table_path, spanish = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
    run = json.load(open(sys.argv[4], encoding="utf-8"))
    raw = open(path, "rb").read()
    text = raw.decode("utf-8")  # fails on anything that is not UTF-8
    bad = []
    lines = raw.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line or b"\r" in line for line in lines):
        bad.append("not every line ends in CRLF")
    sep = ";" if spanish else ","
    got = list(csv.reader(io.StringIO(text, newline=""), delimiter=sep))
    end = got.index([]) if [] in got else len(got)
    got, after = got[:end], got[end + 1:]
    if not after or after[0] != ["programa", run["name"]]:
        bad.append("after the table, not the program's row: %r" % after[:1])
    # In the comma's file every number has the comma: the words typed and
    # the report's numbers too.
    def convention(text):
        return re.sub(r"(?<=\d)\.(?=\d)|(?<![\w.])\.(?=\d)", ",", text) if spanish else text
    words = [convention(w) for w in run["words"]]
    if [r for r in after if r[:1] == ["datos"]] != [["datos"] + words]:
        bad.append("the words typed are not in a datos row as %r: %r" % (words, after[:2]))
    if not any(r[:1] == ["resultado"] and convention(run["result"]) in r[1] for r in after):
        bad.append("no resultado row holds %r: %r" % (convention(run["result"]), after))
    if spanish and any(re.search(r"\d\.\d", c) for r in after for c in r):
        bad.append("a number with a point in the comma's file: %r" % after)
    with open(table_path, encoding="utf-8") as f:
        table = [line.split() for line in f.read().splitlines() if line.strip()]
    want = [table[0][1:]] + [[v.replace(".", ",") if spanish else v for v in row] for row in table[1:]]
    if len(got) != len(want):
        bad.append("%d rows in the file, %d in the table (its header included)" % (len(got), len(want)))
    for i, (g, w) in enumerate(zip(got, want)):
        if g != w:
            bad.append("row %d: %r in the file, %r in the table" % (i, g, w))
    if shutil.which("soffice") and not bad:
        bad += numbers_in_libreoffice(path, sep, spanish, table[1:])
    for b in bad[:10]:
        print(b)
    return 1 if bad else 0


def numbers_in_libreoffice(path, sep, spanish, rows):
    """LibreOffice opens the file (its separator, and the language whose
    decimal separator it uses) and writes its cells back as CSV with a
    point, as stored rather than as shown: each finite value of the table
    comes back as the same number, not as text."""
    with tempfile.TemporaryDirectory() as out:
        language = "3082" if spanish else "1033"  # es-ES, en-US
        subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + out + "/profile",
                        "--infilter=CSV:%d,34,76,1,,%s" % (ord(sep), language),
                        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,false",
                        "--outdir", out, path], capture_output=True, timeout=180)
        converted = os.path.join(out, os.path.basename(path))
        if not os.path.exists(converted):
            return ["LibreOffice did not convert the file"]
        with open(converted, encoding="utf-8") as f:
            cells = list(csv.reader(f))[1:]
        bad = []
        for row, want in zip(cells, rows):
            for v, w in zip(row, want):
                try:
                    number = float(w)
                except ValueError:
                    continue  # a word, as the formula's name
                if not math.isfinite(number):
                    continue  # inf and nan stay words in a spreadsheet
                try:
                    ok = abs(float(v) - number) <= 1e-6 * abs(number)
                except ValueError:
                    ok = False
                if not ok:
                    bad.append("LibreOffice read %s as %r" % (w, v))
        return bad


if __name__ == "__main__":
    sys.exit(main())
