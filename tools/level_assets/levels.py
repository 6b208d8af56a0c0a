"""Per level: the block templates and presets, the colour scheme and the scene itself, with the
camera placed so the grid fills the space between the top counters and the block bar."""

import math

from . import canvas as ui_canvas
from .templates import FIELD_OF_VIEW, PITCH

CELL = 1.0
ASPECT = 720 / 1280
SCREEN = (720, 1280)
HORIZONTAL_MARGIN = 44     # pixels kept free at each side of the grid
TOP_LIMIT = 1280 - ui_canvas.HUD_HEIGHT - 12

# (sky top, sky bottom, fog, ground, buildings, building highlight): one look per level.
SCHEMES = [
    ("Morning", "#7EC8F2", "#DFF3FF", "#CFE8F7", "#A9D08E", "#F2E6D8", "#FFFFFF"),
    ("Mint", "#6FD3C5", "#E4FBF4", "#D3F2EA", "#9FD6B4", "#FFF1E0", "#FFFFFF"),
    ("Peach", "#F7A98B", "#FFE9D6", "#FBD9C4", "#E9C79A", "#FFF4EA", "#FFE3C9"),
    ("Lavender", "#9C8CE8", "#EDE6FF", "#DCD3F7", "#B9B1DE", "#F5F0FF", "#FFFFFF"),
    ("Dusk", "#4B5BA8", "#F4B9A0", "#E2A7A0", "#9A93B8", "#E8D7E6", "#FFD7A8"),
    ("Sand", "#6DB3E8", "#FFF0C9", "#F6E3B5", "#E3CB8F", "#FFF8EC", "#FFFFFF"),
    ("Forest", "#5FAF8F", "#E0F5D8", "#C9E6C4", "#84BA7F", "#EFE8D8", "#FFFFFF"),
    ("Rose", "#E48AB0", "#FFE4EF", "#F7CDE0", "#D7A8C2", "#FFF0F6", "#FFFFFF"),
    ("Ocean", "#3C8DD4", "#CDEBFF", "#B6DDF6", "#86B9DA", "#EAF4FB", "#FFFFFF"),
    ("Night", "#1E2A5A", "#6B5FA8", "#4E4A86", "#4A5482", "#B5B9E6", "#FFE28A"),
]


def hex_color(rgb, alpha=None):
    text = "#" + "".join(f"{v:02X}" for v in rgb)
    return text + (f"{round(alpha * 255):02X}" if alpha is not None else "")


# Camera fit -------------------------------------------------------------------------------------

def _project(point, camera, pitch):
    """Design-screen pixels of a world point seen from `camera` tilted down by `pitch`."""
    s, c = math.sin(math.radians(pitch)), math.cos(math.radians(pitch))
    d = [point[i] - camera[i] for i in range(3)]
    forward = (0, -s, c)
    up = (0, c, s)
    z = sum(d[i] * forward[i] for i in range(3))
    y = sum(d[i] * up[i] for i in range(3))
    x = d[0]
    tan_v = math.tan(math.radians(FIELD_OF_VIEW / 2))
    return (SCREEN[0] / 2 * (1 + x / z / (tan_v * ASPECT)), SCREEN[1] / 2 * (1 + y / z / tan_v))


def _grid_on_screen(level, distance, shift):
    """Screen bounds of the grid and of blocks standing on it, for a rig on (0, 0, -shift)."""
    s, c = math.sin(math.radians(PITCH)), math.cos(math.radians(PITCH))
    camera = (0, distance * s, -shift - distance * c)
    half_w, half_d = level.columns * CELL / 2, level.rows * CELL / 2
    points = [_project((x, y, z), camera, PITCH)
              for x in (-half_w, half_w) for z in (-half_d, half_d) for y in (0, CELL)]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), max(xs), min(ys), max(ys)


