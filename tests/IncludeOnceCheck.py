#!/usr/bin/env python3
"""Fails when a source or header of the project includes one header twice.

A second include of a header is harmless to the compiler (every header has #pragma once), but it
hides which includes a file really needs: when one copy is removed as unused, the other keeps the
file compiling, and a list that grows by copies is read by nobody. Includes in branches of one
#if that exclude each other (an #if and its #else) are not counted as twice.

  IncludeOnceCheck.py <source root>

Every .h and .cpp under src/, tests/, bench/ and tools/ is read.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])')
OPENING = re.compile(r'^\s*#\s*if(n?def)?\b')
BRANCH = re.compile(r'^\s*#\s*(elif|else)\b')
CLOSING = re.compile(r'^\s*#\s*endif\b')
FOLDERS = ("src", "tests", "bench", "tools")


def can_both_hold(first, second):
    """Two places (paths of (block, branch) pairs) are read together unless they lie in different
    branches of one block."""
    for (block_a, branch_a), (block_b, branch_b) in zip(first, second):
        if block_a != block_b:
            return True
        if branch_a != branch_b:
            return False
    return True


def repeated_includes(text):
    """(line, include, first line) for every include the file already made where both are read."""
    found = []
    seen = {}
    path = []
    blocks = 0
    for number, line in enumerate(text.splitlines(), 1):
        if OPENING.match(line):
            blocks += 1
            path.append((blocks, 0))
        elif BRANCH.match(line) and path:
            block, branch = path[-1]
            path[-1] = (block, branch + 1)
        elif CLOSING.match(line) and path:
            path.pop()
        match = INCLUDE.match(line)
        if not match:
            continue
        name = match.group(1)
        place = tuple(path)
        for first_number, first_place in seen.get(name, []):
            if can_both_hold(first_place, place):
                found.append((number, name, first_number))
                break
        seen.setdefault(name, []).append((number, place))
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    faults = []
    files = 0
    for folder in FOLDERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            files += 1
            relative = source.relative_to(root).as_posix()
            for number, name, first in repeated_includes(source.read_text(encoding="utf-8")):
                faults.append(f"{relative}:{number}: includes {name} again (first on line {first})")
    if faults:
        print("Headers included twice in one file (remove the later include):")
        print("\n".join(faults))
        return 1
    print(f"None of the {files} sources and headers includes a header twice.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
