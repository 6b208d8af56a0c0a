#!/usr/bin/env python3
"""Fails when a component header reaches the JSON library. A component, plain struct or data
asset names its fields with engine/assets/FieldTable.h alone; the library itself is for the
registration and loader files. Each header that declares a field table or derives from
Component is compiled on its own with the real flags of a source of its layer (from
compile_commands.json), and the chain of includes that brings the library is printed."""
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from compile_flags import flags_of

LIBRARY = "nlohmann/json.hpp"
# Whose flags a header of each folder is compiled with.
LAYER_SOURCES = {"engine": "engine/core/Engine.cpp", "game": "game/blocks/GridManager.cpp"}
# Platform leaves are compiled with other flags and hold no scene-data types.
LEAF_DIRS = ("engine/render/gl/", "engine/platform/sdl/", "engine/audio/sdl/")
# Must reach the library: shows the probe sees it at all.
READING_HEADER = "engine/assets/Registry.h"
COMPONENT = re.compile(r"static\s+void\s+Fields\s*\(|:\s*public\s+(engine::)?Component\b")


def chain_to_library(entry, header, scratch):
    """The include chain from `header` to the library, or None when it is not reached."""
    probe = os.path.join(scratch, header.replace("/", "_") + ".cpp")
    with open(probe, "w") as f:
        f.write(f'#include "{header}"\n')
    run = subprocess.run(flags_of(entry) + ["-H", "-fsyntax-only", probe], cwd=entry["directory"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return ["(does not compile on its own)"] + run.stderr.splitlines()[:5]
    stack = []
    for line in run.stderr.splitlines():
        match = re.match(r"^(\.+) (.*)$", line)
        if not match:
            continue
        depth = len(match.group(1))
        del stack[depth - 1:]
        stack.append(match.group(2))
        if match.group(2).endswith(LIBRARY):
            return stack
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: json_reach.py COMPILE_COMMANDS PROJECT_ROOT")
    with open(sys.argv[1]) as f:
        entries = {os.path.realpath(e["file"]): e for e in json.load(f)}
    root = os.path.realpath(sys.argv[2])
    layer_entries = {}
    for layer, source in LAYER_SOURCES.items():
        layer_entries[layer] = entries.get(os.path.join(root, source))
        if layer_entries[layer] is None:
            sys.exit(f"{source} is not in {sys.argv[1]}")
    headers = []
    for layer in LAYER_SOURCES:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                path = os.path.relpath(os.path.join(folder, name), root)
                if not name.endswith(".h") or path.startswith(LEAF_DIRS):
                    continue
                with open(os.path.join(root, path)) as f:
                    if COMPONENT.search(f.read()):
                        headers.append(path)
    if len(headers) < 40:
        sys.exit(f"found only {len(headers)} component headers: the pattern no longer matches")
    with tempfile.TemporaryDirectory() as scratch:
        def check(header):
            return header, chain_to_library(layer_entries[header.split("/")[0]], header, scratch)

        with ThreadPoolExecutor(4) as pool:
            results = list(pool.map(check, headers + [READING_HEADER]))
    failures = [(h, chain) for h, chain in results[:-1] if chain]
    if not results[-1][1]:
        failures.append((READING_HEADER, ["does not reach " + LIBRARY + ": the probe is blind"]))
    for header, chain in failures:
        print(f"{header}:")
        for step in chain:
            print(f"    {step}")
    print(f"{len(headers)} component headers checked, {len(failures)} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
