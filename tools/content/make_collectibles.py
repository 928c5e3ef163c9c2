#!/usr/bin/env python3
"""Writes the collectible prefabs of content/templates/Collectibles: one block template per block
kind (CollectibleBlock0..2, worth 1, 2 and 3 on the fill bar) and the layered collectibles that
levels place (Collectible: three layers; CollectibleSmall: two). A layer is a ring of blocks in
rows around the collectible's axis; its point lists are computed here, so change the rings below
and run: python3 tools/content/make_collectibles.py

It also writes the Diamond soldier stand (content/templates/UI/SoldierButton.json), whose
previews take each soldier level's look from its prefab (content/templates/Squad/Soldier<n>.json)."""

import json
import math
import os

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")
OUT = os.path.join(TEMPLATES, "Collectibles")

# Block kinds: colour and trail colour; the index is the pool and the worth minus one.
KINDS = [
    ([0.35, 0.8, 1.0, 1.0], [0.55, 0.9, 1.0, 0.9]),
    ([1.0, 0.82, 0.25, 1.0], [1.0, 0.9, 0.45, 0.9]),
    ([0.9, 0.35, 0.85, 1.0], [1.0, 0.55, 0.95, 0.9]),
]
BLOCK_SIZE = 0.42

# Flight eases: x and z settle early, y overshoots upwards before it lands on the bar.
X_CURVE = [[0, 0, 0, 2.2], [1, 1, 0, 0]]
Y_CURVE = [[0, 0, 0, 3.0], [0.55, 1.15, 0, 0], [1, 1, 0, 0]]
Z_CURVE = [[0, 0, 0, 0.4], [1, 1, 2.0, 0]]

# Collectibles: for each layer (shot away in this order) its block kind, ring radius, blocks per
# row and rows.
COLLECTIBLES = {
    "Collectible": [(0, 1.0, 6, 3), (1, 0.62, 4, 3), (2, 0.0, 1, 3)],
    "CollectibleSmall": [(0, 0.8, 5, 2), (1, 0.0, 1, 3)],
}
# Dollars paid when the last layer is gone.
REWARDS = {"Collectible": 60, "CollectibleSmall": 25}
ROW_HEIGHT = 0.46
BASE_HEIGHT = 0.25


def r3(values):
    return [round(v, 3) for v in values]


def block_template(index):
    color, trail = KINDS[index]
    return {"type": "Template", "root": {
        "name": "CollectibleBlock%d" % index,
        "scale": [BLOCK_SIZE] * 3,
        "components": [
            {"type": "PrimitiveView", "fields": {"color": color}},
            {"type": "BoxCollider"},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "mass": 0.2}},
            {"type": "Trail", "fields": {"time": 0.25, "startWidth": 0.3, "endWidth": 0.0, "startColor": trail,
                                          "endColor": trail[:3] + [0.0], "emitting": False}},
            {"type": "CollectibleBlock", "fields": {
                "blockIndex": index, "rb": ".", "trailRenderer": ".",
                "explosionRadius": 3.0, "explodeAngularForce": 22.0, "explosionForceRange": [160.0, 240.0],
                "explodeDeadDuration": 0.35, "collectAnimateDuration": 0.55,
                "xCurve": X_CURVE, "yCurve": Y_CURVE, "zCurve": Z_CURVE}},
        ]}}


def ring_points(radius, per_row, rows):
    positions, rotations = [], []
    for row in range(rows):
        for k in range(per_row):
            # Alternate rows are turned half a step, like laid bricks.
            angle = (k + (0.5 if row % 2 else 0.0)) * 360.0 / per_row
            a = math.radians(angle)
            positions.append(r3([radius * math.sin(a), BASE_HEIGHT + row * ROW_HEIGHT, radius * math.cos(a)]))
            rotations.append(r3([0.0, angle, 0.0]))
    return positions, rotations


