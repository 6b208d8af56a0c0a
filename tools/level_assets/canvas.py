"""The level screen's canvas template ("Level/Canvas"): the in-game controls, the menu, the win
and lose windows, the settings panel and, last, the UI manager (the windows start before it)."""

from .ui import (BUTTON_LIGHT, CONFIRM, DIM, GOLD, PANEL, PANEL_SOFT, TEXT, group, icon, image,
                 label, node, pill_button, pill_panel, rect, square_button, stretch)

DESIGN = (720, 1280)

# The block bar: buttons of 120 in rows of up to six, one or two rows.
BUTTON = 120
BUTTON_GAP = 16
ROW_GAP = 14
BAR_PADDING = 22
MAX_PER_ROW = 6
HUD_HEIGHT = 262

UPGRADE_TRACKS = ("GLASS", "CREW")


def bar_rows(buttons):
    return 1 if buttons <= MAX_PER_ROW else 2


def bar_height(rows):
    return rows * BUTTON + (rows - 1) * ROW_GAP + 2 * BAR_PADDING


def complete_y(rows):
    """Centre height of the complete button, just above the bar."""
    return bar_height(rows) + 80


def button_centre(buttons, index):
    """Where the bar puts button `index` of `buttons`, in canvas pixels (origin bottom left)."""
    rows = bar_rows(buttons)
    per_row = buttons if rows == 1 else (buttons + 1) // 2
    row, column = divmod(index, per_row)
    in_row = per_row if row == 0 else buttons - per_row
    width = in_row * BUTTON + (in_row - 1) * BUTTON_GAP
    x = DESIGN[0] / 2 - width / 2 + BUTTON / 2 + column * (BUTTON + BUTTON_GAP)
    rows_height = rows * BUTTON + (rows - 1) * ROW_GAP
    top = bar_height(rows) / 2 + rows_height / 2
    y = top - BUTTON / 2 - row * (BUTTON + ROW_GAP)
    return x, y


# In-game ----------------------------------------------------------------------------------------

def money_counter(name, path, pos, level_money, size=(280, 96), font=48, coin=68, extra=()):
    width, height = size
    return pill_panel(
        name, size, pos, anchor=(0.5, 1),
        extra=[{"type": "MoneyValue", "collectedOnLevel": level_money,
                "MoneyText": {"ref": f"{path}/{name}/Value"}}, *extra],
        children=[icon("Coin", "icon/coin", (coin, coin), (-width / 2 + height / 2, 0)),
                  label("Value", "0", font, (width - height - 10, height), (height / 2, 0), fit=True)])


def upgrade_panel(index, pos, anchor):
    return pill_button(
        f"Upgrade {index}", f"upgrade-{index}", (212, 112), pos, PANEL, anchor=anchor,
        behaviours=[{"type": "UIManagerButton", "action": "Upgrade", "upgradeID": index}],
        children=[label("Title", UPGRADE_TRACKS[index], 26, (104, 34), (-38, 28), GOLD),
                  label("Bonus", "+0 %", 26, (80, 34), (52, 28)),
                  label("Level", "LVL 1", 30, (96, 40), (-50, -18)),
                  icon("Coin", "icon/coin", (30, 30), (18, -18)),
                  label("Cost", "110", 30, (70, 40), (70, -18), align="MiddleLeft", fit=True)])


def level_progress():
    dots = 10
    size = (dots * 19 + (dots - 1) * 4, 22)

    def row(name, color, active, extra=()):
        return node(name, rect(size, (0, -202), (0.5, 1)),
                    {"type": "HorizontalLayoutGroup", "spacing": 4,
                     "childAlignment": "MiddleLeft"}, *extra,
                    children=[icon(f"Dot {i}", "ui/circle", (19, 19), color=color, active=active)
                              for i in range(dots)])
    # The markers are the progress bar's own children; the track behind shows the levels left.
    # Between the upgrade panels (their inner edges 232 and 488 px), shrunk rather than broken.
    return [label("LevelLabel", "LEVEL %NUM%", 30, (248, 40), (0, -164), anchor=(0.5, 1),
                  fit=True),
            row("Track", "#FFFFFF55", True),
            row("Progress", GOLD, False,
                [{"type": "ProgressBar", "LevelLabel": {"ref": "InGame/Hud/LevelLabel"}}])]