def fit_camera(level, bottom):
    """The nearest camera distance and the rig's shift towards the viewer at which the grid
    fits between `bottom` and the top counters, centred in that band."""
    middle = (bottom + TOP_LIMIT) / 2
    distance = 4.0
    while True:
        low, high = -10.0, 10.0
        for _ in range(60):  # the grid's middle rises on screen as the rig moves towards us
            shift = (low + high) / 2
            _, _, y0, y1 = _grid_on_screen(level, distance, shift)
            low, high = (shift, high) if (y0 + y1) / 2 < middle else (low, shift)
        x0, x1, y0, y1 = _grid_on_screen(level, distance, shift)
        if (x0 >= HORIZONTAL_MARGIN and x1 <= SCREEN[0] - HORIZONTAL_MARGIN
                and y0 >= bottom and y1 <= TOP_LIMIT):
            return round(distance, 2), round(shift, 2)
        distance += 0.05


# Assets of one level ----------------------------------------------------------------------------

def block_template(index, block_index, block):
    return {"template": "Blocks/Block", "name": f"Level {index} Block {block_index}",
            "overrides": {"": {
                "Block": {"BlockCells": [[r, c] if t == 0 else [r, c, t]
                                         for r, c, t in block.cells]},
                "BlockBody": {"GlassColor": hex_color(block.color, 0.45)}}}}


def preset(index, block_index):
    return {"type": "BlockPreset", "Icon": f"block/{index}/{block_index}",
            "BlockPrefab": {"template": f"Blocks/Level_{index}/Block_{block_index}"}}


def color_scheme(index):
    _, sky1, sky2, fog, ground, buildings, highlight = SCHEMES[index % len(SCHEMES)]
    return {"type": "ColorSchemeObject", "colorScheme": {
        "skyMaterial": {"asset": "Materials/Sky"},
        "fogMaterial": {"asset": "Materials/Sky"},
        "fogMaterial1": {"asset": "Materials/Ground"},
        "buildingsMaterial": {"asset": "Materials/Buildings"},
        "skyColor1": sky1, "skyColor2": sky2, "fogColor": fog, "fogColor1": ground,
        "buildingsColor": buildings, "highlightColor": highlight}}


def star_position(level):
    """Row 0, column 0 at the grid's base, so that the grid's middle is the world's origin."""
    return [-(level.columns - 1) * CELL / 2, 0, (level.rows - 1) * CELL / 2]


def cell_centre(level, row, column, height):
    x0, _, z0 = star_position(level)
    return [x0 + column * CELL, height, z0 - row * CELL]


def props(level):
    """Toy cars behind and beside the grid, for the bursts to throw about."""
    w, d = level.columns / 2, level.rows / 2
    placed = [(-w * 0.55, d + 1.0, 90, "CarCoral"), (w * 0.5, d + 1.9, -90, "CarTeal"),
              (-w - 1.0, d * 0.4, 10, "CarSun"), (w + 1.0, -d * 0.3, 170, "CarCoral"),
              (w + 1.2, d + 1.0, 35, "CarSun"), (-w - 1.2, -d * 0.6, -20, "CarTeal")]
    cars = [{"template": "Props/Car", "name": f"Car {i}",
             "transform": {"position": [round(x, 2), 0, round(z, 2)], "rotation": [0, turn, 0]},
             "overrides": {"": {"MeshRenderer": {
                 "sharedMaterial": {"asset": f"Materials/{material}"}}}}}
            for i, (x, z, turn, material) in enumerate(placed)]
    return {"name": "Props", "children": cars}


