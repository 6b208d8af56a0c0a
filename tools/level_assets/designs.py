"""The hand-made levels, read straight from the game's own table (game/content/LevelDesigns.cpp)
and its block colours (game/content/Palette.cpp), so the level designs live in one place."""

import re
from dataclasses import dataclass, field
from pathlib import Path
from typing import List, Optional, Tuple

Offset = Tuple[int, int, int]  # row, column, tier


@dataclass
class Hint:
    block_id: int
    cell: Offset


@dataclass
class Block:
    cells: List[Offset]
    color: Tuple[int, int, int]


@dataclass
class Level:
    layout: List[str]
    blocks: List[Block]
    hint: Optional[Hint] = None
    active: List[Tuple[int, int]] = field(default_factory=list)

    @property
    def rows(self):
        return len(self.layout)

    @property
    def columns(self):
        return max(len(row) for row in self.layout)

    def hint_cells(self):
        if not self.hint:
            return []
        r0, c0, _ = self.hint.cell
        # A block cell's row counts away from the viewer, the grid's rows towards it.
        return [(r0 - r, c0 + c) for r, c, _ in self.blocks[self.hint.block_id].cells]


def shape_from_picture(picture: List[str]) -> List[Offset]:
    """As ShapeFromPicture: the origin is the leftmost cell of the bottom line, listed first;
    the other cells follow line by line from the top, rows counted upward."""
    bottom = len(picture) - 1
    origin_column = picture[-1].index("#")
    cells = [(0, 0, 0)]
    for line, text in enumerate(picture):
        for column, mark in enumerate(text):
            offset = (bottom - line, column - origin_column, 0)
            if mark == "#" and offset != (0, 0, 0):
                cells.append(offset)
    return cells


def _sketch_source(source: str) -> str:
    start = source.index("std::vector<LevelSketch> Sketches() {")
    end = source.index("// clang-format on", start)
    body = source[source.index("return", start) + len("return"):end]
    body = re.sub(r"//[^\n]*", "", body)
    body = body[: body.rindex("}")]  # the function's closing brace
    body = body.strip().rstrip(";")
    body = re.sub(r"TutorialHint\{(\d+),\s*\{([^{}]*)\}\}", r"TutorialHint(\1, (\2))", body)
    body = body.replace("std::nullopt", "None")
    return body.replace("{", "[").replace("}", "]")


def read_levels(root: Path) -> List[Level]:
    source = (root / "game/content/LevelDesigns.cpp").read_text()
    colors = read_block_colors(root)
    sketches = eval(_sketch_source(source), {"__builtins__": {}},  # noqa: S307 - our own file
                    {"TutorialHint": lambda block, cell: Hint(block, tuple(cell)), "None": None})
    levels = []
    for layout, pictures, hint in sketches:
        blocks = [Block(shape_from_picture(p), colors[i % len(colors)])
                  for i, p in enumerate(pictures)]
        active = [(r, c) for r, row in enumerate(layout) for c, mark in enumerate(row)
                  if mark == "#"]
        levels.append(Level(layout, blocks, hint, active))
    return levels


def read_block_colors(root: Path) -> List[Tuple[int, int, int]]:
    source = (root / "game/content/Palette.cpp").read_text()
    table = source[source.index("BlockColors()"):source.index("BlockColor(std::size_t")]
    return [tuple(int(v) for v in m) for m in
            re.findall(r"FromBytes\((\d+),\s*(\d+),\s*(\d+)\)", table)]


def read_opponent_names(root: Path) -> List[str]:
    source = (root / "game/content/OpponentNames.cpp").read_text()
    table = source[source.index("names{"):source.index("};", source.index("names{"))]
    return re.findall(r'"([^"]*)"', table)
