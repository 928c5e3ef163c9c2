#!/usr/bin/env python3
"""Writes the level templates under content/templates from the compact level list below.

The output is plain JSON that a designer can read and edit by hand; rerun this script after
changing the list (python3 tools/content/make_levels.py). Standard library only.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")

CHANNELS = ["onLevelLoad", "onLevelUnload", "onLevelStart", "onLevelSuccess",
            "onLevelBeforeSuccess", "onLevelFail", "onLevelBeforeFail"]

# name, folder
LEVELS = [
    ("Level1", "Levels"), ("Level2", "Levels"), ("Level3", "Levels"),
    ("Level4", "Levels"), ("Level5", "Levels"), ("Level6", "Levels"),
    ("Level7", "Levels"), ("Level8", "Levels"), ("Level9", "Levels"),
    ("Boost1", "SpecialLevels"), ("Boost2", "SpecialLevels"), ("NewLevel", "SpecialLevels"),
]


def channel_asset(field):
    return "O" + field[1:]


def listener(name, channel, component, operation, target="."):
    return {
        "name": name,
        "components": [{
            "type": "GameEventListener",
            "fields": {
                "gameEvent": channel,
                "eventResponse": [{"target": target, "component": component, "operation": operation}],
            },
        }],
    }


def level(name):
    return {
        "type": "Template",
        "root": {
            "name": name,
            "components": [{
                "type": "Level",
                "fields": {"levelEvents": {field: channel_asset(field) for field in CHANNELS}},
            }],
            "children": [{
                "name": "Listeners",
                "children": [
                    listener("FirstTouch", "OnFirstTouch", "Level", "OnFirstTouch"),
                    listener("BeforeSuccess", "OnLevelBeforeSuccess", "Level", "OnLevelBeforeSuccess"),
                    listener("BeforeFail", "OnLevelBeforeFail", "Level", "OnLevelBeforeFail"),
                ],
            }],
        },
    }


def main():
    for name, folder in LEVELS:
        directory = os.path.join(ROOT, folder)
        os.makedirs(directory, exist_ok=True)
        with open(os.path.join(directory, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(level(name), out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