def street(level):
    """The square the grid stands on, the road behind it where the cars park, and trees."""
    w, d = level.columns / 2, level.rows / 2
    road_z = d + 1.45

    def slab(name, material, size, position):
        return {"name": name, "transform": {"position": position, "scale": size},
                "components": [{"type": "MeshRenderer", "mesh": "cube",
                                "sharedMaterial": {"asset": f"Materials/{material}"}}]}
    trees = [(-w - 2.3, d + 0.2), (w + 2.4, d - 0.4), (-w - 2.1, -d - 0.2), (w + 2.2, -d - 0.8),
             (w + 3.1, road_z + 2.0)]
    return {"name": "Street", "children": [
        slab("Square", "Plaza", [level.columns + 0.8, 0.08, level.rows + 0.8], [0, -0.06, 0]),
        slab("Road", "Road", [80, 0.04, 2.4], [0, -0.08, road_z]),
        slab("Line", "RoadMark", [80, 0.045, 0.08], [0, -0.08, road_z]),
        *[{"template": "Props/Tree", "name": f"Tree {i}",
           "transform": {"position": [round(x, 2), -0.1, round(z, 2)]}}
          for i, (x, z) in enumerate(trees)]]}


def hints(level):
    markers = [{"template": "Cells/Hint", "name": f"Hint {i}", "active": False,
                "transform": {"position": cell_centre(level, row, column, 0.012)}}
               for i, (row, column) in enumerate(level.hint_cells())]
    return {"name": "Hints", "children": markers}


def canvas_overrides(index, level):
    rows = ui_canvas.bar_rows(len(level.blocks))
    overrides = {
        "Bar": {"RectTransform": {"sizeDelta": [0, ui_canvas.bar_height(rows)]}},
        "InGame/Complete": {"RectTransform": {"anchoredPosition": [0, ui_canvas.complete_y(rows)]}},
        "InGame/Undo": {"RectTransform": {"anchoredPosition": [90, ui_canvas.complete_y(rows)]}},
        "InGame/Hint": {"RectTransform": {"anchoredPosition": [-90, ui_canvas.complete_y(rows)]}},
        "InGame/Message": {"RectTransform": {
            "anchoredPosition": [0, ui_canvas.complete_y(rows) + 150]}},
        "Menu/Play": {"RectTransform": {"anchoredPosition": [0, ui_canvas.bar_height(rows) + 110]}},
    }
    if level.hint:
        x, y = ui_canvas.button_centre(len(level.blocks), level.hint.block_id)
        overrides["InGame/Tutorial"] = {"Tutorial": {
            "ButtonIdToHighlight": level.hint.block_id,
            "HighlightBlocks": [{"ref": f"Hints/Hint {i}"}
                                for i in range(len(level.hint_cells()))]}}
        overrides["InGame/Tutorial/Arrow"] = {
            "RectTransform": {"anchoredPosition": [round(x), round(y + 130)]}}
    return overrides


def scene(index, level):
    rows = ui_canvas.bar_rows(len(level.blocks))
    bottom = ui_canvas.complete_y(rows) + 70
    distance, shift = fit_camera(level, bottom)
    grid = {"type": "GridManager", "CellSize": [CELL, CELL, CELL],
            "StarPosition": star_position(level), "AcceptableDistanceToCell": 1,
            "Grid": level.layout,
            "Blocks": [{"asset": f"Presets/Level_{index}/Block_{i}"}
                       for i in range(len(level.blocks))],
            "CellMeshPref": {"template": "Cells/Tile"},
            "CompleteButton": {"ref": "Canvas/InGame/Complete"}}
    objects = [
        {"template": "Level/Systems"},
        {"template": "Level/CameraRig", "transform": {"position": [0, 0, -shift]},
         "overrides": {"Main Camera": {"transform": {"position": [0, 0, -distance]}}}},
        {"template": "Level/Environment"},
        {"name": "Look", "components": [
            {"type": "LevelColorScheme", "Scheme": {"asset": f"ColorSchemes/Level_{index}"}}]},
        street(level),
        props(level),
        {"template": "Level/Canvas", "overrides": canvas_overrides(index, level)},
        {"name": "Grid", "components": [grid]},
        # Fingers are read on the plane of the cell centres, where the blocks are dropped.
        {"name": "Touch", "components": [
            {"type": "TouchInput",
             "ScreenDepth": {"Conversion": "HeightPlane", "Distance": 0.5 * CELL}}]},
    ]
    if level.hint:
        objects.append(hints(level))
    return {"objects": objects}
