"""The object templates every level scene shares: the run-wide systems, the camera rig, the
surroundings, the block and its character, the cell tile and marker, the bar's button and the
small effect and prop templates."""

from .ui import BUTTON_LIGHT, GOLD, icon, image, node, rect

PITCH = 52
FIELD_OF_VIEW = 60
FIT_MARKER = "#AAE8FF"    # pale blue: a cell that fits
NO_FIT_MARKER = "#7A1640"  # dark wine: one that does not; apart in lightness, not only hue


def systems(unique_levels):
    """`unique_levels`: the levels played in order before the random replay starts."""
    track = {"costMultiply": 20, "stepUpgrade": 0.0, "upgradeLevel": 1, "upgradeCost": 110}
    return node("Systems",
                {"type": "StaticManager", "uniqueLevelsCount": unique_levels,
                 "playerData": {"money": 0, "equippedHatID": 0, "equippedWeaponID": 0,
                                "playerUpgradeData": [track, track],
                                "allLevelComplete": False}},
                {"type": "SoundManager", "BlockPlacedSound": "block_placed",
                 "BlockBackSound": "block_back", "BlowSound": "burst", "WinSound": "win",
                 "TapSound": "tap", "TickSound": "tick", "MusicLoop": "music"},
                {"type": "TallyraManager"},
                {"type": "ScenePersistentObject"},
                {"type": "LevelLengthTimer"})


def camera_rig():
    camera = node("Main Camera",
                  {"type": "Camera", "orthographic": False, "fieldOfView": FIELD_OF_VIEW,
                   "nearClipPlane": 0.3, "farClipPlane": 150, "backgroundColor": "#CFE8F7"},
                  {"type": "CameraConstantWidth", "DefaultResolution": [720, 1280],
                   "useUpdate": True},
                  {"type": "FixMobileDepth"},
                  tag="MainCamera", transform={"position": [0, 0, -10]})
    return node("Camera Rig",
                {"type": "MovingCamera", "Damping": 10, "PitchMin": 10, "PitchMax": 60},
                children=[camera], transform={"rotation": [PITCH, 0, 0]})


# Surroundings -----------------------------------------------------------------------------------

# (mesh index, x, z, turn, scale): a street of houses just behind the largest grid, taller
# ones behind them, and a few down the sides.
BUILDINGS = [
    (3, -8.0, 12.5, 0, 1.5), (0, -4.8, 12.0, 0, 1.6), (1, -1.8, 13.0, 0, 1.4), (3, 1.8, 12.2, 0, 1.4),
    (0, 5.0, 12.6, 0, 1.6), (1, 8.2, 12.0, 0, 1.5), (2, -10.5, 17.0, 0, 1.7), (1, -6.5, 17.5, 5, 1.9),
    (2, -1.0, 18.0, 0, 1.6), (0, 3.5, 17.0, 0, 2.1), (2, 7.5, 17.5, -5, 1.8), (1, 11.5, 16.5, 0, 1.8),
    (3, -10.0, 6.0, 90, 1.5), (0, -10.5, 1.5, 90, 1.7), (3, 10.0, 6.5, -90, 1.5), (1, 10.5, 2.0, -90, 1.6),
]


def environment():
    sky = node("Sky", {"type": "MeshRenderer", "mesh": "quad",
                       "sharedMaterial": {"asset": "Materials/Sky"}})
    ground = node("Ground",
                  {"type": "MeshRenderer", "mesh": "plane",
                   "sharedMaterial": {"asset": "Materials/Ground"}},
                  # Its top is the grid's base height, where the tiles stand and the bodies land.
                  {"type": "BoxCollider", "center": [0, -0.4, 0], "size": [10, 1, 10]},
                  transform={"position": [0, -0.1, 0], "scale": [12, 1, 12]})
    buildings = [node(f"Building {i}",
                      {"type": "MeshRenderer", "mesh": f"building_{mesh}",
                       "sharedMaterial": {"asset": "Materials/Buildings"}},
                      transform={"position": [x, -0.1, z], "rotation": [0, turn, 0],
                                 "scale": [scale, scale, scale]})
                 for i, (mesh, x, z, turn, scale) in enumerate(BUILDINGS)]
    return node("Environment", children=[sky, ground, node("Buildings", children=buildings)])


