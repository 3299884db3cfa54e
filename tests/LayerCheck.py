#!/usr/bin/env python3
"""Fails when a library of the program includes a header of a library it may not use.

The libraries stand in layers (the folder list of the top CMakeLists.txt, lowest first): each may
use only itself and the libraries before it, and of those only what its CMake target links (the
links of the layer table the build writes). A header from a higher layer, or from one the target
does not link, would still compile, since every library shares the src/ include root, and would
tie the lower layer to the higher one unseen.

  LayerCheck.py <source root> <layer table>

The layer table has a line per library, lowest first: its folder under src/, then the folders of
every library its target links, directly or through others.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(table):
    layers = []
    for line in pathlib.Path(table).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if fields:
            layers.append((fields[0], set(fields[1:])))
    return layers


def owning_folder(path, folders):
    """The layer folder a project path belongs to: the longest folder that is a prefix of it."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    layers = read_layers(argv[2])
    folders = [folder for folder, _ in layers]
    order = {folder: index for index, folder in enumerate(folders)}
    faults = []
    linked_by = dict(layers)
    for source in sorted((root / "src").rglob("*")):
        if source.suffix not in (".h", ".cpp", ".in") or not source.is_file():
            continue
        relative = source.relative_to(root / "src").as_posix()
        folder = owning_folder(relative, folders)
        if folder is None:
            continue
        for number, text in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            target = owning_folder(match.group(1), folders)
            if target is None or target == folder:
                continue
            where = f"src/{relative}:{number}"
            if order[target] > order[folder]:
                faults.append(f"{where}: includes {match.group(1)} from the higher layer {target}")
            elif target not in linked_by[folder]:
                faults.append(f"{where}: includes {match.group(1)}, but the library of {folder} "
                              f"does not link that of {target}")
    if faults:
        print("Includes that break the order of the libraries (move what both need to the lower "
              "layer, or link the library):")
        print("\n".join(faults))
        return 1
    print(f"Every include of the {len(layers)} libraries names its own layer or one it links below it.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
