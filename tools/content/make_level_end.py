#!/usr/bin/env python3
"""Lays out the level-end prefab: the line, the wall of value blocks built from the wall's authoring
fields (rows, columns, row spacing, the first Diamond row) and the prize with its models. Play reads
only the blocks in row order and the column count; rerun this after changing the layout."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from jsonfmt import write  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates", "LevelEnd")

ROW_COUNT = 5
COLUMN_COUNT = 4
COLUMN_SPACE = 2.0
ROW_SPACE = 3.0
FIRST_ROW_Z = 5.0
DIAMOND_START_ROW_COUNT = 4
PRIZE_Z = 22.0
# What a block of each row pays when it breaks: Dollars, and Diamonds from the first Diamond row.
ROW_REVENUES = [25, 35, 50, 75, 1]
WIDTH = COLUMN_COUNT * COLUMN_SPACE + 2.0

# The prizes in the order they are won, each with the soldier level it grants and its shapes
# (shape, colour, position, scale) standing on the podium.
GOLD = [0.98, 0.78, 0.2, 1]
PRIZES = [
    ("Trophy", 1, [("Cylinder", GOLD, [0, 0.5, 0], [0.5, 0.5, 0.5]),
                   ("Sphere", GOLD, [0, 1.5, 0], [1.3, 1.1, 1.3]),
                   ("Cube", [0.35, 0.25, 0.15, 1], [0, 0.12, 0], [1.2, 0.25, 1.2])]),
    ("Chest", 2, [("Cube", [0.55, 0.33, 0.16, 1], [0, 0.6, 0], [2.0, 1.2, 1.3]),
                  ("Cube", GOLD, [0, 1.3, 0], [2.1, 0.25, 1.4]),
                  ("Sphere", GOLD, [0, 1.55, 0], [1.2, 0.5, 0.9])]),
    ("Crown", 3, [("Cylinder", GOLD, [0, 0.45, 0], [1.8, 0.45, 1.8]),
                  ("Sphere", [0.85, 0.15, 0.2, 1], [-0.7, 1.1, 0], [0.4, 0.4, 0.4]),
                  ("Sphere", [0.2, 0.45, 0.9, 1], [0, 1.25, 0], [0.45, 0.45, 0.45]),
                  ("Sphere", [0.2, 0.75, 0.3, 1], [0.7, 1.1, 0], [0.4, 0.4, 0.4])]),
    ("Rocket", 4, [("Cylinder", [0.92, 0.92, 0.95, 1], [0, 1.4, 0], [0.9, 1.4, 0.9]),
                   ("Sphere", [0.9, 0.2, 0.2, 1], [0, 2.9, 0], [0.9, 1.2, 0.9]),
                   ("Cube", [0.9, 0.2, 0.2, 1], [0, 0.35, 0], [1.9, 0.5, 0.25])]),
    ("Diamond", 5, [("Sphere", [0.45, 0.85, 1.0, 1], [0, 1.4, 0], [1.5, 2.0, 1.5]),
                    ("Cube", [0.3, 0.6, 0.85, 1], [0, 0.2, 0], [1.0, 0.4, 1.0])]),
]
REMOTE_PRIZE = [("Cube", [0.2, 0.75, 0.3, 1], [0, 0.9, 0], [1.6, 1.6, 1.6])]


def view(shape, color, cast=True):
    fields = {"shape": shape, "color": color}
    if not cast:
        fields["castShadows"] = False
    return {"type": "PrimitiveView", "fields": fields}


def shapes(parts):
    return [{"name": f"{shape} {i}", "position": position, "scale": scale, "components": [view(shape, color)]}
            for i, (shape, color, position, scale) in enumerate(parts)]


def listener(name, channel, responses):
    return {"name": name, "components": [{"type": "GameEventListener",
                                          "fields": {"gameEvent": channel, "eventResponse": responses}}]}


def block_template(name, color, currency):
    return {
        "type": "Template",
        "root": {
            "name": name,
            "components": [
                {"type": "LevelEndBlock", "fields": {
                    "money": "Money", "valueTextMesh": "Model/Value", "blockModel": "Model", "moneyObject": "Money",
                    "particlePoint": "ParticlePoint", "boxCollider": "."}},
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.9, 1.6, 1.0],
                                                    "center": [0, 0.8, 0]}},
            ],
            "children": [
                {"name": "Model", "children": [
                    {"name": "Cube", "position": [0, 0.8, 0], "scale": [1.9, 1.6, 1.0],
                     "components": [view("Cube", color)]},
                    {"name": "Value", "position": [0, 0.85, -0.52],
                     "components": [{"type": "TextMesh", "fields": {"text": "0", "characterSize": 0.9,
                                                                     "color": [1, 1, 1, 1]}}]},
                ]},
                {"template": "MoneyPickup", "name": "Money", "position": [0, 1.75, 0.2], "scale": [0.6, 0.6, 0.6],
                 "overrides": [{"path": ".", "component": "Money", "fields": {"currencyType": currency}}]},
                {"name": "ParticlePoint", "position": [0, 0.8, -0.55]},
            ],
        },
    }


def level_end():
    blocks, paths = [], []
    for row in range(ROW_COUNT):
        kind = "DiamondBlock" if row >= DIAMOND_START_ROW_COUNT else "DollarBlock"
        for column in range(COLUMN_COUNT):
            x = (column - (COLUMN_COUNT - 1) / 2.0) * COLUMN_SPACE
            name = f"Block {row} {column}"
            blocks.append({"template": kind, "name": name, "position": [x, 0, FIRST_ROW_Z + row * ROW_SPACE],
                           "overrides": [{"path": "Money", "component": "Money",
                                          "fields": {"revenue": ROW_REVENUES[row]}}]})
            paths.append(f"Wall/{name}")
    prizes = [{"name": name, "children": shapes(parts)} for name, _, parts in PRIZES]
    return {
        "type": "Template",
        "root": {
            "name": "LevelEnd",
            "components": [
                {"type": "LevelEnd", "fields": {
                    "blockController": "Wall",
                    "unreachableInfos": [{"model": f"Prize/Models/{name}", "soldierIndex": level}
                                         for name, level, _ in PRIZES],
                    "onLevelEndStart": "OnLevelEndStart"}},
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [WIDTH, 3, 0.6],
                                                    "center": [0, 1.5, 0]}},
            ],
            "children": [
                {"name": "Listeners", "children": [
                    listener("Load", "OnLevelLoad", [
                        {"target": ".", "component": "LevelEnd", "operation": "OnLevelLoad"},
                        {"target": "Prize", "component": "UnreachableArea", "operation": "OnLevelLoad"}]),
                    listener("Start", "OnLevelStart", [
                        {"target": ".", "component": "LevelEnd", "operation": "OnLevelStart"}]),
                    listener("Success", "OnLevelSuccess", [
                        {"target": "Wall", "component": "BlockController", "operation": "OnLevelSuccess"}]),
                ]},
                {"name": "FinishLine", "position": [0, 0.04, 0], "scale": [WIDTH / 10.0, 1, 0.06],
                 "components": [view("Plane", [0.96, 0.96, 0.96, 1], cast=False)]},
                {"name": "Wall",
                 "components": [{"type": "BlockController", "fields": {
                     "blocks": paths, "blockValueSetter": "LevelEndBlockValues",
                     "dollarBlockTemplate": "DollarBlock", "diamondBlockTemplate": "DiamondBlock",
                     "blocksHolder": "Wall", "rowCount": ROW_COUNT, "columnCount": COLUMN_COUNT,
                     "rowSpace": ROW_SPACE, "diamondStartRowCount": DIAMOND_START_ROW_COUNT}}],
                 "children": blocks},
                {"name": "Prize", "position": [0, 0, PRIZE_Z],
                 "components": [
                     {"type": "UnreachableArea", "fields": {"levelEnd": ".", "models": "Prize/Models",
                                                            "remoteModel": "Prize/RemoteModel"}},
                     {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [WIDTH, 3, 1.5],
                                                         "center": [0, 1.5, 0]}}],
                 "children": [
                     {"name": "Podium", "position": [0, 0.15, 2.0], "scale": [3.2, 0.15, 3.2],
                      "components": [view("Cylinder", [0.85, 0.85, 0.9, 1])]},
                     {"name": "Models", "position": [0, 0.3, 2.0], "children": prizes},
                     {"name": "RemoteModel", "position": [0, 0.3, 2.0], "children": shapes(REMOTE_PRIZE)},
                 ]},
            ],
        },
    }


def main():
    os.makedirs(ROOT, exist_ok=True)
    write(os.path.join(ROOT, "LevelEnd.json"), level_end())
    write(os.path.join(ROOT, "DollarBlock.json"),
          block_template("DollarBlock", [0.2, 0.55, 0.95, 1], "Dollar"))
    write(os.path.join(ROOT, "DiamondBlock.json"),
          block_template("DiamondBlock", [0.6, 0.3, 0.9, 1], "Diamond"))


if __name__ == "__main__":
    main()
