#!/usr/bin/env python3
"""Writes the level scenes and the templates and data assets they share, into assets/.

The level designs, block colours and opponent names are read from content/ (one file a level
in content/levels/, see tools/level_assets/designs.py for the format); run this again after
changing any of them. The hand-written materials under assets/data/Materials are left alone.

    tools/make_levels.py          write the files (only those that changed)
    tools/make_levels.py --check  exit 1 if any file is not what this would write
"""

import argparse
import sys
from pathlib import Path

from level_assets import canvas, designs, jsonfmt, levels, templates

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"


def planned_files():
    """Asset path -> content."""
    files = {}
    level_list = designs.read_levels(ROOT)
    for path, template in templates.all_templates(len(level_list)).items():
        files[f"resources/{path}.json"] = template
    files["resources/Level/Canvas.json"] = canvas.canvas()
    for path, asset in templates.animations().items():
        files[f"data/{path}.json"] = asset
    for index, level in enumerate(level_list):
        for b, block in enumerate(level.blocks):
            files[f"resources/Blocks/Level_{index}/Block_{b}.json"] = \
                levels.block_template(index, b, block)
            files[f"data/Presets/Level_{index}/Block_{b}.json"] = levels.preset(index, b)
        files[f"data/ColorSchemes/Level_{index}.json"] = levels.color_scheme(index)
        files[f"scenes/Level_{index}.json"] = levels.scene(index, level)
    names = designs.read_opponent_names(ROOT)
    files["data/Opponents/Names.json"] = {"type": "TextAsset", "text": "\n".join(names)}
    files["data/Opponents/Users.json"] = {
        "type": "RandomUserSO", "UsernamesAsset": {"asset": "Opponents/Names"},
        "FlagsSprite": [f"flag/{i}" for i in range(10)], "Usernames": names}
    files["build.json"] = {"scenes": [f"Level_{i}" for i in range(len(level_list))]}
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    try:
        planned = planned_files()
    except designs.DesignError as error:
        print(error, file=sys.stderr)
        return 2
    for relative, content in planned.items():
        path = ASSETS / relative
        text = jsonfmt.dumps(content) + "\n"
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(relative)
        elif jsonfmt.write(path, content):
            print(f"wrote {relative}")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