def car():
    return node("Car",
                {"type": "MeshRenderer", "mesh": "prop_car",
                 "sharedMaterial": {"asset": "Materials/CarCoral"}},
                {"type": "Rigidbody", "mass": 1},
                {"type": "BoxCollider", "center": [0, 0.225, 0], "size": [0.6, 0.45, 1.0]},
                layer="Car")


def tree():
    return node("Tree", children=[
        node("Trunk", {"type": "MeshRenderer", "mesh": "cylinder",
                       "sharedMaterial": {"asset": "Materials/TreeTrunk"}},
             transform={"position": [0, 0.25, 0], "scale": [0.14, 0.25, 0.14]}),
        node("Crown", {"type": "MeshRenderer", "mesh": "sphere",
                       "sharedMaterial": {"asset": "Materials/TreeCrown"}},
             transform={"position": [0, 0.8, 0], "scale": [0.8, 0.75, 0.8]})])


# Grid pieces ------------------------------------------------------------------------------------

def tile():
    # Instantiated at the cell's centre; the floor's top face lies at the grid's base height.
    return node("Tile", children=[
        node("Floor", {"type": "MeshRenderer", "mesh": "cell_tile",
                       "sharedMaterial": {"asset": "Materials/Tile"}},
             transform={"position": [0, -0.5, 0]})])


def marker():
    # The marker is scaled to a tenth of the cell, so its plane (10 x 10) is drawn at 0.86.
    mark = node("Mark", {"type": "MeshRenderer", "mesh": "plane",
                         "sharedMaterial": {"shader": "unlit", "colors": {"_Color": FIT_MARKER}}},
                transform={"scale": [0.86, 1, 0.86]})
    return node("Marker", {"type": "HighlightBlock", "MeshRenderer": {"ref": "Mark"},
                           "HighlightColor": FIT_MARKER, "WrongHighlightColor": NO_FIT_MARKER},
                children=[mark])


def hint():
    # The tutorial's mark on a cell: under the preview markers, so a dragged block's own
    # markers still show over it.
    return node("Hint",
                {"type": "MeshRenderer", "mesh": "plane",
                 "sharedMaterial": {"asset": "Materials/HintMarker"}},
                {"type": "TweenAnimation", "kind": "Scale", "endValue": [0.09, 1, 0.09],
                 "duration": 0.5, "loops": -1, "loopType": "Yoyo", "ease": "InOutQuad"},
                transform={"scale": [0.08, 1, 0.08]})


def glass_burst():
    return node("Glass Burst",
                {"type": "ParticleSystem", "playOnAwake": False, "burstCount": 14,
                 "lifetime": 0.9, "startSpeedMin": 2, "startSpeedMax": 4.5, "spread": 70,
                 "gravity": 1.2, "startSize": 0.14, "endSize": 0.05, "shapeRadius": 0.35})


def block_base():
    return node("Block",
                {"type": "Block", "offset": [0, 0, 0.9], "BlockCells": [[0, 0]],
                 "BlockMesh": {"ref": "Body"}, "Ragdoll": {"ref": "Character"},
                 "HighlightBlockPrefab": {"template": "Blocks/Marker"}},
                {"type": "BlockBody", "Body": {"ref": "Body"}, "GlassColor": [1, 1, 1, 0.55],
                 "BurstPrefab": {"template": "FX/GlassBurst"}},
                layer="Block",
                children=[node("Body"),
                          {"template": "Blocks/Character",
                           "transform": {"position": [0, -0.5, 0]}}])


# The character ----------------------------------------------------------------------------------

# A box figure: (bone, parent, joint position in the parent, shape centre, shape size, material,
# mass). Both bodies are built from this one table, so their hierarchies match bone for bone.
BONES = [
    ("Hips", None, (0, 0.30, 0), (0, 0.02, 0), (0.22, 0.10, 0.13), "Pants", 1.5),
    ("Spine", "Hips", (0, 0.04, 0), (0, 0.12, 0), (0.26, 0.24, 0.15), "Shirt", 1.5),
    ("Head", "Spine", (0, 0.26, 0), (0, 0.10, 0), (0.20, 0.20, 0.19), "Skin", 0.8),
    ("ArmL", "Spine", (-0.165, 0.22, 0), (0, -0.10, 0), (0.07, 0.22, 0.08), "Shirt", 0.4),
    ("ArmR", "Spine", (0.165, 0.22, 0), (0, -0.10, 0), (0.07, 0.22, 0.08), "Shirt", 0.4),
    ("LegL", "Hips", (-0.062, 0, 0), (0, -0.14, 0), (0.085, 0.27, 0.10), "Pants", 0.6),
    ("LegR", "Hips", (0.062, 0, 0), (0, -0.14, 0), (0.085, 0.27, 0.10), "Pants", 0.6),
]
# Extra looks on the head; the figure faces the camera (-z).
HEAD_DETAILS = [
    ("Hair", (0, 0.205, 0.01), (0.21, 0.05, 0.2), "Hair"),
    ("EyeL", (-0.045, 0.11, -0.096), (0.03, 0.035, 0.01), "Eyes"),
    ("EyeR", (0.045, 0.11, -0.096), (0.03, 0.035, 0.01), "Eyes"),
]


