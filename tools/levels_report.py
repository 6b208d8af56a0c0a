#!/usr/bin/env python3
"""Draws the measured difficulty of every level as a PNG: one bar a level on a log scale, its
colour the level's number of solutions, a faint line between groups of five.

    tools/levels_report.py LEVEL_DESIGN_BINARY OUT.png

The figures come from `level_design measure --tsv`, so the picture shows what the game's own
measure says. Written with zlib and struct only, so it needs nothing beyond Python itself.
"""

import math
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 1200, 520
LEFT, RIGHT, TOP, BOTTOM = 96, 24, 64, 64
BACKGROUND = (250, 250, 250)
INK = (40, 44, 60)
FAINT = (220, 222, 230)
BY_SOLUTIONS = {1: (0, 114, 178), 2: (0, 158, 115), 3: (230, 159, 0)}
MANY = (150, 150, 160)

# A 3 x 5 pixel font, drawn: the glyphs of each group stand side by side, three columns each
# with a column of space between them, top row first.
FONT = {
    "0123456789+-(),.:/ ": (
        "### .#. ### ### #.# ### ### ### ### ### ... ... .#. .#. ... ... ... ..# ...",
        "#.# ##. ..# ..# #.# #.. #.. ..# #.# #.# .#. ... #.. ..# ... ... .#. ..# ...",
        "#.# .#. ### ### ### ### ### ..# ### ### ### ### #.. ..# ... ... ... .#. ...",
        "#.# .#. #.. ..# ..# ..# #.# .#. #.# ..# .#. ... #.. ..# .#. ... .#. #.. ...",
        "### ### ### ### ..# ### ### .#. ### ### ... ... .#. .#. #.. .#. ... #.. ...",
    ),
    "ABCDEFGHIKLMNOPRSTUVWY": (
        ".#. ##. .## ##. ### ### .## #.# ### #.# #.. #.# ##. .#. ##. ##. .## ### #.# #.# #.# #.#",
        "#.# #.# #.. #.# #.. #.. #.. #.# .#. #.# #.. ### #.# #.# #.# #.# #.. .#. #.# #.# #.# #.#",
        "### ##. #.. #.# ##. ##. #.# ### .#. ##. #.. ### #.# #.# ##. ##. .#. .#. #.# #.# ### .#.",
        "#.# #.# #.. #.# #.. #.. #.# #.# .#. #.# #.. #.# #.# #.# #.. #.# ..# .#. #.# #.# ### .#.",
        "#.# ##. .## ##. ### #.. .## #.# ### #.# ### #.# #.# .#. #.. #.# ##. .#. ### .#. #.# .#.",
    ),
}
# Each glyph as fifteen bits, "1" for ink, row by row from the top.
GLYPHS = {char: "".join(row[4 * i:4 * i + 3] for row in rows).replace("#", "1").replace(".", "0")
          for chars, rows in FONT.items() for i, char in enumerate(chars)}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [bytearray(BACKGROUND * width) for _ in range(height)]

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, int(y0)), min(self.height, int(y1))):
            row = self.pixels[y]
            for x in range(max(0, int(x0)), min(self.width, int(x1))):
                row[3 * x:3 * x + 3] = bytes(color)

    def text(self, x, y, words, color=INK, scale=2):
        """Upper-case text with its top left corner at (x, y)."""
        for i, char in enumerate(words.upper()):
            glyph = GLYPHS.get(char, GLYPHS[" "])
            for bit, on in enumerate(glyph):
                if on == "1":
                    gx = x + (4 * i + bit % 3) * scale
                    gy = y + (bit // 3) * scale
                    self.rect(gx, gy, gx + scale, gy + scale, color)

    @staticmethod
    def text_width(words, scale=2):
        return (4 * len(words) - 1) * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_measures(tool):
    out = subprocess.run([tool, "measure", "--tsv"], check=True, capture_output=True,
                         text=True).stdout
    lines = out.strip().splitlines()[1:]
    levels = []
    for line in lines:
        _, _, _, _, solutions, difficulty = line.split("\t")
        levels.append((int(solutions.rstrip("+")), int(difficulty.rstrip("+"))))
    return levels


def draw(levels):
    canvas = Canvas(WIDTH, HEIGHT)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    decades = max(1, math.ceil(math.log10(max(d for _, d in levels))))

    def y_of(value):
        return TOP + plot_h * (1 - math.log10(max(value, 1)) / decades)
    for decade in range(decades + 1):
        y = y_of(10 ** decade)
        canvas.rect(LEFT, y, LEFT + plot_w, y + 1, FAINT)
        label = str(10 ** decade)
        canvas.text(LEFT - 10 - Canvas.text_width(label), y - 5, label)
    step = plot_w / len(levels)
    for group in range(0, len(levels) + 1, 5):
        canvas.rect(LEFT + group * step, TOP, LEFT + group * step + 1, TOP + plot_h, FAINT)
    for i, (solutions, difficulty) in enumerate(levels):
        x0 = LEFT + i * step + 2
        canvas.rect(x0, y_of(difficulty), x0 + step - 4, TOP + plot_h,
                    BY_SOLUTIONS.get(solutions, MANY))
        if (i + 1) % 5 == 0 or i == 0:
            label = str(i + 1)
            canvas.text(x0 + (step - 4) / 2 - Canvas.text_width(label) / 2, TOP + plot_h + 10,
                        label)
    canvas.rect(LEFT, TOP + plot_h, LEFT + plot_w, TOP + plot_h + 2, INK)
    canvas.text(LEFT, 20, "difficulty per level: search nodes to find every solution (log scale)",
                scale=3)
    canvas.text(LEFT + plot_w / 2 - Canvas.text_width("level") / 2, HEIGHT - 24, "level")
    x = LEFT + plot_w
    for name, color in reversed([("1 solution", BY_SOLUTIONS[1]), ("2", BY_SOLUTIONS[2]),
                                 ("3", BY_SOLUTIONS[3]), ("4 or more", MANY)]):
        x -= Canvas.text_width(name) + 40
        canvas.rect(x, TOP - 22, x + 14, TOP - 8, color)
        canvas.text(x + 20, TOP - 20, name)
    return canvas.png()


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    levels = read_measures(sys.argv[1])
    with open(sys.argv[2], "wb") as out:
        out.write(draw(levels))
    print(f"wrote {sys.argv[2]}: {len(levels)} levels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