def layer_object(number, kind, radius, per_row, rows):
    positions, rotations = ring_points(radius, per_row, rows)
    height = BASE_HEIGHT + rows * ROW_HEIGHT
    return {
        "name": "Layer %d" % number,
        "active": number == 0,
        "components": [
            {"type": "CapsuleCollider", "enabled": False,
             "fields": {"isTrigger": True, "radius": max(radius, 0.3) + 0.25, "height": height,
                        "center": [0, height / 2, 0]}},
            {"type": "CollectibleLayer", "fields": {
                "layerIndex": kind, "blockPositions": positions, "blockRotations": rotations,
                "blocksHolder": "Layers/Layer %d/Pivot/Blocks" % number,
                "capsuleCollider": "Layers/Layer %d" % number,
                "rotateAnglePerHit": round(360.0 / per_row / 2.0, 3) if per_row > 1 else 0.0,
                "rotatePivot": "Layers/Layer %d/Pivot" % number}},
        ],
        "children": [{"name": "Pivot", "children": [{"name": "Blocks"}]}],
    }


def preview_object(number, kind, radius, rows):
    color = KINDS[kind][0][:3] + [0.35]
    height = BASE_HEIGHT + rows * ROW_HEIGHT
    size = max(radius * 2.0, BLOCK_SIZE) + BLOCK_SIZE * 0.5
    return {"name": "Preview %d" % number, "position": [0, height / 2, 0], "scale": [size, height, size],
            "components": [{"type": "PrimitiveView", "fields": {"shape": "Cylinder", "color": color,
                                                                 "castShadows": False}}]}


def collectible_template(name, layers):
    height = BASE_HEIGHT + max(rows for _, _, _, rows in layers) * ROW_HEIGHT
    width = max(radius for _, radius, _, _ in layers) * 2.0 + 1.0
    # Preview i shows while the layer being shot has a smaller kind than i: the inner kinds to come.
    previews = [preview_object(i, kind, radius, rows) if i > 0 else {"name": "Preview 0"}
                for i, (kind, radius, _, rows) in enumerate(layers)]
    return {"type": "Template", "root": {
        "name": name,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": r3([width, height + 0.5, width]),
                                                "center": r3([0, (height + 0.5) / 2, 0])}},
            {"type": "Collectible", "fields": {
                "layers": ["Layers/Layer %d" % i for i in range(len(layers))],
                "previewLayers": ["Previews/Preview %d" % i for i in range(len(layers))],
                "money": "Reward",
                "glassObstacle": "Glass",
                "particle": "Burst"}},
        ],
        "children": [
            {"template": "GlassObstacle", "name": "Glass", "position": [0, 0, -width / 2 - 0.3],
             "overrides": [{"path": ".", "component": "GlassObstacle", "fields": {"obstacleActivate": False}}]},
            {"name": "Layers", "children": [layer_object(i, *layer) for i, layer in enumerate(layers)]},
            {"name": "Previews", "children": previews},
            {"name": "Base", "position": [0, 0.04, 0], "scale": r3([width, 0.08, width]),
             "components": [{"type": "PrimitiveView", "fields": {"shape": "Cylinder",
                                                                  "color": [0.2, 0.22, 0.3, 1]}}]},
            {"template": "MoneyPickup", "name": "Reward", "position": r3([0, height + 0.6, 0]),
             "overrides": [{"path": ".", "component": "Money", "fields": {"revenue": REWARDS[name]}}]},
            # Blocks still in place go home when the level-end run starts.
            {"name": "LevelEndListener", "components": [{"type": "GameEventListener", "fields": {
                "gameEvent": "OnLevelEndStart",
                "eventResponse": [{"target": "Layers/Layer %d" % i, "component": "CollectibleLayer",
                                   "operation": "OnLevelEndStart"} for i in range(len(layers))]}}]},
            {"name": "Burst", "position": r3([0, height / 2, -0.4]),
             "components": [{"type": "ParticleBurst", "fields": {"settings": {
                 "burstCount": 14, "duration": 0.3, "lifetimeMin": 0.25, "lifetimeMax": 0.5,
                 "speedMin": 3.0, "speedMax": 6.0, "sizeStart": 0.22, "sizeEnd": 0.0,
                 "colorStart": [1, 0.95, 0.6, 1], "colorEnd": [1, 0.6, 0.2, 0], "gravity": 4.0,
                 "shape": "Sphere", "maxParticles": 48}}}]},
        ]}}


def soldier_look(level):
    """The SkinnedModel fields of the soldier prefab of this level (1-based), or None."""
    try:
        with open(os.path.join(TEMPLATES, "Squad", "Soldier%d.json" % level)) as f:
            root = json.load(f)["root"]
    except (OSError, ValueError, KeyError):
        return None
    for child in root.get("children", []):
        if child.get("name") == "Body":
            for component in child.get("components", []):
                if component.get("type") == "SkinnedModel":
                    return component.get("fields", {})
    return None


