#!/usr/bin/env python3
"""Checks that the committed data is what its scripts write.

Runs tools/write_high_pressure_pipes.py, tools/write_code_numbers.py and then tools/draw_pictures.py
(the pictures page counts the code numbers; the family pictures follow the catalogue's families)
on a scratch copy of the repository's data/ and docs/ folders, and names every file
that differs from the committed one, one line each; exits with 1 when any does. A hand edit that
the next run of a script would undo, or a file a script writes that nobody committed, shows up
here: mend the script, run it and commit what it writes.

    tools/check_generated_data.py [repository]
"""

import os
import shutil
import subprocess
import sys
import tempfile

SCRIPTS = ("write_high_pressure_pipes.py", "write_code_numbers.py", "draw_pictures.py")
FOLDERS = ("data", "docs")


def files_under(folder):
    found = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            found[os.path.relpath(path, folder)] = path
    return found


def same_content(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def offences(repository):
    """The committed files that differ from what the scripts write, one sentence each."""
    found = []
    with tempfile.TemporaryDirectory() as scratch:
        os.makedirs(os.path.join(scratch, "tools"))
        for script in SCRIPTS:
            shutil.copy(os.path.join(repository, "tools", script), os.path.join(scratch, "tools", script))
        for folder in FOLDERS:
            shutil.copytree(os.path.join(repository, folder), os.path.join(scratch, folder))
        for script in SCRIPTS:
            subprocess.run([sys.executable, os.path.join(scratch, "tools", script)], check=True,
                           stdout=subprocess.DEVNULL)
        for folder in FOLDERS:
            written = files_under(os.path.join(scratch, folder))
            committed = files_under(os.path.join(repository, folder))
            for name in sorted(set(written) | set(committed)):
                shown = os.path.join(folder, name)
                if name not in written:
                    found.append(f"{shown} is committed, but no script writes it any more")
                elif name not in committed:
                    found.append(f"{shown} is written by the scripts, but not committed")
                elif not same_content(written[name], committed[name]):
                    found.append(f"{shown} differs from what the scripts write")
    return found


def main():
    repository = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = offences(os.path.abspath(repository))
    for offence in found:
        print(offence)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
