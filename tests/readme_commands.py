#!/usr/bin/env python3
"""tests/readme_commands.py ROOT: the README's first two commands are the
ones a newcomer needs and the ones CI runs: the first builds and runs a
program of the file programs, the second builds the same way and runs every
test, and .ci/run runs that second command as it is written."""
import os
import re
import sys

root = os.path.abspath(sys.argv[1])
with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
    commands = [l[4:] for l in f.read().split("\n\n")[1].split("\n") if l.startswith("    ")]
with open(os.path.join(root, ".ci", "run"), encoding="utf-8") as f:
    ci = [l.strip() for l in f]
with open(os.path.join(root, "programs"), encoding="utf-8") as f:
    programs = [l.strip() for l in f if re.match(r"[a-z]", l)]

faults = []
if len(commands) != 2:
    faults.append(f"the README opens with {len(commands)} commands, not two")
else:
    run, test = commands
    build = test.rsplit(" && ", 1)[0]
    if not any(run == f"{build} && ./build/{p}/{p}" for p in programs):
        faults.append(f"the first command '{run}' does not build as the second does and run a program")
    if not test.rsplit(" && ", 1)[1].startswith("ctest "):
        faults.append(f"the second command '{test}' runs no ctest")
    if test not in ci:
        faults.append(f"the second command '{test}' is not a line of .ci/run")
for f in faults:
    print("FAIL " + f)
print(f"the README's commands: {len(faults)} fault(s)")
sys.exit(1 if faults else 0)
