"""Small builders for UI objects of the canvas template: rectangles, images, labels, pill-shaped
and square buttons. Every control is checked against the smallest size a finger hits well."""

MIN_CONTROL = 96

PANEL = "#262C46"
PANEL_SOFT = "#262C46E0"
TEXT = "#FAFAFA"
GOLD = "#FFC42E"
CONFIRM = "#009E73"
BUTTON_LIGHT = "#EEF0FA"
DIM = "#0C0F1E80"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    component = {"type": "RectTransform"}
    if anchor != (0.5, 0.5) or anchor_max:
        component["anchorMin"] = list(anchor)
        component["anchorMax"] = list(anchor_max or anchor)
    if pivot:
        component["pivot"] = list(pivot)
    component["sizeDelta"] = list(size)
    # Always given, also when zero: a placement left out is not settled again once the parents
    # have their final sizes, so an element off the centre anchor would end up misplaced.
    component["anchoredPosition"] = list(pos)
    return component


def stretch():
    return rect((0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite=None, color=None, raycast=True, preserve=False):
    component = {"type": "Image"}
    if sprite:
        component["sprite"] = sprite
    if color:
        component["color"] = color
    if not raycast:
        component["raycastTarget"] = False
    if preserve:
        component["preserveAspect"] = True
    return component


def group(shown):
    return {"type": "CanvasGroup", "alpha": 1 if shown else 0, "interactable": shown,
            "blocksRaycasts": shown}


def node(name, *components, children=None, **properties):
    obj = {"name": name}
    obj.update(properties)
    obj["components"] = list(components)
    if children:
        obj["children"] = children
    return obj


def icon(name, sprite, size, pos=(0, 0), color=None, anchor=(0.5, 0.5), **properties):
    return node(name, rect(size, pos, anchor), image(sprite, color, raycast=False, preserve=True),
                **properties)


def label(name, value, font, box, pos=(0, 0), color=TEXT, align="MiddleCenter",
          anchor=(0.5, 0.5), fit=False):
    """`fit` shrinks the text to its box instead of breaking it: for numbers, which must stay
    on one line however many digits they have."""
    text = {"type": "Text", "text": value, "fontSize": font, "alignment": align,
            "color": color, "raycastTarget": False}
    if fit:
        text["bestFit"] = True
    return node(name, rect(box, pos, anchor), text)


def pill_caps(size, color):
    """Round ends for a plain rectangle, so wide buttons and counters keep round corners
    without stretching a corner sprite."""
    width, height = size
    return [node(f"Cap {side}", rect((height, height), (x, 0)), image("ui/circle", color))
            for side, x in (("L", -(width - height) / 2), ("R", (width - height) / 2))]


def _check_control(name, size):
    if size[0] < MIN_CONTROL or size[1] < MIN_CONTROL:
        raise ValueError(f"{name}: a control of {size} is smaller than "
                         f"{MIN_CONTROL} x {MIN_CONTROL}")


def pill_button(name, role, size, pos, color, anchor=(0.5, 0.5), behaviours=(), children=(),
                interactable=True, **properties):
    _check_control(name, size)
    width, height = size
    button = {"type": "Button"}
    if not interactable:
        button["interactable"] = False
    # The root only catches the press: a clear rectangle over the visible pill.
    return node(name, rect(size, pos, anchor), image(None, "#FFFFFF00"), button,
                {"type": "ControlRole", "role": role}, *behaviours,
                children=[node("Middle", rect((width - height, height)), image(None, color))]
                + pill_caps(size, color) + list(children), **properties)


def square_button(name, role, size, pos, sprite, anchor=(0.5, 0.5), color=PANEL,
                  behaviours=(), icon_size=72):
    _check_control(name, size)
    return node(name, rect(size, pos, anchor), image("ui/button", color), {"type": "Button"},
                {"type": "ControlRole", "role": role}, *behaviours,
                children=[icon("Icon", sprite, (icon_size, icon_size))])


def pill_panel(name, size, pos, color=PANEL, anchor=(0.5, 0.5), extra=(), children=()):
    width, height = size
    return node(name, rect(size, pos, anchor), *extra,
                children=[node("Middle", rect((width - height, height)),
                               image(None, color, raycast=False))]
                + [dict(cap, components=[cap["components"][0],
                                         image("ui/circle", color, raycast=False)])
                   for cap in pill_caps(size, color)] + list(children))
