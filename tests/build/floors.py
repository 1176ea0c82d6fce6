#!/usr/bin/env python3
"""Each folder of the program includes only itself and the folders below it.

The floors, from the ground up, are the ones the README's folder table gives;
folders on one floor do not include each other. Prints every include that
reaches up or sideways and exits 1 when there is one.
"""
import os
import re
import sys

FLOORS = [
    ["files"],
    ["ui"],
    ["masters"],
    ["transfer", "books", "backup"],
    ["pay", "clock"],
    ["roster", "daily"],
    ["shift", "analysis"],
    ["app", "tools"],
]

floor_of = {folder: n for n, floor in enumerate(FLOORS) for folder in floor}
include = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')


def main(root):
    wrong = []
    for folder, floor in floor_of.items():
        for here, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(here, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = include.match(line)
                        if not m or m.group(1) == folder or m.group(1) not in floor_of:
                            continue
                        if floor_of[m.group(1)] >= floor:
                            wrong.append(f"{os.path.relpath(path, root)}:{number}: {line.strip()}")
    for w in wrong:
        print(w)
    if wrong:
        print(f"{len(wrong)} include(s) reach a folder that is not below their own (README, Folder layout)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
