#!/usr/bin/env python3
"""Writes the level templates under content/templates from the compact level list below.

The output is plain JSON that a designer can read and edit by hand; rerun this script after
changing the list (python3 tools/content/make_levels.py). Standard library only.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")

CHANNELS = ["onLevelLoad", "onLevelUnload", "onLevelStart", "onLevelSuccess",
            "onLevelBeforeSuccess", "onLevelFail", "onLevelBeforeFail"]

# name, folder, track bends (sideways offsets every 40 units), scenery colour, options
LEVELS = [
    ("Level1", "Levels", [0, 0, 0, 0], {"swingers": 0, "arch": False}),
    ("Level2", "Levels", [0, 3, -3, 0], {"swingers": 1, "arch": False}),
    ("Level3", "Levels", [0, 5, 8, 5, 0], {"swingers": 1, "arch": True}),
    ("Level4", "Levels", [0, -4, 4, -4, 0], {"swingers": 2, "arch": False}),
    ("Level5", "Levels", [0, 2, 6, 10, 12], {"swingers": 2, "arch": True}),
    ("Level6", "Levels", [0, -6, -2, 4, 0, -3], {"swingers": 3, "arch": False}),
    ("Level7", "Levels", [0, 4, 0, -4, 0], {"swingers": 2, "arch": True}),
    ("Level8", "Levels", [0, -3, -8, -3, 2], {"swingers": 3, "arch": False}),
    ("Level9", "Levels", [0, 6, 0, 6, 0, 6], {"swingers": 3, "arch": True}),
    ("Boost1", "SpecialLevels", [0, 0, 0], {"swingers": 0, "arch": False, "boost": True}),
    ("Boost2", "SpecialLevels", [0, 2, -2, 0], {"swingers": 0, "arch": True, "boost": True}),
    ("NewLevel", "SpecialLevels", [0, 3, 0, -3, 0], {"swingers": 1, "arch": False}),
]

SEGMENT = 40.0
SQUAD = [(0.0, 0.0), (-0.9, -0.8), (0.9, -0.8), (-1.8, -1.6), (1.8, -1.6)]


def channel_asset(field):
    return "O" + field[1:]


def listener(name, channel, target, component, operation):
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


def track_points(bends):
    return [[float(x), 0.0, i * SEGMENT] for i, x in enumerate(bends)]


def centre_at(points, z):
    """The track's sideways position at z (linear between the control points; close enough for props)."""
    for a, b in zip(points, points[1:]):
        if a[2] <= z <= b[2]:
            t = (z - a[2]) / (b[2] - a[2])
            return a[0] + (b[0] - a[0]) * t
    return points[-1][0]


def scenery(points, length, index):
    props = []
    z = 12.0
    k = 0
    while z < length - 5:
        for side in (-1, 1):
            offset = 9.5 + 2.5 * ((k * 7 + index * 3 + (side + 1)) % 3)
            model = "Tree" if (k + side + index) % 3 != 0 else "Rock"
            props.append({
                "name": "%s %d%s" % (model, k, "L" if side < 0 else "R"),
                "position": [round(centre_at(points, z) + side * offset, 2), 0, z],
                "rotation": [0, (k * 47) % 360, 0],
                "components": [{"type": "ModelView", "fields": {"model": model}}],
            })
        z += 14.0 + (k % 3) * 3.0
        k += 1
    return {"name": "Scenery", "children": props}


def swingers(points, count):
    crates = []
    for i in range(count):
        z = 45.0 + i * 38.0
        x = centre_at(points, z)
        crates.append({
            "name": "Swinger %d" % i,
            "position": [x - 2.0, 0, z],
            "components": [
                {"type": "ModelView", "fields": {"model": "Crate", "color": [0.93, 0.62, 0.2, 1]}},
                {"type": "AdaptiveMovement", "fields": {
                    "targetTransform": "Props/Swinger %d" % i, "movement": "Movable", "direction": "X",
                    "movementRange": [x - 2.5, x + 2.5], "movementXDuration": 1.4 + 0.2 * i,
                    "movementZSpeed": 4, "directionZMovementDistance": 0, "directionZStartDistance": 0}},
            ],
        })
    return crates


