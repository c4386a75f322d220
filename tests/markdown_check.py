#!/usr/bin/env python3
"""tests/markdown_check.py ROOT: every Markdown file of the tree that git
knows, read with markdown-it (CommonMark, with GitHub's tables), as a
reader's browser would render it. Fails, a line each, on:
  - a relative link or image whose file does not exist, or whose #anchor
    names no heading of its file (headings' anchors as GitHub makes them);
  - rows of a table that do not render as one (no header row above the
    |---| row);
  - a heading that skips a level (## after #, never ### after #), or a
    file whose first heading is not a #.
"""
import functools
import os
import re
import subprocess
import sys
import urllib.parse

from markdown_it import MarkdownIt


def parser():
    return MarkdownIt("commonmark").enable("table")


def slug(text):
    """The anchor GitHub gives a heading: lower case, punctuation but - and _
    dropped, each blank a -."""
    text = text.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def headings(tokens):
    """(level, text, line) of each heading."""
    out = []
    for i, t in enumerate(tokens):
        if t.type == "heading_open":
            inline = tokens[i + 1]
            text = "".join(c.content for c in inline.children if c.type in ("text", "code_inline"))
            out.append((int(t.tag[1]), text, t.map[0] + 1))
    return out


@functools.lru_cache(maxsize=None)
def anchors(path):
    """The anchors of a file's headings; a repeated one gets -1, -2..."""
    with open(path, encoding="utf-8") as f:
        tokens = parser().parse(f.read())
    seen, names = {}, set()
    for _, text, _ in headings(tokens):
        base = slug(text)
        n = seen.get(base, 0)
        seen[base] = n + 1
        names.add(base if n == 0 else f"{base}-{n}")
    return names


def targets(tokens):
    """(address, line, what) of each link and image."""
    for t in tokens:
        if t.type != "inline":
            continue
        for c in t.children or []:
            if c.type == "link_open":
                yield c.attrs.get("href", ""), t.map[0] + 1, "link"
            elif c.type == "image":
                yield c.attrs.get("src", ""), t.map[0] + 1, "image"


def check(root, name):
    path = os.path.join(root, name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    tokens = parser().parse(text)
    faults = []

    for address, line, what in targets(tokens):
        parts = urllib.parse.urlsplit(address)
        if parts.scheme or parts.netloc:
            continue  # outside the tree
        target = path if not parts.path else os.path.normpath(
            os.path.join(os.path.dirname(path), urllib.parse.unquote(parts.path)))
        if not os.path.exists(target):
            faults.append(f"{name}:{line}: the {what} '{address}' leads to no file")
        elif parts.fragment and target.endswith(".md") and parts.fragment not in anchors(target):
            faults.append(f"{name}:{line}: the {what} '{address}' names no heading of {os.path.relpath(target, root)}")

    # A table's rows that are no table: in a paragraph, a |---| row, or two
    # lines between pipes one after the other.
    row = re.compile(r"^\s*\|.*\|\s*$")
    rule = re.compile(r"^\s*\|(\s*:?-+:?\s*\|)+\s*$")
    for i, t in enumerate(tokens):
        if t.type == "paragraph_open":
            lines = tokens[i + 1].content.split("\n")
            rows = [row.match(l) is not None for l in lines]
            if any(rule.match(l) for l in lines) or any(a and b for a, b in zip(rows, rows[1:])):
                faults.append(f"{name}:{t.map[0] + 1}: table rows that are no table (its header row missing)")

    levels = headings(tokens)
    if levels and levels[0][0] != 1:
        faults.append(f"{name}:{levels[0][2]}: the first heading is a level {levels[0][0]}, not #")
    for (before, _, _), (level, text, line) in zip(levels, levels[1:]):
        if level > before + 1:
            faults.append(f"{name}:{line}: '{text}' is a level {level} after a level {before}")
    return faults


def main():
    root = os.path.abspath(sys.argv[1])
    names = subprocess.run(["git", "-C", root, "ls-files", "*.md"], capture_output=True, text=True,
                           check=True).stdout.split()
    faults = [f for name in names for f in check(root, name)]
    for f in faults:
        print("FAIL " + f)
    print(f"{len(names)} Markdown files read, {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