def _shape(name, centre, size, material):
    return node(name, {"type": "MeshRenderer", "mesh": "cube",
                       "sharedMaterial": {"asset": f"Materials/{material}"}},
                transform={"position": list(centre), "scale": list(size)})


def _bone_path(bone, body):
    parts = []
    while bone:
        parts.append(bone)
        bone = next(b[1] for b in BONES if b[0] == bone)
    return "/".join([body] + parts[::-1])


def _body(body, ragdoll):
    def build(bone):
        name, parent, joint, centre, size, material, mass = next(b for b in BONES if b[0] == bone)
        children = [_shape("Shape", centre, size, material)]
        if name == "Head":
            children += [_shape(*detail) for detail in HEAD_DETAILS]
        children += [build(b[0]) for b in BONES if b[1] == name]
        components = []
        if ragdoll:
            components = [{"type": "Rigidbody", "mass": mass, "drag": 0.2, "angularDrag": 0.5},
                          {"type": "BoxCollider", "center": list(centre), "size": list(size)}]
            if parent:
                components.append({"type": "CharacterJoint",
                                   "connectedBody": {"ref": _bone_path(parent, body)},
                                   "swing1Limit": 50, "swing2Limit": 50})
        return node(name, *components, children=children, transform={"position": list(joint)})
    return build("Hips")


def character():
    model = node("Model", {"type": "Animator", "controller": {"asset": "Animation/Character"}},
                 children=[_body("Model", False)])
    ragdoll = node("Ragdoll", children=[_body("Ragdoll", True)], active=False)
    # A little smaller than the glass, so it stands inside its cell with room overhead.
    return node("Character",
                {"type": "RagdollController", "ragdoll": {"ref": "Ragdoll"},
                 "animatedModel": {"ref": "Model"}, "animator": {"ref": "Model"}},
                children=[model, ragdoll], transform={"scale": [0.95, 0.95, 0.95]})


# UI pieces --------------------------------------------------------------------------------------

def block_button():
    return node("BlockButton", rect((120, 120)), image("ui/button", BUTTON_LIGHT),
                {"type": "Animator", "controller": {"asset": "Animation/ButtonHighlight"}},
                {"type": "BlockButton", "Image": {"ref": "Icon"}, "HighlightAnimator": {"ref": "."}},
                children=[icon("Glow", "ui/circle", (150, 150), color=GOLD + "A0",
                               transform={"scale": [0, 0, 1]}),
                          icon("Icon", None, (96, 96))])


def user_row():
    return node("UserRow", rect((360, 44)),
                {"type": "UserBar", "_flagSprite": {"ref": "Flag"}, "_username": {"ref": "Name"}},
                children=[icon("Flag", None, (48, 32), (-150, 0)),
                          node("Name", rect((290, 44), (35, 0)),
                               {"type": "Text", "text": "", "fontSize": 26,
                                "alignment": "MiddleLeft", "color": "#FAFAFA",
                                "raycastTarget": False})])


def money_particle():
    return node("Money Particle", rect((56, 56)),
                image("fx/coin_particle", raycast=False, preserve=True),
                {"type": "FXUIAnimationDistanceAndOffset", "duration": 0.6,
                 "animationStartDelay": 0.05, "distanceLerp": [[0, 0], [1, 1]],
                 "offsetOverLifeTimeX": [[0, 0], [0.5, 90], [1, 0]],
                 "offsetOverLifeTimeY": [[0, 0], [0.5, 40], [1, 0]]},
                {"type": "FXUIObject", "m_animation": {"ref": "."}, "randomOffsetOnStart": True,
                 "offsetMin": 10, "offsetMax": 40})


