#!/usr/bin/env python3
"""Writes the game's screens: the HUD and panels (content/templates/UI/GameCanvas.json), the
splash scene (content/scenes/Splash.json) and the panels' animations (content/ui/).

Layouts are in reference pixels of a 1080 x 1920 portrait screen and anchored to the screen's
edges inside the safe area, so they hold from tall phones (9:19.5) to tablets (3:4). The output
is plain JSON that reads and edits by hand; rerun after a change (python3 tools/content/make_ui.py).
Standard library only.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Colours that sit with the sky and grass of the levels.
NAVY = [0.12, 0.19, 0.33, 1]
PILL = [0.1, 0.16, 0.28, 0.62]
CREAM = [0.99, 0.97, 0.93, 1]
GREEN = [0.27, 0.74, 0.36, 1]
ORANGE = [1.0, 0.6, 0.16, 1]
BLUE = [0.26, 0.56, 0.93, 1]
RED = [0.92, 0.34, 0.3, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.03, 0.06, 0.12, 0.5]
SKY = [0.36, 0.6, 0.86, 1]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, anchor_max=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
              "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return {"type": "RectTransform", "fields": fields}


def stretch(inset=0):
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}}


def image(color, radius=0, sprite=None, raycast=True, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if radius:
        fields["cornerRadius"] = radius
    if sprite:
        fields["sprite"] = sprite
        fields["preserveAspect"] = True
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def shadow(offset=(0, -12), softness=30, alpha=0.3):
    return {"type": "Shadow", "fields": {"offset": list(offset), "softness": softness,
                                         "color": [0.02, 0.05, 0.12, alpha]}}


def label(text, size, color=WHITE, bold=True, align="MiddleCenter"):
    return {"type": "Label", "fields": {"text": text, "fontSize": size, "color": color, "bold": bold,
                                        "alignment": align, "raycastTarget": False}}


def obj(name, components, children=(), active=True):
    node = {"name": name, "components": components}
    if not active:
        node["active"] = False
    if children:
        node["children"] = list(children)
    return node


def call(target, component, operation, argument=None):
    entry = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        entry["argument"] = argument
    return entry


def button(name, layout, color, on_click, children, radius=60, icon=None):
    return obj(name, [layout, shadow(), image(color, radius),
                      {"type": "Button", "fields": {"onClick": on_click}}], children)


def caption_button(name, layout, color, text, icon, on_click):
    width = layout["fields"]["sizeDelta"][0]
    height = layout["fields"]["sizeDelta"][1]
    return button(name, layout, color, on_click, [
        obj("Icon", [rect((0, 0.5), (height * 0.5, height * 0.5), (height * 0.45, 0), (0.5, 0.5)),
                     image(WHITE, sprite="ui/" + icon, raycast=False)]),
        obj("Text", [rect((0.5, 0.5), (width - height, height), (height * 0.3, 0)), label(text, 68)]),
    ], radius=height / 2)


def dim():
    return obj("Dim", [stretch(), image(DIM)])


def sheet(size, children, pos=(0, 0), pop=None):
    components = [rect((0.5, 0.5), size, pos), shadow((0, -18), 48, 0.4), image(CREAM, 56)]
    if pop is not None:
        components.append({"type": "PopIn", "fields": {"fromScale": 0.6, "duration": 0.4, "delay": pop}})
    return obj("Sheet", components, children)


# ---- the HUD (the upgrade shop takes the bottom of the start screen from level 2 on) ---------------------------------------------------------------------------------

def counter(name, icon, y, text_name, currency):
    base = "Safe/GamePanel/" + name
    return obj(name, [rect((1, 1), (270, 96), (-36, y), (1, 1)), image(PILL, 48, raycast=False),
                      {"type": "CurrencyCounter", "fields": {"currencyType": currency, "label": base + "/" + text_name,
                                                             "icon": base + "/Icon"}}], [
        # Pivoted at its centre: the point a flying pickup aims at is the icon's middle.
        obj("Icon", [rect((0, 0.5), (96, 96), (54, 0), (0.5, 0.5)), image(WHITE, sprite="ui/" + icon, raycast=False)]),
        obj(text_name, [rect((1, 0.5), (160, 96), (-24, 0), (1, 0.5)), label("0", 54, align="MiddleRight")]),
    ])


def fill_area():
    """The collectible fill bar under the level number and the counters: the squad's soldier level and the next, each
    with its picture and caption, and the bar the collectible blocks fly into."""
    base = "Safe/GamePanel/FillArea/"
    return obj("FillArea", [rect((0.5, 1), (820, 150), (0, -272), (0.5, 1)), {"type": "CollectibleFillArea", "fields": {
        "soldierDatabase": "SoldierDatabase", "itemPoint": base + "Bar/ItemPoint", "upgradeEvent": "OnSoldierUpgrade",
        "currentSoldierImage": base + "Current/Picture", "targetSoldierImage": base + "Target/Picture",
        "currentSoldierLevelText": base + "Current/Caption", "targetSoldierLevelText": base + "Target/Caption",
        "soldierFillImage": base + "Bar/Fill"}}], [
        obj("Bar", [rect((0.5, 0.5), (500, 56), (0, 14)), shadow((0, -6), 18, 0.2), image(PILL, 28, raycast=False)], [
            obj("Fill", [stretch(7), image(GREEN, 22, raycast=False, type="Filled", fillMethod="Horizontal",
                                           fillAmount=0)]),
            obj("ItemPoint", [rect((0.5, 0.5), (10, 10))]),
        ]),
        obj("Current", [rect((0, 0.5), (150, 150), (0, 0), (0, 0.5))], [
            obj("Picture", [rect((0.5, 1), (116, 116), (0, 0), (0.5, 1)), image(WHITE, sprite="soldier_1", raycast=False)]),
            obj("Caption", [rect((0.5, 0), (200, 44), (0, -6), (0.5, 0)), label("LEVEL 1", 34)]),
        ]),
        obj("Target", [rect((1, 0.5), (150, 150), (0, 0), (1, 0.5))], [
            obj("Picture", [rect((0.5, 1), (116, 116), (0, 0), (0.5, 1)), image(WHITE, sprite="soldier_2", raycast=False)]),
            obj("Caption", [rect((0.5, 0), (200, 44), (0, -6), (0.5, 0)), label("LEVEL 2", 34)]),
        ]),
    ])


def game_panel():
    return obj("GamePanel", [stretch(), {"type": "GamePanel", "fields": {
        "settingsButton": "Safe/GamePanel/SettingsButton",
        "levelIndexText": "Safe/GamePanel/LevelPill/LevelText",
        "editorButton": "Safe/GamePanel/EditorButton",
        "dollarPoint": "Safe/GamePanel/DollarCounter/Icon",
        "diamondPoint": "Safe/GamePanel/DiamondCounter/Icon",
        "collectibleFillArea": "Safe/GamePanel/FillArea"}}], [
        obj("LevelPill", [rect((0.5, 1), (380, 112), (0, -44), (0.5, 1)), shadow((0, -6), 18, 0.2),
                          image(PILL, 56, raycast=False)],
            [obj("LevelText", [stretch(), label("LEVEL 1", 60)])]),
        button("SettingsButton", rect((0, 1), (136, 136), (36, -36), (0, 1)), CREAM,
               [call("Safe/GamePanel", "GamePanel", "SettingsButtonTapped")],
               [obj("Icon", [rect((0.5, 0.5), (88, 88)), image(NAVY, sprite="ui/gear", raycast=False)])], radius=44),
        # The hidden tuning editor opens when this corner is held for two seconds.
        obj("EditorButton", [rect((0, 1), (150, 136), (190, -36), (0, 1)), image([1, 1, 1, 0]),
                             {"type": "EditorButton", "fields": {"seconds": 2,
                                                                 "onPressedOverSeconds": "OnEditorButtonHold"}}]),
        counter("DollarCounter", "dollar", -40, "DollarText", "Dollar"),
        counter("DiamondCounter", "diamond", -152, "DiamondText", "Diamond"),
        fill_area(),
    ])


def tutorial_panel():
    return obj("TutorialPanel", [stretch(), {"type": "TutorialPanel"}], [
        obj("Swipe", [rect((0.5, 0.52), (640, 18)), image([1, 1, 1, 0.45], 9, raycast=False)]),
        obj("Hand", [rect((0.5, 0.52), (190, 190), (0, -70)), image(WHITE, sprite="ui/hand", raycast=False),
                     {"type": "Animator", "fields": {"controller": "TutorialHandAnimator", "updateMode": "Normal"}}]),
        obj("HintShadow", [rect((0.5, 0.64), (1000, 120), (4, -6)), label("TAP TO START", 84, [0.05, 0.1, 0.2, 0.35])]),
        obj("Hint", [rect((0.5, 0.64), (1000, 120)), label("TAP TO START", 84)]),
        obj("SubHintShadow", [rect((0.5, 0.64), (1000, 80), (3, -96)),
                              label("DRAG TO STEER YOUR SQUAD", 44, [0.05, 0.1, 0.2, 0.35])]),
        obj("SubHint", [rect((0.5, 0.64), (1000, 80), (0, -92)), label("DRAG TO STEER YOUR SQUAD", 44)]),
    ])


def toggle_tile(name, caption, icon, x):
    base = "Safe/SettingsPanel/Sheet/" + name
    return obj(name, [rect((0.5, 0.5), (250, 250), (x, -40)), shadow(), image(BLUE, 60),
                      {"type": "Button", "fields": {"onClick": [
                          call("Safe/SettingsPanel", "SettingsPanel",
                               "SoundButtonTapped" if name == "SoundButton" else "HapticButtonTapped")]}}], [
        obj("Icon", [rect((0.5, 0.5), (150, 150), (0, 10)), image(WHITE, sprite="ui/" + icon, raycast=False)], [
            obj("Off", [stretch(-10), image(WHITE, sprite="ui/off", raycast=False)], active=False)]),
        obj("Caption", [rect((0.5, 0), (250, 70), (0, -56), (0.5, 0.5)), label(caption, 48, NAVY)]),
    ])


def settings_panel():
    return obj("SettingsPanel", [stretch(), {"type": "SettingsPanel", "fields": {
        "hapticButtonImage": "Safe/SettingsPanel/Sheet/HapticsButton/Icon",
        "soundButtonImage": "Safe/SettingsPanel/Sheet/SoundButton/Icon",
        "animator": "Safe/SettingsPanel"}},
        {"type": "Animator", "fields": {"controller": "SettingsPanelAnimator", "updateMode": "UnscaledTime"}}], [
        dim(),
        sheet((820, 760), [
            button("CloseButton", rect((1, 1), (112, 112), (-30, -30), (1, 1)), RED,
                   [call("Safe/SettingsPanel", "SettingsPanel", "CloseButtonTapped")],
                   [obj("Icon", [rect((0.5, 0.5), (64, 64)), image(WHITE, sprite="ui/close", raycast=False)])],
                   radius=56),
            obj("Title", [rect((0.5, 1), (700, 120), (0, -70), (0.5, 1)), label("SETTINGS", 86, NAVY)]),
            toggle_tile("SoundButton", "SOUND", "sound", -170),
            toggle_tile("HapticsButton", "HAPTICS", "haptics", 170),
        ]),
    ], active=False)


def succeeded_panel():
    return obj("LevelSucceededPanel", [stretch(), {"type": "CanvasGroup"}, {"type": "LevelSucceededPanel", "fields": {
        "levelText": "Safe/LevelSucceededPanel/Sheet/LevelText",
        "unreachModel": "Safe/LevelSucceededPanel/Sheet/Prize",
        "canvasGroup": "Safe/LevelSucceededPanel"}}], [
        dim(),
        sheet((840, 1060), pop=2.0, children=[
            caption_button("NextButton", rect((0.5, 0), (560, 160), (0, 70), (0.5, 0)), GREEN, "NEXT", "next",
                           [call("Safe/LevelSucceededPanel", "LevelSucceededPanel", "NextButtonTapped")]),
            obj("Ribbon", [rect((0.5, 1), (900, 170), (0, 70), (0.5, 1)), shadow(), image(GREEN, 40)],
                [obj("Title", [stretch(), label("LEVEL COMPLETE!", 76)])]),
            obj("LevelText", [rect((0.5, 1), (760, 90), (0, -140), (0.5, 1)), label("GREAT RUN", 56, NAVY)]),
            obj("Stars", [rect((0.5, 0.5), (600, 320), (0, 60))], [
                obj("Glow", [rect((0.5, 0.5), (330, 330)), image([1.0, 0.85, 0.35, 0.35], 165, raycast=False)]),
                obj("Coin", [rect((0.5, 0.5), (230, 230)), image(WHITE, sprite="ui/dollar", raycast=False)]),
            ]),
            obj("Prize", [rect((0.5, 0.5), (600, 340), (0, 60))], [
                obj("Glow", [rect((0.5, 0.5), (360, 360)), image([0.55, 0.84, 1.0, 0.45], 180, raycast=False)]),
                obj("Picture", [rect((0.5, 0.5), (260, 260)), image(WHITE, sprite="ui/diamond", raycast=False)]),
                obj("Caption", [rect((0.5, 0), (600, 70), (0, -40), (0.5, 0)), label("PRIZE UNLOCKED!", 50, BLUE)]),
            ], active=False),
        ]),
    ], active=False)


def failed_panel():
    return obj("LevelFailedPanel", [stretch(), {"type": "LevelFailedPanel", "fields": {
        "levelText": "Safe/LevelFailedPanel/Sheet/LevelText"}}], [
        dim(),
        sheet((840, 900), pop=0.0, children=[
            caption_button("TryAgainButton", rect((0.5, 0), (600, 160), (0, 70), (0.5, 0)), ORANGE, "TRY AGAIN",
                           "retry", [call("Safe/LevelFailedPanel", "LevelFailedPanel", "TryAgainButtonTapped")]),
            obj("Ribbon", [rect((0.5, 1), (900, 170), (0, 70), (0.5, 1)), shadow(), image(RED, 40)],
                [obj("Title", [stretch(), label("LEVEL FAILED", 76)])]),
            obj("LevelText", [rect((0.5, 0.5), (760, 200), (0, 60)), label("SO CLOSE!", 72, NAVY)]),
        ]),
    ], active=False)


def editor_panel():
    panel = "Safe/EditorPanel"
    base = panel + "/Sheet/"
    login = base + "LoginPage"
    home = base + "HomePage"
    views = home + "/Views/"

    def small_button(name, layout, color, text, on_click, size=52):
        return button(name, layout, color, on_click, [obj("Text", [stretch(), label(text, size)])], radius=28)

    def key(text, col, row, on_click, color=NAVY):
        return small_button("Key " + text, rect((0.5, 1), (200, 140), (-230 + col * 230, -390 - row * 160), (0.5, 1)),
                            color, text, on_click, 64)

    digits = [key(str(d), (d - 1) % 3, (d - 1) // 3, [call(login, "EditorLogin", "OnPressedKey", str(d))])
              for d in range(1, 10)]
    keypad = digits + [
        key("DEL", 0, 3, [call(login, "EditorLogin", "OnRemoveButton")], ORANGE),
        key("0", 1, 3, [call(login, "EditorLogin", "OnPressedKey", "0")]),
        key("OK", 2, 3, [call(login, "EditorLogin", "OnOkayButton")], GREEN),
    ]
    login_page = obj("LoginPage", [stretch(), {"type": "EditorLogin", "fields": {
        "virtualPassword": login + "/Entry/Stars", "wrongEffect": login + "/Entry/Wrong",
        "onCodeAccepted": [call(panel, "EditorPanel", "TogglePage")]}}], [
        obj("Hint", [rect((0.5, 1), (760, 70), (0, -160), (0.5, 1)), label("ENTER THE ACCESS CODE", 44, NAVY)]),
        obj("Entry", [rect((0.5, 1), (640, 110), (0, -250), (0.5, 1)), image(NAVY, 24)], [
            obj("Wrong", [stretch(-8), image([0.92, 0.34, 0.3, 0.85], 30, raycast=False)], active=False),
            obj("Stars", [stretch(), label("", 72)]),
        ]),
    ] + keypad)

    tabs = ["LEVELS", "CAMERA", "PROFILER", "CONSOLE"]
    tab_row = [small_button("Tab " + name, rect((0.5, 1), (190, 90), (-300 + i * 200, -170), (0.5, 1)), BLUE, name,
                            [call(home, "EditorHome", "OnPageChange", i)], 36) for i, name in enumerate(tabs)]

    def text_row(name, caption, y):
        return obj(name, [rect((0.5, 1), (760, 64), (0, y), (0.5, 1))], [
            obj("Caption", [rect((0, 0.5), (300, 64), (0, 0), (0, 0.5)), label(caption, 38, NAVY, align="MiddleLeft")]),
            obj("Value", [rect((1, 0.5), (460, 64), (0, 0), (1, 0.5)),
                          label("-", 38, NAVY, bold=False, align="MiddleRight")]),
        ])

    levels_view = obj("GameSettings", [stretch(), {"type": "EditorGameSettings", "fields": {
        "levelsDropdown": views + "GameSettings/LevelsDropdown"}}], [
        obj("LevelsDropdown", [rect((0.5, 1), (560, 120), (0, -300), (0.5, 1)), image(NAVY, 24),
                               {"type": "Dropdown", "fields": {
                                   "captionText": views + "GameSettings/LevelsDropdown/Label", "itemFontSize": 48}}],
            [obj("Label", [stretch(), label("Level1", 48)])]),
        obj("StoreToggle", [rect((0.5, 1), (640, 90), (0, -450), (0.5, 1)),
                            {"type": "Toggle", "fields": {
                                "isOn": False, "graphic": views + "GameSettings/StoreToggle/Box/Check",
                                "onValueChanged": [{"target": views + "GameSettings", "component": "EditorGameSettings",
                                                    "operation": "SetStoreProgress", "payload": True}]}}], [
            obj("Box", [rect((0, 0.5), (80, 80), (0, 0), (0, 0.5)), image(NAVY, 16)], [
                obj("Check", [stretch(16), image(GREEN, 10, raycast=False)])]),
            obj("Caption", [rect((0, 0.5), (540, 80), (100, 0), (0, 0.5)),
                            label("KEEP AS PLAYER PROGRESS", 36, NAVY, align="MiddleLeft")]),
        ]),
        small_button("PreviousLevel", rect((0.5, 1), (110, 110), (-380, -305), (0.5, 1)), BLUE, "<",
                     [call(views + "GameSettings", "EditorGameSettings", "SelectPreviousLevel")], 64),
        small_button("NextLevel", rect((0.5, 1), (110, 110), (380, -305), (0.5, 1)), BLUE, ">",
                     [call(views + "GameSettings", "EditorGameSettings", "SelectNextLevel")], 64),
        caption_button("LoadButton", rect((0.5, 1), (520, 140), (0, -600), (0.5, 1)), GREEN, "LOAD", "next",
                       [call(panel, "EditorPanel", "LoadLevelButtonTapped")]),
    ])

    camera = views + "Camera"
    cameras = [("START", "StartCam"), ("RUNNER", "RunnerCam"), ("END", "LevelEndCam")]
    camera_buttons = [small_button("Pick " + caption, rect((0.5, 1), (230, 90), (-250 + i * 250, -290), (0.5, 1)),
                                   BLUE, caption, [call(camera, "CameraSettings", "SetVirtualCameraNamed", name)], 40)
                      for i, (caption, name) in enumerate(cameras)]
    rows = []
    for i, axis in enumerate("XYZ"):
        y = -500 - i * 120
        rows.append(obj("Row " + axis, [rect((0.5, 1), (760, 100), (0, y), (0.5, 1))], [
            obj("Axis", [rect((0, 0.5), (120, 100), (0, 0), (0, 0.5)), label(axis, 56, NAVY)]),
            small_button("Minus " + axis, rect((0, 0.5), (120, 90), (150, 0), (0, 0.5)), ORANGE, "-",
                         [call(camera, "CameraSettings", "OnOffsetDecrease", i)], 64),
            obj("Value", [rect((0.5, 0.5), (240, 100), (40, 0)), label("0", 52, NAVY)]),
            small_button("Plus " + axis, rect((1, 0.5), (120, 90), (0, 0), (1, 0.5)), GREEN, "+",
                         [call(camera, "CameraSettings", "OnOffsetIncrease", i)], 64),
        ]))
    camera_view = obj("Camera", [stretch(), {"type": "CameraSettings", "fields": {
        "rateOfChange": 0.5, "smootherSpeed": 6, "activeCameraText": camera + "/Selected",
        "offsets": [{"offsetName": axis, "text": camera + "/Row " + axis + "/Value", "offset": 0} for axis in "XYZ"]}}],
        camera_buttons + [obj("Selected", [rect((0.5, 1), (760, 80), (0, -400), (0.5, 1)),
                                           label("PICK A CAMERA", 44, NAVY)])] + rows + [
            caption_button("SaveButton", rect((0.5, 1), (460, 130), (0, -870), (0.5, 1)), GREEN, "SAVE", "next",
                           [call(camera, "CameraSettings", "SaveActiveCameraOffset")])], active=False)

    profiler = views + "Profiler"
    facts = [("FpsRow", "FPS"), ("ModelRow", "MODEL"), ("TypeRow", "TYPE"), ("NameRow", "NAME"),
             ("MemoryRow", "GPU MEMORY MB"), ("SceneRow", "SCENE")]
    profiler_view = obj("Profiler", [stretch(), {"type": "EditorProfiler", "fields": {
        "fpsText": profiler + "/FpsRow/Value", "deviceModelText": profiler + "/ModelRow/Value",
        "deviceTypeText": profiler + "/TypeRow/Value", "deviceNameText": profiler + "/NameRow/Value",
        "graphicsMemorySizeText": profiler + "/MemoryRow/Value", "currentSceneText": profiler + "/SceneRow/Value"}}],
        [text_row(row, caption, -300 - i * 90) for i, (row, caption) in enumerate(facts)], active=False)

    console_view = obj("Console", [stretch(), {"type": "DebugWindow"}], [
        obj("Hint", [rect((0.5, 1), (760, 200), (0, -350), (0.5, 1)), label("THE LOG CONSOLE IS OPEN", 44, NAVY)])],
        active=False)

    home_page = obj("HomePage", [stretch(), {"type": "EditorHome", "fields": {
        "views": [{"viewName": "Levels", "view": views + "GameSettings"},
                  {"viewName": "Camera", "view": views + "Camera"},
                  {"viewName": "Profiler", "view": views + "Profiler"},
                  {"viewName": "Console", "view": views + "Console"}],
        "activeView": views + "GameSettings"}}],
        tab_row + [obj("Views", [stretch()], [levels_view, camera_view, profiler_view, console_view])], active=False)

    return obj("EditorPanel", [stretch(), {"type": "EditorPanel", "fields": {
        "loginPage": login, "homePage": home, "gameSettings": views + "GameSettings"}}], [
        dim(),
        sheet((900, 1300), [
            button("EditorClose", rect((1, 1), (112, 112), (-30, -30), (1, 1)), RED,
                   [call(panel, "EditorPanel", "CloseButtonTapped")],
                   [obj("Icon", [rect((0.5, 0.5), (64, 64)), image(WHITE, sprite="ui/close", raycast=False)])],
                   radius=56),
            obj("Title", [rect((0.5, 1), (700, 120), (0, -40), (0.5, 1)), label("TUNING", 80, NAVY)]),
            login_page,
            home_page,
        ]),
    ], active=False)


def listener(name, channel, responses):
    return obj(name, [{"type": "GameEventListener", "fields": {"gameEvent": channel, "eventResponse": responses}}])


def game_canvas():
    menu = "Menus"
    return {"type": "Template", "root": obj("GameCanvas", [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10, "matchWidthOrHeight": 0.5}}], [
        obj("Safe", [stretch(), {"type": "SafeArea"}], [
            game_panel(), tutorial_panel(), succeeded_panel(), failed_panel(), settings_panel(), editor_panel()]),
        obj(menu, [{"type": "MenuManager", "fields": {
            "dontDestroy": False,
            "gamePanel": "Safe/GamePanel", "settingsPanel": "Safe/SettingsPanel",
            "levelFailedPanel": "Safe/LevelFailedPanel", "levelSucceededPanel": "Safe/LevelSucceededPanel",
            "tutorialPanel": "Safe/TutorialPanel", "editorPanel": "Safe/EditorPanel"}},
            {"type": "UIController"},
            # The Diamond counter shows once the player owns Diamonds.
            {"type": "DiamondCurrency", "fields": {"content": "Safe/GamePanel/DiamondCounter"}}]),
        obj("Listeners", [], [
            listener("LevelLoad", "OnLevelLoad", [call(menu, "MenuManager", "OnLevelLoad"),
                                                  call(menu, "UIController", "OnLevelLoad"),
                                                  call("Safe/GamePanel/FillArea", "CollectibleFillArea",
                                                       "OnLevelLoad")]),
            listener("LevelStart", "OnLevelStart", [call(menu, "MenuManager", "OnLevelStart"),
                                                    call("Safe/GamePanel/FillArea", "CollectibleFillArea",
                                                         "OnLevelStart")]),
            listener("LevelSuccess", "OnLevelSuccess", [call(menu, "MenuManager", "OnLevelSuccess")]),
            listener("LevelFail", "OnLevelFail", [call(menu, "MenuManager", "OnLevelFail")]),
            listener("EditorHold", "OnEditorButtonHold", [call("Safe/GamePanel", "GamePanel", "EditorButtonTapped")]),
        ]),
    ])}


def splash_scene():
    bar = "LoadingCanvas/Safe/Bar"
    return {"type": "Scene", "objects": [
        obj("SplashCamera", [{"type": "Camera", "fields": {"backgroundColor": SKY}}]),
        obj("Splash", [{"type": "Splash", "fields": {"sceneToLoad": 1, "loadingScreen": "LoadingCanvas"}}]),
        obj("LoadingCanvas", [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 100}},
                              {"type": "CanvasGroup"},
                              {"type": "LoadingScreen", "fields": {"progressBar": bar + "/Fill",
                                                                   "statusText": "LoadingCanvas/Safe/Status",
                                                                   "canvasGroup": "LoadingCanvas"}}], [
            obj("Background", [stretch(), image(SKY)]),
            obj("Hills", [rect((0.5, 0), (1600, 700), (0, -300), (0.5, 0), (0.5, 0)),
                          image([0.42, 0.64, 0.36, 1], 350, raycast=False)]),
            obj("Safe", [stretch(), {"type": "SafeArea"}], [
                obj("LogoShadow", [rect((0.5, 0.62), (1000, 220), (6, -10)), label("GORVANE", 170, [0.05, 0.1, 0.2, 0.3])]),
                obj("Logo", [rect((0.5, 0.62), (1000, 220)), label("GORVANE", 170)]),
                obj("Tagline", [rect((0.5, 0.62), (1000, 90), (0, -150)), label("lead the squad, break the wall", 48,
                                                                               bold=False)]),
                obj("Bar", [rect((0.5, 0.22), (720, 64)), shadow((0, -8), 22, 0.3), image(PILL, 32)], [
                    obj("Fill", [stretch(8), image(ORANGE, 24, type="Filled", fillMethod="Horizontal",
                                                   fillAmount=0)]),
                ]),
                obj("Status", [rect((0.5, 0.22), (1000, 80), (0, -90)), label("Loading 0%", 46)]),
            ]),
        ]),
    ]}


def clip(name, length, loop, tracks, events=()):
    return name, {"type": "AnimationClip", "fields": {"length": length, "loop": loop, "tracks": tracks,
                                                      "events": [{"time": t, "name": n} for t, n in events]}}


def scale_track(target, keys):
    return {"target": target, "property": "LocalScale", "keys": [{"time": t, "value": [s, s, 1]} for t, s in keys]}


ASSETS = [
    clip("SettingsPanelOpen", 0.3, False, [scale_track("Sheet", [(0, 0.7), (0.18, 1.05), (0.3, 1.0)])]),
    clip("SettingsPanelClose", 0.2, False, [scale_track("Sheet", [(0, 1.0), (0.2, 0.6)])],
         [(0.2, "IsFinishAnimation")]),
    ("SettingsPanelAnimator", {"type": "AnimatorController", "fields": {
        "triggers": ["Open", "Close"],
        "layers": [{"name": "Base", "defaultWeight": 1, "defaultState": "Open", "states": [
            {"name": "Open", "clip": "SettingsPanelOpen"}, {"name": "Close", "clip": "SettingsPanelClose"}],
            "transitions": [{"to": "Open", "trigger": "Open", "canTransitionToSelf": True},
                            {"to": "Close", "trigger": "Close"}]}]}}),
    clip("TutorialHandSwipe", 1.6, True, [{"target": "", "property": "LocalPosition", "procedural": True,
                                           "wave": {"amplitude": [230, 0, 0], "cycles": 1}},
                                          {"target": "", "property": "LocalScale", "procedural": True,
                                           "wave": {"offset": [1, 1, 1], "amplitude": [0.06, 0.06, 0], "cycles": 2}}]),
    ("TutorialHandAnimator", {"type": "AnimatorController", "fields": {
        "layers": [{"name": "Base", "defaultWeight": 1, "states": [{"name": "Swipe", "clip": "TutorialHandSwipe"}]}]}}),
]


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    write("templates/UI/GameCanvas.json", game_canvas())
    write("scenes/Splash.json", splash_scene())
    for name, data in ASSETS:
        write("ui/" + name + ".json", data)