STAND_LEVELS = 8
DIAMOND = [0.35, 0.85, 1.0, 1]


def soldier_stand():
    """The stand the squad's controller places before a level: a pedestal with the soldier on
    sale, a Diamond bar that fills toward the price, the balance over the price above it. A tap
    on it buys; it sits on layer 5, which the first-touch check ignores, so the tap does not
    start the run."""
    previews = []
    for level in range(1, STAND_LEVELS + 1):
        look = soldier_look(level)
        components = [{"type": "SkinnedModel", "fields": look}] if look else [
            {"type": "PrimitiveView", "fields": {"shape": "Capsule", "color": [0.6, 0.6, 0.6, 1]}}]
        if look:
            components.append({"type": "Animator", "fields": {"controller": "Humanoid"}})
        previews.append({"name": "Soldier %d" % level, "active": False, "components": components})
    return {"type": "Template", "root": {
        "name": "SoldierButton",
        "layer": 5,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.0, 3.4, 1.6], "center": [0, 1.7, 0]}},
            {"type": "SoldierButton", "fields": {
                "diamondText": "Header/Price", "header": "Header", "mask": "Bar/Fill",
                "maskRange": [-2.0, 0.0],
                "soldiers": ["Pedestal/Previews/Soldier %d" % level for level in range(1, STAND_LEVELS + 1)],
                "unpurchaseObject": "Pedestal/Locked", "completed": "Pedestal/Ready", "tapCollider": "."}},
        ],
        "children": [
            {"name": "Pedestal", "children": [
                {"name": "Base", "position": [0, 0.15, 0], "scale": [1.8, 0.3, 1.4],
                 "components": [{"type": "PrimitiveView", "fields": {"color": [0.16, 0.2, 0.3, 1]}}]},
                {"name": "Locked", "position": [0, 0.31, 0], "scale": [1.6, 0.04, 1.2],
                 "components": [{"type": "PrimitiveView", "fields": {"color": [0.45, 0.47, 0.52, 1], "unlit": True}}]},
                {"name": "Ready", "active": False, "position": [0, 0.31, 0], "scale": [1.6, 0.04, 1.2],
                 "components": [{"type": "PrimitiveView", "fields": {"color": [0.3, 0.95, 0.45, 1], "unlit": True}}]},
                {"name": "Previews", "position": [0, 0.32, 0], "rotation": [0, 180, 0], "children": previews},
            ]},
            {"name": "Bar", "position": [1.15, 1.3, 0], "children": [
                {"name": "Back", "scale": [0.22, 2.0, 0.22],
                 "components": [{"type": "PrimitiveView", "fields": {"color": [0.1, 0.12, 0.18, 1]}}]},
                {"name": "Fill", "position": [0, -2.0, 0], "scale": [0.26, 2.0, 0.26],
                 "components": [{"type": "PrimitiveView", "fields": {"color": DIAMOND, "unlit": True}}]},
            ]},
            # The run's start removes the stand, bought or not.
            {"name": "StartListener", "components": [{"type": "GameEventListener", "fields": {
                "gameEvent": "OnLevelStart",
                "eventResponse": [{"target": ".", "component": "SoldierButton", "operation": "OnLevelStart"}]}}]},
            {"name": "Header", "position": [0, 3.0, 0], "children": [
                {"name": "Price", "components": [{"type": "TextMesh", "fields": {
                    "text": "0/0", "characterSize": 0.55, "color": [1, 1, 1, 1],
                    "outlineColor": [0.1, 0.12, 0.18, 1], "outlineWidth": 0.07}}]},
                {"name": "Icon", "position": [-1.0, 0, 0], "rotation": [0, 0, 45], "scale": [0.32, 0.32, 0.32],
                 "components": [{"type": "PrimitiveView", "fields": {"color": DIAMOND, "unlit": True}}]},
            ]},
        ]}}


def write(name, data, folder=None):
    os.makedirs(folder or OUT, exist_ok=True)
    path = os.path.join(folder or OUT, name + ".json")
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    print(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    for index in range(len(KINDS)):
        write("CollectibleBlock%d" % index, block_template(index))
    for name, layers in COLLECTIBLES.items():
        write(name, collectible_template(name, layers))
    write("SoldierButton", soldier_stand(), os.path.join(TEMPLATES, "UI"))


if __name__ == "__main__":
    main()
