#!/usr/bin/env python3
"""Writes a copy of the asset folder whose first level has a ROWS x COLUMNS grid, to time how a
level of that size starts (and ends):

    bench/make_large_level.py assets /tmp/large 400 400
    farm-bench -- build/release/cellmates --headless --frames 3 --assets /tmp/large --data-dir /tmp/d
"""
import json
import shutil
import sys


def main():
    source, target, rows, columns = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target)
    path = f"{target}/scenes/Level_0.json"
    scene = json.load(open(path))

    def widen(node):
        for component in node.get("components", []):
            if component.get("type") == "GridManager":
                component["Grid"] = ["#" * columns] * rows
        for child in node.get("children", []):
            widen(child)

    for root in scene["objects"]:
        widen(root)
    json.dump(scene, open(path, "w"))


if __name__ == "__main__":
    main()
