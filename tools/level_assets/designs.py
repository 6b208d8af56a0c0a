"""The level designs and the data they share with the game, read from content/: one file a level
(content/levels/level_NN.json, NN its build index), the block colours and the opponent names.
The game carries the same files inside its binary, so both read one source.

A level file:

    {
      "about": "what the level is for, in a line",
      "layout": ["###", "#.#"],         rows of the grid, the far edge first: '#' a cell, '.' a hole
      "blocks": [["##", "#."], ...],    each a picture drawn as on the screen, top line first
      "hint": {"block": 0, "cell": [1, 0]}    optional: the tutorial's block and its origin cell
    }
"""

import json
import re
from dataclasses import dataclass, field
from pathlib import Path
from typing import List, Optional, Tuple

Offset = Tuple[int, int, int]  # row, column, tier

LEVEL_NAME = re.compile(r"level_(\d{2})\.json")


class DesignError(ValueError):
    """A content file that does not describe what it should; the message names the file."""


@dataclass
class Hint:
    block_id: int
    cell: Offset


@dataclass
class Block:
    cells: List[Offset]
    color: Tuple[int, int, int]
    picture: List[str] = field(default_factory=list)


@dataclass
class Level:
    layout: List[str]
    blocks: List[Block]
    hint: Optional[Hint] = None
    active: List[Tuple[int, int]] = field(default_factory=list)
    about: str = ""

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


def content_dir(root: Path) -> Path:
    return root / "content"


def level_files(root: Path) -> List[Path]:
    """The level files in build order; their numbers must run 00, 01, ... without a gap."""
    files = sorted(p for p in (content_dir(root) / "levels").glob("*.json"))
    for index, path in enumerate(files):
        match = LEVEL_NAME.fullmatch(path.name)
        if not match or int(match.group(1)) != index:
            raise DesignError(f"{path}: expected level_{index:02d}.json here (files are "
                              "numbered from 00 without a gap)")
    return files


def shape_from_picture(picture: List[str]) -> List[Offset]:
    """The origin is the leftmost cell of the bottom line, listed first; the other cells follow
    line by line from the top, rows counted upward."""
    if not picture or "#" not in picture[-1]:
        raise DesignError("a block picture needs a cell in its bottom line")
    bottom = len(picture) - 1
    origin_column = picture[-1].index("#")
    cells = [(0, 0, 0)]
    for line, text in enumerate(picture):
        for column, mark in enumerate(text):
            if mark not in "#.":
                raise DesignError(f"block picture line {line}: expected '#' or '.', "
                                  f"found {mark!r}")
            offset = (bottom - line, column - origin_column, 0)
            if mark == "#" and offset != (0, 0, 0):
                cells.append(offset)
    return cells


def _read_json(path: Path):
    try:
        return json.loads(path.read_text())
    except (OSError, json.JSONDecodeError) as error:
        raise DesignError(f"{path}: {error}") from error


def parse_level(data, colors, where="level") -> Level:
    try:
        layout = list(data["layout"])
        pictures = [list(p) for p in data["blocks"]]
        if not layout or not pictures:
            raise DesignError("a level needs a layout and at least one block")
        if any(mark not in "#." for row in layout for mark in row):
            raise DesignError("a layout row holds only '#' and '.'")
        blocks = [Block(shape_from_picture(p), colors[i % len(colors)], p)
                  for i, p in enumerate(pictures)]
        hint = None
        if "hint" in data:
            block, (row, column) = data["hint"]["block"], data["hint"]["cell"]
            if not 0 <= block < len(blocks):
                raise DesignError(f"the hint names block {block} of {len(blocks)}")
            hint = Hint(block, (row, column, 0))
    except (KeyError, TypeError, ValueError) as error:
        raise DesignError(f"{where}: {error}") from error
    active = [(r, c) for r, row in enumerate(layout) for c, mark in enumerate(row) if mark == "#"]
    return Level(layout, blocks, hint, active, data.get("about", ""))


def read_levels(root: Path) -> List[Level]:
    colors = read_block_colors(root)
    levels = [parse_level(_read_json(path), colors, str(path)) for path in level_files(root)]
    _add_lessons(root, levels)
    return levels


def _add_lessons(root: Path, levels: List[Level]):
    """A lesson (content/lessons.json) gives a level that brings in a new idea its hint."""
    path = content_dir(root) / "lessons.json"
    if not path.exists():
        return
    try:
        for lesson in _read_json(path)["lessons"]:
            index = lesson["level"]
            if not 0 <= index < len(levels) or levels[index].hint:
                raise DesignError(f"level {index} is not a level without a hint")
            block, (row, column) = lesson["hint"]["block"], lesson["hint"]["cell"]
            if not 0 <= block < len(levels[index].blocks):
                raise DesignError(f"level {index} has no block {block}")
            levels[index].hint = Hint(block, (row, column, 0))
    except (KeyError, TypeError, ValueError) as error:
        raise DesignError(f"{path}: {error}") from error


def read_block_colors(root: Path) -> List[Tuple[int, int, int]]:
    path = content_dir(root) / "block_colors.json"
    return [tuple(entry["rgb"]) for entry in _read_json(path)["colors"]]


def read_opponent_names(root: Path) -> List[str]:
    return list(_read_json(content_dir(root) / "opponent_names.json")["names"])
