#!/usr/bin/env python3
"""Checks that every include under src/ runs downward in the layer order.

Usage: check_layers.py SRC_DIR "folder;folder;..." [CMAKELISTS]
(the order of CMakeLists.txt, lowest first)

A file in folder F may include headers of F and of folders listed before F. An include of a later
folder (upward), of a folder missing from the order, or two folders that include each other, fail.
When CMAKELISTS is given, the DEPENDS of each `billara_layer(F DEPENDS ...)` there must name
exactly the folders that F includes.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
LAYER = re.compile(r'^\s*billara_layer\(\s*(\w+)([^)]*)\)', re.MULTILINE)


def declared_depends(cmakelists):
    """The DEPENDS of each billara_layer(...) call, by folder."""
    with open(cmakelists, encoding="utf-8") as f:
        text = f.read()
    depends = {}
    for folder, rest in LAYER.findall(text):
        words = rest.split()
        depends[folder] = set(words[words.index("DEPENDS") + 1:]) if "DEPENDS" in words else set()
    return depends


def check(src, order, cmakelists=None):
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []
    edges = set()
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        if folder not in rank:
            faults.append(f"src/{folder}/ is not in the layer order")
            continue
        for root, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    if target not in rank:
                        continue
                    if target != folder:
                        edges.add((folder, target))
                    if rank[target] > rank[folder]:
                        rel = os.path.relpath(path, os.path.dirname(src))
                        faults.append(f"{rel} includes {target}/ from the layer above {folder}/")
    for a, b in sorted(edges):
        if a < b and (b, a) in edges:
            faults.append(f"src/{a}/ and src/{b}/ include each other")
    if cmakelists:
        for folder, depends in sorted(declared_depends(cmakelists).items()):
            used = {b for a, b in edges if a == folder}
            for name in sorted(used - depends):
                faults.append(f"src/{folder}/ includes {name}/, which its DEPENDS does not name")
            for name in sorted(depends - used):
                faults.append(f"the DEPENDS of {folder} names {name}, which src/{folder}/ does not include")
    return faults


def main():
    src, order = sys.argv[1], [f for f in sys.argv[2].split(";") if f]
    faults = check(src, order, sys.argv[3] if len(sys.argv) > 3 else None)
    for fault in faults:
        print(fault)
    print(f"{0 if faults else 1} passed, {1 if faults else 0} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
