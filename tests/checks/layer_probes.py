#!/usr/bin/env python3
"""Compiles one-line probes with the flags of real sources (from compile_commands.json) to show
that the build, not a convention, keeps the layers apart: a header of a higher layer or of a
platform leaf is not found from below, while a header of the same or a lower layer is."""
import json
import os
import subprocess
import sys
import tempfile

from compile_flags import flags_of

# (source whose flags the probe borrows, header the probe includes, found?)
PROBES = [
    ("engine/core/Engine.cpp", "engine/core/GameObject.h", True),
    ("engine/core/Engine.cpp", "game/blocks/GridManager.h", False),
    ("engine/core/Engine.cpp", "app/GameRuntime.h", False),
    ("engine/core/Engine.cpp", "engine/render/gl/TextLayout.h", False),
    ("engine/ui/UISystem.cpp", "engine/platform/sdl/SdlEventPump.h", False),
    ("game/blocks/GridManager.cpp", "engine/core/Engine.h", True),
    ("game/blocks/GridManager.cpp", "app/GameRuntime.h", False),
    ("game/blocks/GridManager.cpp", "engine/render/gl/TextLayout.h", False),
    ("app/GameRuntime.cpp", "game/blocks/GridManager.h", True),
    ("app/GameRuntime.cpp", "engine/platform/sdl/WindowedHost.h", False),
    ("tests/support/TestWorld.cpp", "engine/render/gl/TextLayout.h", False),
]


def probe_command(entry, probe_path):
    return flags_of(entry) + ["-fsyntax-only", probe_path]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: layer_probes.py COMPILE_COMMANDS PROJECT_ROOT")
    commands, root = sys.argv[1], os.path.realpath(sys.argv[2])
    with open(commands) as f:
        entries = {os.path.realpath(e["file"]): e for e in json.load(f)}
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for source, header, found in PROBES:
            entry = entries.get(os.path.join(root, source))
            if entry is None:
                failures.append(f"{source} is not in {commands}")
                continue
            probe = os.path.join(scratch, "probe.cpp")
            with open(probe, "w") as f:
                f.write(f'#include "{header}"\n')
            run = subprocess.run(probe_command(entry, probe), cwd=entry["directory"],
                                 capture_output=True, text=True)
            missing = f"{header}: No such file or directory" in run.stderr
            if found and run.returncode != 0:
                failures.append(f"{header} should compile with the flags of {source}:\n{run.stderr}")
            elif not found and not (run.returncode != 0 and missing):
                failures.append(f"{header} must not be found with the flags of {source}"
                                + (f":\n{run.stderr}" if run.stderr else ""))
            else:
                print(f"{source}: {header} {'found' if found else 'not found'}, as it should be")
    if failures:
        print("\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
