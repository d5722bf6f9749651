#!/usr/bin/env python3
"""Writes the tutorial step templates in this folder (run it after changing a step's words or look)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#4a2a6a"
STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

# Level -> the booster button the level introduces (its object in the booster panel) and its
# slot in the panel, for the pointer's place when the button is not found.
BOOSTERS = {7: ("SingleBooster", 0), 12: ("RowBooster", 1), 15: ("ColumnBooster", 2),
            18: ("RainbowBooster", 3), 25: ("OvenBooster", 4)}

# Level -> the level popup's slot of the begin booster the map step is about (five moves, rainbow,
# bomb), so the hand points at that booster and at no other.
MAP_SLOTS = {10: 1, 20: 2, 23: 3}
LEVEL_POPUP = "/LevelPopup(Clone)"

# name: (kind, words, extra). Kinds: "intro" blocks the board and waits for next or skip;
# "swap" dims all but the cells of the one swap allowed; "tip" only talks, the board stays free;
# "booster" points at a new booster button; "boosterUse" points at the board; "map" points at
# the begin boosters of the level popup.
STEPS = {
    "Level1Step1": ("intro", "Welcome to Crumble! Swap two neighbouring cookies to line up three of a kind.", {}),
    "Level1Step2": ("swap", "Drag this cookie down to make a line of three!", {"cells": [5, 14]}),
    "Level1Step3": ("tip", "Yummy! Collect the cookies shown at the top before your moves run out.", {}),
    "Level2Step1": ("swap", "You can drag cookies up and down too! Drag this one down to line up three.", {"cells": [10, 17]}),
    "Level2Step2": ("swap", "Well done! Now drag this one down to match.", {"cells": [19, 26]}),
    "Level2Step3": ("tip", "Now find matches on your own. Falling cookies can match again!", {}),
    "Level3Step1": ("swap", "Line up four cookies to bake a striped cookie!", {"cells": [14, 22]}),
    "Level3Step2": ("swap", "Match the striped cookie to set it off: it clears a whole column!", {"cells": [38, 46]}),
    "Level3Step3": ("swap", "Four in a line again for another striped cookie!", {"cells": [18, 26]}),
    "Level3Step4": ("swap", "Now set that one off too!", {"cells": [26, 34]}),
    "Level3Step5": ("tip", "Striped cookies clear whole lines. Bake them whenever you can!", {}),
    "Level4Step1": ("swap", "Drag this cookie across to make four in a line!", {"cells": [36, 37]}),
    "Level4Step2": ("swap", "Great! Now this swap across.", {"cells": [52, 53]}),
    "Level4Step3": ("tip", "Keep going! Lines of four bake striped cookies.", {}),
    "Level5Step1": ("swap", "Swap these two cookies to start a chain of matches!", {"cells": [42, 43]}),
    "Level5Step2": ("tip", "Chains of matches score more and more points!", {}),
    "Level6Step1": ("swap", "Green and purple both count here. This swap lines up three green!", {"cells": [45, 46]}),
    "Level7Step1": ("booster", "A new booster! Tap the hammer to break any single piece.", {}),
    "Level7Step2": ("boosterUse", "Now tap a piece on the board to break it.", {}),
    "Level9Step1": ("tip", "Marshmallow! Match cookies right next to it to clear it away.", {}),
    "Level10BeginStep1": ("map", "Take five extra moves into this level! Tap the booster before you play.", {}),
    "Level12Step1": ("booster", "A new booster! Tap it to clear a whole row.", {}),
    "Level12Step2": ("boosterUse", "Now tap a piece: its whole row goes away.", {}),
    "Level13Step1": ("intro", "Tip: plan your moves from the bottom, so falling cookies make extra matches!", {}),
    "Level13Step2": ("intro", "Watch your targets at the top. Good luck, and have fun!", {"last": True}),
    "Level15Step1": ("booster", "A new booster! Tap it to clear a whole column.", {}),
    "Level15Step2": ("boosterUse", "Now tap a piece: its whole column goes away.", {}),
    "Level16Step1": ("tip", "Chocolate! It cannot be moved. Match cookies next to it to break it.", {}),
    "Level18Step1": ("booster", "A new booster! Tap it to clear every cookie of one colour.", {}),
    "Level18Step2": ("boosterUse", "Now tap a cookie: every cookie of its colour goes away.", {}),
    "Level20BeginStep1": ("map", "Start this level with a rainbow cookie! Tap the booster before you play.", {}),
    "Level23BeginStep1": ("map", "Start this level with a bomb cookie! Tap the booster before you play.", {}),
    "Level25Step1": ("booster", "A new booster! The oven swaps any two pieces.", {}),
    "Level25Step2": ("boosterUse", "Tap two pieces on the board to swap them.", {"twoArrows": True}),
    "Level31Step1": ("tip", "Rock candy! Match cookies of its own colour next to it to crack it.", {}),
    "Level61Step1": ("tip", "Six colours from here on! Matches are rarer, so look closely before you move.", {}),
    "Level76Step1": ("tip", "Bake 8 striped cookies! With six colours, lines of four need planning ahead.", {}),
}


def image(sprite=None, color=None, raycast=True):
    out = {"raycastTarget": raycast}
    if sprite:
        out["sprite"] = sprite
    if color:
        out["color"] = color
    return out


def touch(down, up):
    return {"type": "HelpTouch", "fields": {"down": down, "up": up}}


def button(name, label, sprite, anchor, down, up):
    return {"name": name, "ui": {"size": [200, 78], "anchor": anchor}, "image": image(sprite),
            "components": [touch(down, up)],
            "children": [{"name": "Label", "ui": STRETCH,
                          "text": {"value": label, "size": 34, "color": "#ffffff", "raycastTarget": False}}]}


# The bubble is sized to its words: lines are estimated with the game's text estimate (a bold
# sans glyph is about 0.62 of the font size wide); the text box also shrinks its font if needed.
TEXT_SIZE = 30
TEXT_WIDTH = 520
LINE = 1.17 * TEXT_SIZE


def estimated_lines(words):
    lines, line = 0, ""
    for word in words.split():
        candidate = (line + " " + word).strip()
        if line and len(candidate) * 0.62 * TEXT_SIZE > TEXT_WIDTH:
            lines, line = lines + 1, word
        else:
            line = candidate
    return lines + (1 if line else 0)


def bubble(words, anchor, blocking, buttons, pivot=None, position=None):
    text_height = round(estimated_lines(words) * LINE + 10)
    button_band = 104 if buttons else 0
    height = 28 + text_height + button_band + 24
    children = [{"name": "Text", "ui": {"size": [TEXT_WIDTH, text_height], "anchor": [0.5, 1], "pivot": [0.5, 1],
                                        "position": [0, -28]},
                 "text": {"value": words, "size": TEXT_SIZE, "minSize": 20, "color": INK, "raycastTarget": False}}]
    for b in buttons:  # the buttons sit in their own band under the words
        b = dict(b)
        b["ui"] = dict(b["ui"], anchor=[b["ui"]["anchor"][0], 0], pivot=[0.5, 0], position=[0, 22])
        children.append(b)
    ui = {"size": [600, height], "anchor": anchor}
    if pivot:
        ui["pivot"] = pivot
    if position:
        ui["position"] = position
    out = {"name": "Bubble", "ui": ui, "image": image("ui/tutorial_bubble", raycast=blocking), "children": children}
    if blocking:  # a press on the words is a press on the mask
        out["components"] = [touch("MaskDown", "MaskUp")]
    return out


def mask():
    pieces = [{"name": side, "ui": {"size": [0, 0]}, "image": image("ui/tutorial_dim"),
               "components": [touch("MaskDown", "MaskUp")]} for side in ("Top", "Bottom", "Left", "Right")]
    return {"name": "Mask", "ui": STRETCH, "children": pieces}


def arrow(name="Arrow", anchor=(0.5, 0.5), position=(0, 0)):
    return {"name": name, "ui": {"size": [120, 150], "anchor": list(anchor), "pivot": [0.5, 0],
                                 "position": list(position)},
            "image": image("ui/tutorial_hand", raycast=False)}


def step(name, kind, words, extra):
    level = int(name[5:].split("S")[0].split("B")[0])
    fields = {}
    children = []
    skip = button("SkipButton", "Skip", "ui/button_red", [0.27, 0.2], "SkipButtonDown", "SkipButtonUp")
    if kind == "intro":
        children.append(mask())
        if extra.get("last"):
            buttons = [button("SkipButton", "Got it!", "ui/button_green", [0.5, 0.2], "SkipButtonDown",
                              "SkipButtonUp")]
        else:
            buttons = [skip, button("NextButton", "Next", "ui/button_green", [0.73, 0.2], "NextButtonDown",
                                    "NextButtonUp")]
        children.append(bubble(words, [0.5, 0.55], True, buttons))
        fields.update({"maskTop": "Mask/Top", "maskBottom": "Mask/Bottom", "maskLeft": "Mask/Left",
                       "maskRight": "Mask/Right"})
    elif kind in ("swap", "booster"):
        children.append(mask())
        children.append({"name": "Ring", "ui": {"size": [200, 300]}, "image": image("ui/tutorial_ring", raycast=False)})
        if kind == "swap":
            children.append({"name": "Swipe", "ui": {"size": [96, 64]},
                             "image": image("ui/tutorial_chevron", raycast=False)})
            fields["cells"] = extra["cells"]
            fields["swipe"] = "Swipe"
            children.append(arrow())
        else:
            target, slot = BOOSTERS[level]
            fields["focus"] = "/" + target
            children.append(arrow(anchor=(0.1 + 0.2 * slot, 0), position=(0, 150)))
        children.append(bubble(words, [0.5, 0.72], True, [dict(skip, ui={"size": [200, 78], "anchor": [0.5, 0.2]})]))
        fields.update({"maskTop": "Mask/Top", "maskBottom": "Mask/Bottom", "maskLeft": "Mask/Left",
                       "maskRight": "Mask/Right", "ring": "Ring", "bubble": "Bubble", "arrow": "Arrow"})
    elif kind == "boosterUse":
        children.append(bubble(words, [0.5, 1], False, [], pivot=[0.5, 1], position=[0, -24]))
        if extra.get("twoArrows"):
            children.append(arrow("Arrow", (0.38, 0.5)))
            children.append(arrow("Arrow 2", (0.62, 0.5)))
        else:
            children.append(arrow("Arrow", (0.5, 0.5)))
        fields["arrow"] = "Arrow"
    elif kind == "map":
        # Laid out around the slot in the open level popup, the words clear of its title and
        # close button (the overlay follows the popup as it grows in and as the screen turns).
        children.append(bubble(words, [0.5, 0.8], False, []))
        children.append(arrow("Arrow", (0.5, 0.36)))
        fields.update({"arrow": "Arrow", "bubble": "Bubble",
                       "focus": "%s/Slot%d" % (LEVEL_POPUP, MAP_SLOTS[level]),
                       "keepClear": [LEVEL_POPUP + "/Ribbon", LEVEL_POPUP + "/Close"]})
    else:  # tip: at the bottom, clear of the targets it may talk about and of the board
        children.append(bubble(words, [0.5, 0], False, [], pivot=[0.5, 0], position=[0, 16]))
    return {"name": name, "ui": STRETCH, "children": children,
            "components": [{"type": "HelpPopup", "fields": fields}]}


def main():
    for name, (kind, words, extra) in STEPS.items():
        text = json.dumps(step(name, kind, words, extra), indent=2) + "\n"
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as f:
            f.write(text)
    print("tutorial steps: %d written" % len(STEPS))


if __name__ == "__main__":
    main()
