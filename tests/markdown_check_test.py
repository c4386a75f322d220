#!/usr/bin/env python3
"""tests/markdown_check_test.py: markdown_check.py on a small tree of its
own: each fault it must find, found once, on its line, and nothing in the
file that has none."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

GOOD = """# Good

A [link to a heading](#a-code-heading-with-punctuation-dashes----and_underscores)
and [one in the other file](docs/bad.md#two), ![a picture](docs/p.png).

## A `code` heading, with: punctuation, dashes -- and_underscores

| a | b |
|---|---|
| 1 | 2 |

### Three after two
"""

BAD = """## Two

A [missing file](missing.md), ![a missing picture](nothing.png),
[a heading that is not there](../README.md#nowhere) and [the web](https://example.org/x.md).

|---|---|
| 1 | 2 |
| 3 | 4 |

The layers, a table with no blank line above:
|---|---|
| a | b |

#### Four after two
"""

# (line, what the message says) of each fault in docs/bad.md.
WANT = [
    (1, "the first heading is a level 2, not #"),
    (3, "the link 'missing.md' leads to no file"),
    (3, "the image 'nothing.png' leads to no file"),
    (3, "the link '../README.md#nowhere' names no heading of README.md"),
    (6, "table rows that are no table (its header row missing)"),
    (10, "table rows that are no table (its header row missing)"),
    (14, "'Four after two' is a level 4 after a level 2"),
]


def main():
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        for name, text in [("README.md", GOOD), ("docs/bad.md", BAD), ("docs/p.png", "")]:
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        subprocess.run(["git", "-C", root, "init", "-q"], check=True)
        subprocess.run(["git", "-C", root, "add", "."], check=True)
        got = subprocess.run([sys.executable, os.path.join(HERE, "markdown_check.py"), root],
                             capture_output=True, text=True)
    lines = [l for l in got.stdout.splitlines() if l.startswith("FAIL ")]
    want = [f"FAIL docs/bad.md:{line}: {what}" for line, what in WANT]
    faults = 0
    for w in want:
        if w not in lines:
            print(f"not found: {w}")
            faults += 1
    for l in lines:
        if l not in want:
            print(f"found, not a fault: {l}")
            faults += 1
    if got.returncode != 1:
        print(f"status {got.returncode}, not 1; {got.stderr}")
        faults += 1
    print(f"{len(want)} faults of the fixture, {faults} missed or wrong")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