def all_templates(unique_levels):
    """Resource path -> template."""
    return {
        "Level/Systems": systems(unique_levels),
        "Level/CameraRig": camera_rig(),
        "Level/Environment": environment(),
        "Props/Car": car(),
        "Props/Tree": tree(),
        "Cells/Tile": tile(),
        "Blocks/Marker": marker(),
        "Cells/Hint": hint(),
        "Blocks/Block": block_base(),
        "Blocks/Character": character(),
        "FX/GlassBurst": glass_burst(),
        "FX/MoneyParticle": money_particle(),
        "UI/BlockButton": block_button(),
        "UI/UserRow": user_row(),
    }


# Animation --------------------------------------------------------------------------------------

def _loop(length, values):
    """Keys spread evenly over one loop, flat at each key; the last repeats the first."""
    step = length / len(values)
    keys = [[round(i * step, 4), v, 0, 0] for i, v in enumerate(values)]
    return keys + [[length, values[0], 0, 0]]


def _pose_clip(name, length, moves):
    """A clip that sets every bone's whole local pose each frame: the joint position and all
    three angles. The dance starts from whatever pose the limp body was left in, so nothing of
    that pose may survive. `moves` maps (bone, property) to the loop's values."""
    tracks = []
    for bone, _, joint, *_ in BONES:
        path = _bone_path(bone, "")[1:]
        for axis, letter in enumerate("xyz"):
            for prop, rest in (("localPosition", joint[axis]), ("localRotation", 0)):
                values = moves.get((bone, f"{prop}.{letter}"), [rest])
                curve = [[0, values[0]], [length, values[0]]] if len(values) == 1 \
                    else _loop(length, values)
                tracks.append({"path": path, "property": f"{prop}.{letter}", "curve": curve})
    return {"type": "AnimationClip", "name": name, "length": length, "tracks": tracks}


def animations():
    idle = _pose_clip("Character idle", 2.4, {
        ("Spine", "localRotation.x"): [0, 4],
        ("Head", "localRotation.z"): [-3, 3],
        ("ArmL", "localRotation.z"): [-6, -12],
        ("ArmR", "localRotation.z"): [6, 12],
    })
    dance = _pose_clip("Character dance", 0.8, {
        ("Hips", "localPosition.y"): [0.30, 0.36, 0.30, 0.36],
        ("Hips", "localRotation.y"): [-15, 0, 15, 0],
        ("Head", "localRotation.z"): [0, 12, 0, -12],
        ("ArmL", "localRotation.z"): [-150, -110, -150, -110],
        ("ArmR", "localRotation.z"): [110, 150, 110, 150],
        ("LegL", "localRotation.x"): [0, -20, 0, 0],
        ("LegR", "localRotation.x"): [0, 0, 0, -20],
    })
    character = {
        "type": "AnimatorController",
        "parameters": [{"name": "Dance", "type": "Trigger"}],
        "states": [{"name": "Idle", "clip": {"asset": "Animation/CharacterIdle"}, "loop": True},
                   {"name": "Dance", "clip": {"asset": "Animation/CharacterDance"},
                    "loop": True}],
        "transitions": [{"from": "Idle", "to": "Dance", "condition": "Trigger",
                         "parameter": "Dance"}],
        "defaultState": "Idle"}

    def scales(name, length, glow, icon_scale):
        return {"type": "AnimationClip", "name": name, "length": length, "tracks": [
            {"path": part, "property": f"localScale.{axis}",
             "curve": [[0, v[0]], [length, v[0]]] if len(v) == 1 else _loop(length, v)}
            for part, v in (("Glow", glow), ("Icon", icon_scale)) for axis in "xy"]}

    button = {
        "type": "AnimatorController",
        "parameters": [{"name": "Highlight", "type": "Bool"}],
        "states": [{"name": "Normal", "clip": {"asset": "Animation/ButtonNormal"}, "loop": True},
                   {"name": "Pulse", "clip": {"asset": "Animation/ButtonPulse"}, "loop": True}],
        "transitions": [
            {"from": "Normal", "to": "Pulse", "condition": "IfTrue", "parameter": "Highlight"},
            {"from": "Pulse", "to": "Normal", "condition": "IfFalse", "parameter": "Highlight"}],
        "defaultState": "Normal"}
    return {
        "Animation/CharacterIdle": idle,
        "Animation/CharacterDance": dance,
        "Animation/Character": character,
        "Animation/ButtonNormal": scales("Button normal", 0.1, [0], [1]),
        "Animation/ButtonPulse": scales("Button pulse", 0.9, [0.9, 1.12], [1, 1.15]),
        "Animation/ButtonHighlight": button,
    }