def hud():
    path = "InGame/Hud"
    return node("Hud", rect((0, HUD_HEIGHT), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                group(True), children=[
        square_button("SettingsOpen", "settings-open", (110, 110), (80, -80), "icon/settings",
                      anchor=(0, 1)),
        money_counter("Bank", path, (0, -80), False),
        square_button("Restart", "restart", (110, 110), (-80, -80), "icon/restart",
                      anchor=(1, 1), behaviours=[{"type": "RestartButton"}]),
        upgrade_panel(0, (126, -205), (0, 1)),
        upgrade_panel(1, (-126, -205), (1, 1)),
        *level_progress(),
        money_counter("LevelMoney", path, (-63, -240), True, size=(130, 40), font=26, coin=30),
        # How full the grid is, beside the level's money.
        node("Fill", rect((120, 40), (68, -240), (0.5, 1)),
             {"type": "Text", "text": "FILL 0 %", "fontSize": 24, "alignment": "MiddleCenter",
              "color": TEXT, "raycastTarget": False, "bestFit": True},
             {"type": "GridFillLabel", "Label": {"ref": f"{path}/Fill"}}),
    ])


def complete_button():
    # Over the button, the stars a press would earn now.
    stars = node("Stars", rect((150, 46), (0, 82)),
                 {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter"},
                 {"type": "CompleteStars", "FilledSprite": "icon/star",
                  "EmptySprite": "icon/star_empty",
                  "Stars": [{"ref": f"InGame/Complete/Stars/Star {i}"} for i in range(3)]},
                 children=[icon(f"Star {i}", "icon/star_empty", (44, 44)) for i in range(3)])
    button = pill_button(
        "Complete", "complete", (330, 112), (0, complete_y(2)), CONFIRM, anchor=(0.5, 0),
        interactable=False, transform={"scale": [0, 0, 0]},
        children=[icon("Check", "icon/check", (64, 64), (-112, 0)),
                  label("Text", "COMPLETE", 40, (230, 60), (30, 0)), stars])
    button["components"].append(group(True))  # fades out with the settings panel
    return button


def undo_and_hint():
    """Either side of the complete button: undo on the left, the hint with its price on the
    right, and the one-line message the hint and the first refused drop show."""
    undo = square_button("Undo", "undo", (110, 110), (90, complete_y(2)), "icon/undo",
                         anchor=(0, 0))
    hint = square_button("Hint", "hint", (110, 110), (-90, complete_y(2)), "icon/hint",
                         anchor=(1, 0), icon_size=64)
    hint["children"][0]["components"][0]["anchoredPosition"] = [0, 10]
    hint["children"].append(label("Price", "FREE", 22, (100, 28), (0, -38), GOLD))
    for button in (undo, hint):
        button["components"].append(group(True))  # fades out with the settings panel
    message = label("Message", "", 30, (680, 52), (0, complete_y(2) + 150), GOLD,
                    anchor=(0.5, 0))
    # Its band: gold on a light ground reads poorly, and the grounds run from pale to dark.
    band = image(None, PANEL_SOFT, raycast=False)
    band["enabled"] = False
    message["components"].insert(1, band)
    return [undo, hint, message]


def bar():
    rows = [node(f"Row {i}", rect((DESIGN[0] - 20, BUTTON)),
                 {"type": "HorizontalLayoutGroup", "spacing": BUTTON_GAP,
                  "childAlignment": "MiddleCenter"}) for i in range(2)]
    content = node("Content", stretch(),
                   {"type": "VerticalLayoutGroup", "spacing": ROW_GAP,
                    "childAlignment": "MiddleCenter"},
                   {"type": "BarRows", "MaxPerRow": MAX_PER_ROW,
                    "Rows": [{"ref": f"Bar/Content/Row {i}"} for i in range(2)]},
                   children=rows)
    return node("Bar", rect((0, bar_height(2)), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0)),
                image(None, PANEL_SOFT), group(True),
                {"type": "BlockUI", "Content": {"ref": "Bar/Content"}},
                children=[content])


def tutorial():
    arrow = node("Arrow", rect((110, 110), (360, 400), anchor=(0, 0)),
                 image("icon/arrow", GOLD + "00", raycast=False, preserve=True),
                 {"type": "TweenAnimation", "kind": "LocalMove", "endValue": [0, 22, 0],
                  "relative": True, "duration": 0.45, "loops": -1, "loopType": "Yoyo",
                  "ease": "InOutQuad"})
    return node("Tutorial", stretch(), group(True),
                {"type": "Tutorial", "Arrow": {"ref": "InGame/Tutorial/Arrow"},
                 "ButtonIdToHighlight": 0}, children=[arrow])


def in_game():
    return node("InGame", stretch(), group(False), {"type": "CanvasGroupWindow", "fadeTime": 0.3},
                children=[hud(), complete_button(), *undo_and_hint(), tutorial()])


# Menu -------------------------------------------------------------------------------------------

def menu():
    return node("Menu", stretch(), group(True), {"type": "CanvasGroupWindow", "fadeTime": 0.3},
                children=[
        # While the menu is up the level shows through, bar and all, but only the menu is
        # pressed: this clear layer takes every press that misses its own controls.
        node("Catcher", stretch(), image(None, "#FFFFFF00")),
        node("Band", rect((0, 470), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
             image(None, DIM, raycast=False)),
        label("Title", "CELLMATES", 96, (700, 120), (0, -115), anchor=(0.5, 1)),
        label("Tagline", "Fill the grid, free the crew", 36, (680, 50), (0, -200), GOLD,
              anchor=(0.5, 1)),
        label("RivalsTitle", "PLAYING NOW", 24, (360, 34), (0, -262), "#C9CCE0", anchor=(0.5, 1)),
        node("Rivals", rect((360, 140), (0, -360), (0.5, 1)),
             {"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": "UpperCenter"},
             {"type": "RandomUserGenerator", "randomUserSO": {"asset": "Opponents/Users"},
              "usersCount": 3, "root": {"ref": "Menu/Rivals"},
              "roPrefab": {"template": "UI/UserRow"}}),
        pill_button("Play", "start", (400, 150), (0, 420), CONFIRM, anchor=(0.5, 0),
                    behaviours=[{"type": "UIManagerButton", "action": "StartGame"}],
                    children=[label("Text", "PLAY", 76, (300, 110))]),
    ])


# Result windows ---------------------------------------------------------------------------------

def header(window, action, action_color):
    slots = [node("LevelSlot", rect((640, 100), (0, -250), (0.5, 1)),
                  children=[label("LevelLabel", "LEVEL", 72, (640, 100), (-720, 0))]),
             node("ActionSlot", rect((640, 80), (0, -340), (0.5, 1)),
                  children=[label("ActionLabel", action, 56, (640, 80), (720, 0),
                                  action_color)])]
    fields = {"levelLabel": {"ref": f"{window}/LevelSlot/LevelLabel"},
              "actionLabel": {"ref": f"{window}/ActionSlot/ActionLabel"},
              "_fromColorLevelLabel": "#FFFFFF00", "_toColorLevelLabel": "#FFFFFF",
              "_fromColorActionLabel": action_color + "00", "_toColorActionLabel": action_color,
              "_ease": "OutQuad", "_baseDuration": 0.45, "_delay": 0.1}
    return slots, fields


def claim_button(text):
    # Both result windows put their claim button in the same place, so a tap there always
    # reaches the one that is shown.
    return pill_button("Claim", "claim", (360, 130), (0, 230), CONFIRM, anchor=(0.5, 0),
                       interactable=False, transform={"scale": [0, 0, 0]},
                       children=[label("Text", text, 60, (300, 100))])


def star(index):
    x, y, size = ((-185, 0, 150), (0, 34, 180), (185, 0, 150))[index]
    spark = node("Spark", rect((10, 10)),
                 {"type": "ParticleSystem", "playOnAwake": False, "burstCount": 16,
                  "lifetime": 0.6, "startSpeedMin": 120, "startSpeedMax": 260, "spread": 180,
                  "gravity": 0, "startSize": 14, "endSize": 4, "startColor": GOLD,
                  "endColor": "#FFFFFF00"})
    return node(f"Star {index}", rect((size, size), (x, y)), children=[
        icon("Empty", "icon/star_empty", (size, size)),
        icon("Filled", "icon/star", (size, size), transform={"scale": [0, 0, 0]},
             children=[spark])])


def reward_panel():
    path = "Win/RewardSlot/RewardPanel"
    confetti = node("Confetti", rect((10, 10), (0, 40)),
                    {"type": "ParticleSystem", "playOnAwake": False, "burstCount": 60,
                     "lifetime": 1.4, "startSpeedMin": 300, "startSpeedMax": 650, "spread": 50,
                     "gravity": 40, "startSize": 16, "endSize": 12, "startColor": "#FF8FB1",
                     "endColor": "#8FD8FF00"})
    burst = node("Burst", rect((10, 10)),
                 {"type": "ExampleFXUIGenerator", "prefab": {"template": "FX/MoneyParticle"},
                  "poolCount": 8, "autoExpand": True,
                  "transformTarget": {"ref": "Win/Bank/Coin"}, "packCountMin": 6,
                  "packCountMax": 8, "timeBetweenParts": 0.06,
                  "tweenAnimation": {"ref": "Win/Bank/Coin"}})
    # The counted base and, beside it, what the upgrades add: "1500 + 90".
    panel = pill_panel("RewardPanel", (540, 140), (0, -300), PANEL,
                       extra=[{"type": "CanvasGroup", "alpha": 0}],
                       children=[icon("Coin", "icon/coin", (100, 100), (-200, 0)),
                                 label("Label", "0", 76, (220, 110), (-20, 0),
                                       align="MiddleRight", fit=True),
                                 label("Bonus", "", 48, (160, 110), (176, 0), GOLD,
                                       align="MiddleLeft", fit=True), confetti, burst])
    fields = {"rewardPanel": {"ref": path}, "rewardGroup": {"ref": path},
              "rewardLabel": {"ref": f"{path}/Label"}, "bonusLabel": {"ref": f"{path}/Bonus"},
              "_confetti": {"ref": f"{path}/Confetti"},
              "_fxuiGenerator": {"ref": f"{path}/Burst"}, "_ease": "OutBack",
              "_baseDuration": 0.45, "_delay": 0.35}
    return node("RewardSlot", rect((540, 140), (0, -780), (0.5, 1)), children=[panel]), fields


def win():
    slots, header_fields = header("Win", "COMPLETED!", GOLD)
    reward, reward_fields = reward_panel()
    punch = {"type": "TweenAnimation", "kind": "Scale", "endValue": [1.25, 1.25, 1],
             "duration": 0.08, "loops": 2, "loopType": "Yoyo", "autoPlay": False}
    bank = money_counter("Bank", "Win", (0, -80), False)
    next(c for c in bank["children"] if c["name"] == "Coin")["components"].append(punch)
    stars = [{"coloredStarImage": {"ref": f"Win/Stars/Star {i}/Filled"},
              "sparkParticle": {"ref": f"Win/Stars/Star {i}/Filled/Spark"},
              "showDuration": 0.5, "showDelay": 0.3 + 0.25 * i} for i in range(3)]
    screen = {"type": "WinScreen", "fadeTime": 0.4, "claimButton": {"ref": "Win/Claim"},
              "_header": header_fields, "_reward": reward_fields, "endGameStars": stars}
    return node("Win", stretch(), group(False), screen, children=[
        node("Dim", stretch(), image(None, DIM)), bank, *slots,
        node("Stars", rect((600, 220), (0, -560), (0.5, 1)),
             children=[star(i) for i in range(3)]),
        reward, claim_button("CLAIM")])


def lose():
    slots, header_fields = header("Lose", "FAILED", "#FF8FA3")
    screen = {"type": "LoseScreen", "fadeTime": 0.4, "claimButton": {"ref": "Lose/Claim"},
              "skullImage": {"ref": "Lose/Skull"}, "_header": header_fields}
    return node("Lose", stretch(), group(False), screen, children=[
        node("Dim", stretch(), image(None, DIM)), *slots,
        icon("Skull", "icon/skull", (280, 280), (0, -640), "#FFFFFF00", anchor=(0.5, 1),
             transform={"scale": [0, 0, 0]}),
        claim_button("RETRY")])


# Settings ---------------------------------------------------------------------------------------

def switch(name, role, sprite, x, y, caption):
    switch_button = node("Button", rect((130, 130)), image(sprite, preserve=True),
                         {"type": "Button"}, {"type": "ControlRole", "role": role})
    return [node(name, rect((170, 170), (x, y)), image("ui/button", "#3A4266", raycast=False),
                 children=[switch_button]),
            label(f"{name}Caption", caption, 28, (240, 40), (x, y - 110))]


def settings():
    panel_children = [
        label("Title", "SETTINGS", 52, (500, 70), (0, 340)),
        *switch("Sound", "sound", "icon/sound_on", -130, 180, "SOUND"),
        *switch("Vibration", "vibration", "icon/vibration_on", 130, 180, "VIBRATION"),
        *switch("Music", "music", "icon/music_on", -130, -60, "MUSIC"),
        *switch("Motion", "motion", "icon/motion_on", 130, -60, "MOTION"),
        pill_button("Close", "settings-close", (300, 110), (0, -300), CONFIRM,
                    children=[label("Text", "DONE", 52, (240, 90))]),
    ]
    behaviour = {
        "type": "Settings",
        "AudioButton": {"ref": "Settings/Panel/Sound/Button"},
        "VibrateButton": {"ref": "Settings/Panel/Vibration/Button"},
        "OpenButton": {"ref": "InGame/Hud/SettingsOpen"},
        "CloseButton": {"ref": "Settings/Panel/Close"},
        "AudionOnIcon": "icon/sound_on", "AudionOffIcon": "icon/sound_off",
        "VibrateOnIcon": "icon/vibration_on", "VibrateOffIcon": "icon/vibration_off",
        "UIsToHide": [{"canvasGroup": {"ref": path}, "Interactable": hides_input}
                      for path, hides_input in (("InGame/Hud", True), ("Bar", True),
                                                ("InGame/Complete", True), ("InGame/Undo", True),
                                                ("InGame/Hint", True),
                                                ("InGame/Tutorial", False))]}
    comfort = {"type": "ComfortSettings", "MusicButton": {"ref": "Settings/Panel/Music/Button"},
               "MotionButton": {"ref": "Settings/Panel/Motion/Button"},
               "MusicOnIcon": "icon/music_on", "MusicOffIcon": "icon/music_off",
               "MotionOnIcon": "icon/motion_on", "MotionOffIcon": "icon/motion_off"}
    return node("Settings", stretch(), group(False), behaviour, comfort, children=[
        node("Dim", stretch(), image(None, DIM)),
        node("Panel", rect((560, 820), (0, 40)), image(None, PANEL), children=panel_children)])


def manager():
    panels = [{"level": {"ref": f"InGame/Hud/Upgrade {i}/Level"},
               "cost": {"ref": f"InGame/Hud/Upgrade {i}/Cost"},
               "bonus": {"ref": f"InGame/Hud/Upgrade {i}/Bonus"}} for i in range(2)]
    return node("Manager", {"type": "UIManager", "menuGroup": {"ref": "Menu"},
                            "inGameGroup": {"ref": "InGame"}, "winScreen": {"ref": "Win"},
                            "loseScreen": {"ref": "Lose"}, "upgradePanels": panels},
                {"type": "UndoStack"},
                {"type": "LevelHint", "HintButton": {"ref": "InGame/Hint"},
                 "UndoButton": {"ref": "InGame/Undo"}, "PriceLabel": {"ref": "InGame/Hint/Price"},
                 "MessageLabel": {"ref": "InGame/Message"},
                 "GhostCellPrefab": {"template": "Cells/Hint"}})


def canvas():
    return node("Canvas", {"type": "Canvas", "referenceResolution": list(DESIGN),
                           "matchWidthOrHeight": 0, "expand": True},
                children=[bar(), in_game(), menu(), win(), lose(), settings(), manager()])


__all__ = ["canvas", "bar_rows", "bar_height", "complete_y", "button_centre", "BUTTON_LIGHT",
           "PANEL", "TEXT"]
