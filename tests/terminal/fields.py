"""fields.py SCREEN: the steps table on a screen (tmux capture-pane -p, the
whole scrollback) reads by its columns: each row of the table takes as many
screen rows as its header ('#' and the rows below it that are indented, up
to the first data row), and on each of them the data's words end where the
header's names end. Prints what does not, and exits 1."""
import sys


def ends(row):
    """The columns where the row's words end, past a leading '#'."""
    out, col = [], 0
    while col < len(row):
        if row[col] != " " and (col + 1 == len(row) or row[col + 1] == " "):
            out.append(col)
        col += 1
    return [e for e in out if e > 0 or row[:1] != "#"]


rows = open(sys.argv[1], encoding="utf-8").read().split("\n")
head = next((i for i, r in enumerate(rows) if r.startswith("#")), None)
if head is None:
    sys.exit("no table header ('#') on the screen")
block = 1
while head + block < len(rows) and rows[head + block].startswith("     ") and not rows[head + block].strip()[:1].isdigit():
    block += 1
header = rows[head:head + block]
bad = []
data = rows[head + block:]
checked = 0
for at in range(0, len(data) - block + 1, block):
    record = data[at:at + block]
    if not record[0].strip() or not record[0].strip().split()[0].isdigit():
        break
    for h, d in zip(header, record):
        if ends(h) != ends(d):
            bad.append(f"{d!r} under {h!r}")
    checked += 1
if checked < 2:
    bad.append(f"{checked} rows of the table read")
for b in bad[:5]:
    print(b)
sys.exit(1 if bad else 0)