def arch(points, length):
    z = length * 0.55
    x = centre_at(points, z)
    posts = []
    for side in (-1, 1):
        posts.append({"name": "Post" + ("L" if side < 0 else "R"), "position": [side * 5.0, 2.5, 0],
                      "scale": [0.8, 5.0, 0.8],
                      "components": [{"type": "PrimitiveView", "fields": {"color": [0.82, 0.78, 0.7, 1]}}]})
    posts.append({"name": "Beam", "position": [0, 5.4, 0], "scale": [11.0, 0.8, 1.2],
                  "components": [{"type": "PrimitiveView", "fields": {"color": [0.76, 0.4, 0.32, 1]}}]})
    return {
        "name": "Arch",
        "position": [x, 0, z],
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [12, 8, 4], "center": [0, 4, 0]}},
            {"type": "Fader"},
        ],
        "children": posts,
    }


def level(name, bends, options, index):
    points = track_points(bends)
    length = points[-1][2]
    boost = options.get("boost", False)
    squad = [{
        "name": "Soldier %d" % i,
        "position": [sx, 0, sz],
        "components": [{"type": "ModelView", "fields": {
            "model": "Soldier", "color": [0.95, 0.75, 0.15, 1] if boost else [0.25, 0.52, 0.9, 1]}}],
    } for i, (sx, sz) in enumerate(SQUAD[:3 if index < 2 else 5])]
    props = swingers(points, options["swingers"])
    children = [
        {
            "name": "Listeners",
            "children": [
                listener("FirstTouch", "OnFirstTouch", ".", "Level", "OnFirstTouch"),
                listener("BeforeSuccess", "OnLevelBeforeSuccess", ".", "Level", "OnLevelBeforeSuccess"),
                listener("BeforeFail", "OnLevelBeforeFail", ".", "Level", "OnLevelBeforeFail"),
                listener("StartMoving", "OnLevelStart", "Moving/Mover", "MoveParent", "OnLevelStart"),
                listener("StartSteering", "OnLevelStart", "Moving/Mover/Steering", "RelativeFollower", "OnLevelStart"),
            ],
        },
        {
            "name": "Track",
            "components": [
                {"type": "Spline", "fields": {"points": points, "type": "CatmullRom", "closed": False}},
                {"type": "TrackVisual", "fields": {"spline": "Track", "width": 8,
                                                   "kerbColor": [0.95, 0.8, 0.2, 1] if boost else [0.91, 0.28, 0.28, 1]}},
            ],
        },
        {
            "name": "Ground",
            "position": [points[-1][0] * 0.5, -0.05, length * 0.5],
            "scale": [9, 1, (length + 120) / 10.0],
            "components": [{"type": "PrimitiveView", "fields": {
                "shape": "Plane", "color": [0.47, 0.72, 0.38, 1], "castShadows": False}}],
        },
        {
            "name": "Moving",
            "children": [
                {"name": "Follower", "components": [{"type": "SplineFollower", "fields": {
                    "spline": "Track", "speed": 9, "playing": False}}]},
                {
                    "name": "Mover",
                    "components": [{"type": "MoveParent", "fields": {
                        "relativeFollower": "Moving/Mover/Steering", "followingController": "Moving/Follower",
                        "trackSpline": "Track", "stunPower": 6, "stunDuration": 0.6}}],
                    "children": [{
                        "name": "Steering",
                        "components": [{"type": "RelativeFollower"}],
                        "children": [{"name": "Squad", "components": [{"type": "SquadStandIn"}], "children": squad}],
                    }],
                },
            ],
        },
        {
            "name": "Steer",
            "components": [{"type": "DragGesture", "fields": {"onDrag": [{
                "target": "Moving/Mover/Steering", "component": "RelativeFollower",
                "operation": "TranslatePosition", "payload": True}]}}],
        },
        {
            "name": "CameraTarget",
            "components": [{"type": "PlayerFollower", "fields": {
                "target": "Moving/Mover/Steering", "inGameClamp": [-3.2, 3.2], "clamp": [-1.6, 1.6]}}],
        },
        {
            "name": "ConveyorLine",
            "components": [
                {"type": "Spline", "fields": {"points": [[6.5, 0, 0], [6.5, 0, length]], "type": "CatmullRom"}},
                {"type": "Conveyor", "fields": {"trackSpline": "ConveyorLine"}},
            ],
        },
        scenery(points, length, index),
        {"name": "Props", "children": props},
    ]
    if options["arch"]:
        children.append(arch(points, length))
    return {
        "type": "Template",
        "root": {
            "name": name,
            "components": [{
                "type": "Level",
                "fields": {"levelEvents": {field: channel_asset(field) for field in CHANNELS}},
            }],
            "children": children,
        },
    }


def main():
    for index, (name, folder, bends, options) in enumerate(LEVELS):
        directory = os.path.join(ROOT, folder)
        os.makedirs(directory, exist_ok=True)
        with open(os.path.join(directory, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(level(name, bends, options, index), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
