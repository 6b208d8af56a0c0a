#!/usr/bin/env python3
"""Fails when an include inside engine/ or game/ goes against the folder order.

The order is the table under "## Folder order" in ARCHITECTURE.md: a row per layer, its folders
lowest first. A file may include headers of its own folder and of the folders before it in its
layer's row; an include of a later folder, of an unlisted folder, or of game/ from engine/ is
reported with the file, the line and the include. Since every include then points to the left,
no two folders can include each other.

usage: folder_order.py PROJECT_ROOT
"""
import os
import re
import sys

LAYERS = ("engine", "game")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:engine|game)/[^">]+)[">]')
ROW = re.compile(r"^\|\s*(engine|game)\s*\|(.*)\|\s*$")


def read_order(architecture_path):
    """{layer: [folder, ...]} from the folder-order table, folders relative to the layer."""
    order = {}
    in_section = False
    with open(architecture_path, encoding="utf-8") as text:
        for line in text:
            if line.startswith("## "):
                in_section = line.strip() == "## Folder order"
                continue
            match = ROW.match(line) if in_section else None
            if match:
                folders = [f.strip().strip("`") for f in match.group(2).split(",")]
                order[match.group(1)] = [f for f in folders if f]
    return order


def folder_of(path, order):
    """The listed folder (layer/folder) that holds `path`, or None. A `detail` folder belongs to
    its parent; the longest listed folder wins (render/gl before render)."""
    parts = path.split("/")
    layer = parts[0]
    inside = [p for p in parts[1:-1] if p != "detail"]
    best = None
    for folder in order.get(layer, []):
        folder_parts = folder.split("/")
        if inside[: len(folder_parts)] == folder_parts:
            if best is None or len(folder_parts) > len(best.split("/")):
                best = folder
    return f"{layer}/{best}" if best else None


def rank(folder, order):
    layer, name = folder.split("/", 1)
    return order[layer].index(name)


def source_files(root):
    for layer in LAYERS:
        for directory, subdirs, files in os.walk(os.path.join(root, layer)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def check(root):
    """The list of faults, each one line naming the file (and line) at fault."""
    architecture = os.path.join(root, "ARCHITECTURE.md")
    order = read_order(architecture)
    faults = [f"ARCHITECTURE.md: no folder-order row for {layer}/" for layer in LAYERS
              if layer not in order]
    if faults:
        return faults
    for path in source_files(root):
        source = folder_of(path, order)
        if source is None:
            faults.append(f"{path}: its folder is not in the folder order of ARCHITECTURE.md")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                where = f'{path}:{number}: #include "{header}"'
                target = folder_of(header, order)
                if target is None:
                    faults.append(f"{where}: its folder is not in the folder order")
                elif target.split("/")[0] != source.split("/")[0]:
                    if source.startswith("engine/"):
                        faults.append(f"{where}: engine/ may not include game/")
                elif rank(target, order) > rank(source, order):
                    faults.append(f"{where}: {source} may not include {target}, "
                                  "which comes after it in the folder order")
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print("move the header down, or let the lower folder raise an event the higher one "
              "subscribes to; the order is in ARCHITECTURE.md under 'Folder order'")
        return 1
    print("every include in engine/ and game/ follows the folder order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
