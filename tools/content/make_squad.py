#!/usr/bin/env python3
"""Writes the squad's content (run from the repo root): one soldier template per soldier level
under content/templates/Squad/, the projectile templates under content/templates/Projectiles/,
the soldier table content/databases/SoldierDatabase.json and the dead soldier's material.

Each level looks different at a glance on a phone (uniform colour, headgear, weapon, size) and
shoots harder than the one before. Edit the tables and run it again.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import format_json  # noqa: E402

# name, uniform, gear, headgear, weapon, size, bulk, pads, pack, rate, range, damage, collectibles
LEVELS = [
    ("Rookie", [0.84, 0.72, 0.48], [0.45, 0.28, 0.14], "None", "Hand", 0.9, 0.95, False, False, 1.0, 12, 1, 6),
    ("Archer", [0.32, 0.66, 0.3], [0.14, 0.38, 0.16], "Hood", "Arc", 0.95, 0.97, False, False, 1.1, 13, 2, 6),
    ("Hunter", [0.58, 0.38, 0.2], [0.86, 0.18, 0.18], "Beret", "Crossbow", 1.0, 1.0, False, False, 1.2, 14, 3, 8),
    ("Gunner", [0.22, 0.5, 0.92], [0.12, 0.26, 0.58], "Helmet", "Gun", 1.04, 1.0, False, False, 1.3, 15, 4, 10),
    ("Ranger", [0.08, 0.66, 0.66], [0.94, 0.94, 0.94], "VisorHelmet", "Pistol", 1.08, 1.03, False, False, 1.45, 16, 5, 11),
    ("Commando", [0.56, 0.3, 0.82], [1.0, 0.56, 0.1], "Bandana", "Uzi", 1.12, 1.06, True, False, 1.6, 17, 7, 12),
    ("Trooper", [0.34, 0.4, 0.2], [0.56, 0.6, 0.66], "HeavyHelmet", "Ak47", 1.17, 1.1, True, True, 1.8, 18, 9, 14),
    ("Elite", [0.12, 0.12, 0.15], [0.96, 0.76, 0.16], "CrestHelmet", "MachineGun", 1.24, 1.15, True, True, 2.0, 20, 12, 16),
]

# name, type, speed, linear, target height, look, colour, trail colour
LINE = [[0, 0, 1, 1], [1, 1, 1, 1]]
ARC = [[0, 0, -2.2, -2.2], [0.42, -0.45, 0, 0], [1, 1, 3.6, 3.6]]
PROJECTILES = [
    ("Stone", 15, False, 0.1, ("Sphere", [0.22, 0.22, 0.22]), [0.55, 0.5, 0.45], [0.85, 0.8, 0.7]),
    ("Arrow", 22, False, 0.35, ("Cube", [0.05, 0.05, 0.55]), [0.5, 0.32, 0.16], [0.9, 0.95, 0.8]),
    ("StrangeArrow", 25, False, 0.5, ("Cube", [0.07, 0.07, 0.6]), [0.3, 0.9, 0.4], [0.5, 1.0, 0.5]),
    ("GunBullet", 28, True, 0, ("Capsule", [0.12, 0.16, 0.12]), [1.0, 0.85, 0.3], [1.0, 0.75, 0.25]),
    ("PistolBullet", 30, True, 0, ("Capsule", [0.12, 0.16, 0.12]), [1.0, 0.95, 0.6], [0.6, 0.95, 1.0]),
    ("UziBullet", 32, True, 0, ("Capsule", [0.11, 0.15, 0.11]), [1.0, 0.6, 0.2], [1.0, 0.5, 0.2]),
    ("AkBullet", 34, True, 0, ("Capsule", [0.13, 0.2, 0.13]), [1.0, 0.45, 0.2], [1.0, 0.35, 0.15]),
    ("MachineGunBullet", 36, True, 0, ("Capsule", [0.16, 0.24, 0.16]), [1.0, 0.9, 0.2], [1.0, 0.85, 0.1]),
    ("Bomb1", 14, False, 0.1, ("Sphere", [0.3, 0.3, 0.3]), [0.15, 0.15, 0.15], [1.0, 0.5, 0.2]),
]

# The alternative model the remote switch shows instead: one plain look for every level.
REMOTE_LOOK = {"uniform": [0.95, 0.95, 0.98, 1], "gear": [0.95, 0.3, 0.45, 1], "headgear": "Cap"}


def rgba(c):
    return c + [1] if len(c) == 3 else c


def listener(name, channel, operation):
    return {"name": name, "components": [{"type": "GameEventListener", "fields": {
        "gameEvent": channel,
        "eventResponse": [{"target": ".", "component": "Soldier", "operation": operation}]}}]}


def soldier(level, row):
    name, uniform, gear, headgear, weapon, size, bulk, pads, pack, rate, rng, damage, _ = row
    template = "Soldier%d" % (level + 1)
    height = 1.8 * size
    return {"type": "Template", "root": {
        "name": template,
        "components": [
            {"type": "Soldier", "fields": {
                "level": level, "shotAnimKey": "Shoot", "animator": "Body", "layerTransitionDuration": 0.2,
                "shootMechanism": ".", "movementSpeed": 8, "remoteSpeed": 10, "levelBar": "LevelBar",
                "mainSoldier": "Indicator", "meshRenderer": "Body", "deadMaterial": "DeadSoldier", "skinIndex": 0,
                "realModels": ["Body"], "remoteModel": "RemoteBody"}},
            {"type": "ShootMechanism", "fields": {
                "shooterType": weapon, "rate": rate, "range": rng, "damage": damage, "animator": "Body",
                "firePoint": "FirePoint", "autoShoot": True, "autoShootMechanism": "Aim",
                "evolveParticle": "EvolveParticle"}},
            {"type": "CapsuleCollider", "fields": {
                "isTrigger": True, "center": [0, height / 2, 0], "radius": 0.3, "height": height}},
        ],
        "children": [
            {"name": "Body", "components": [
                {"type": "SkinnedModel", "fields": {
                    "uniform": rgba(uniform), "gear": rgba(gear), "headgear": headgear, "weapon": weapon,
                    "size": size, "bulk": bulk, "shoulderPads": pads, "backpack": pack}},
                {"type": "Animator", "fields": {"controller": "Humanoid"}},
                {"type": "FireListener", "fields": {"shootMechanism": "."}}]},
            {"name": "RemoteBody", "active": False, "components": [
                {"type": "SkinnedModel", "fields": dict(REMOTE_LOOK, weapon=weapon, size=size)},
                {"type": "Animator", "fields": {"controller": "HumanoidRemote"}}]},
            {"name": "BlobShadow", "components": [
                {"type": "BlobShadow", "fields": {"radius": round(0.5 * size * bulk, 3), "opacity": 0.45}}]},
            {"name": "FirePoint", "position": [0.0, round(1.36 * size, 3), 0.75]},
            # Layer 2 keeps the aim out of tap rays: a stand behind a soldier's aim stays tappable.
            {"name": "Aim", "layer": 2, "components": [
                {"type": "AutoShootMechanism"},
                {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 3, 1], "center": [0, 1.5, 0.5]}}]},
            {"name": "LevelBar", "active": False, "position": [0, round(height + 0.45, 3), 0], "components": [
                {"type": "TextMesh", "fields": {
                    "text": "Lv %d" % (level + 1), "characterSize": 0.5, "color": [1, 1, 1, 1], "faceCamera": True,
                    "outlineColor": [0.1, 0.12, 0.18, 1], "outlineWidth": 0.07}}]},
            {"name": "Indicator", "active": False, "position": [0, round(height + 0.3, 3), 0],
             "scale": [0.26, 0.16, 0.26], "components": [
                {"type": "PrimitiveView", "fields": {"shape": "Sphere", "color": [1.0, 0.86, 0.2, 1], "unlit": True,
                                                     "castShadows": False}}]},
            {"name": "EvolveParticle", "position": [0, 1.0, 0], "components": [
                {"type": "ParticleBurst", "fields": {"settings": {
                    "burstCount": 28, "lifetimeMin": 0.4, "lifetimeMax": 0.9, "speedMin": 2, "speedMax": 5,
                    "sizeStart": 0.3, "sizeEnd": 0, "colorStart": rgba(gear), "colorEnd": [1, 1, 1, 0],
                    "gravity": -0.2, "shape": "Sphere", "emitRadius": 0.4, "maxParticles": 40}}}]},
            {"name": "Listeners", "children": [
                listener("Start", "OnLevelStart", "OnLevelStart"),
                listener("Success", "OnLevelSuccess", "OnLevelSuccess")]},
        ]}}


def projectile(row):
    kind, speed, linear, height, (shape, scale), colour, trail = row
    return {"type": "Template", "root": {
        "name": kind + "Projectile",
        "components": [
            {"type": "ThrowObject", "fields": {
                "type": kind, "xCurve": LINE, "yCurve": LINE if linear else ARC, "zCurve": LINE,
                "throwSpeed": speed, "linearMovement": linear, "targetHeight": height, "realModel": "Model"}},
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.25}},
            {"type": "Trail", "fields": {
                "time": 0.18 if linear else 0.3, "minVertexDistance": 0.08, "startWidth": 0.14, "endWidth": 0,
                "startColor": rgba(trail), "endColor": trail[:3] + [0], "maxPoints": 24}}],
        "children": [{"name": "Model", "scale": scale, "rotation": [90, 0, 0] if shape == "Capsule" else [0, 0, 0],
                      "components": [{"type": "PrimitiveView", "fields": {
                          "shape": shape, "color": rgba(colour), "unlit": linear, "castShadows": False}}]}]}}


# The formation: slot positions (x, z) behind the front soldier, the first 12 places a squad fills.
SLOTS = [(0, 0), (-0.9, -0.9), (0.9, -0.9), (-1.8, -1.8), (0, -1.8), (1.8, -1.8), (-0.9, -2.7), (0.9, -2.7),
         (-1.8, -3.6), (0, -3.6), (1.8, -3.6), (0, -4.5)]
# Near the track's edge a slot closes in to this share of its x, so no soldier leaves the road.
SQUEEZE = 0.25


# Diamond prices of the permanent soldiers bought at the stand, in purchase order; the n-th goes
# into slot n + 1.
STAND_PRICES = [2, 4, 7, 10, 14, 18, 24, 30, 38, 46, 56]


def squad():
    slots = []
    for i, (x, z) in enumerate(SLOTS):
        slots.append({"name": "Slot %d" % i, "position": [x, 0, z], "components": [
            {"type": "SoldierSlot", "fields": {
                "evolveParticle": "Slots/Slot %d/Evolve" % i, "evolveDuration": 0.6,
                "movementRange": [x, round(x * SQUEEZE, 3)]}}],
            "children": [{"name": "Evolve", "position": [0, 1, 0], "components": [
                {"type": "ParticleBurst", "fields": {"settings": {
                    "burstCount": 30, "lifetimeMin": 0.4, "lifetimeMax": 0.8, "speedMin": 2, "speedMax": 4.5,
                    "sizeStart": 0.32, "sizeEnd": 0, "colorStart": [1, 0.9, 0.3, 1], "colorEnd": [1, 1, 1, 0],
                    "gravity": -0.3, "emitRadius": 0.4, "maxParticles": 40}}}]}]})
    return {"type": "Template", "root": {
        "name": "Squad",
        "components": [
            {"type": "TeamManagement", "fields": {
                "soldierController": ".", "soldierDatabase": "SoldierDatabase", "initialSoldierLevel": 0,
                "soldierPoints": ["Slots/Slot %d" % i for i in range(len(SLOTS))]}},
            {"type": "SoldierController", "fields": {
                "soldierButtonTemplate": "SoldierButton",
                "soldierSpawnPoints": ["StandPoints/Point %d" % i for i in range(len(STAND_PRICES))],
                "neededDiamondAmount": STAND_PRICES,
                "targetSlotIndexes": list(range(1, len(STAND_PRICES) + 1))}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.2, 2, 1.2], "center": [0, 1, 0]}}],
        "children": [
            {"name": "Listeners", "children": [
                {"name": "Start", "components": [{"type": "GameEventListener", "fields": {
                    "gameEvent": "OnLevelStart",
                    "eventResponse": [{"target": ".", "component": "TeamManagement", "operation": "OnLevelStart"}]}}]},
                {"name": "LevelEnd", "components": [{"type": "GameEventListener", "fields": {
                    "gameEvent": "OnLevelEndStart",
                    "eventResponse": [{"target": "Slots/Slot %d" % i, "component": "SoldierSlot",
                                       "operation": "OnLevelEndStart"} for i in range(len(SLOTS))]}}]}]},
            {"name": "Slots", "children": slots},
            # Where the Diamond stand of the n-th purchase stands before the run: ahead of the squad,
            # on alternate sides of the road.
            {"name": "StandPoints", "children": [
                {"name": "Point %d" % i, "position": [2.4 if i % 2 == 0 else -2.4, 0, 5.5]}
                for i in range(len(STAND_PRICES))]}]}}


def enemy():
    """The enemy: bigger than a soldier, red with horns; its body faces the squad (down the track), so
    a level places it like any other piece."""
    def listener(name, channel, operation):
        return {"name": name, "components": [{"type": "GameEventListener", "fields": {
            "gameEvent": channel, "eventResponse": [{"target": ".", "component": "Enemy", "operation": operation}]}}]}
    return {"type": "Template", "root": {
        "name": "Enemy",
        "components": [
            {"type": "Enemy", "fields": {
                "animator": "Body", "healthBar": "HealthBar/Frame/Fill", "enemyBullet": "EnemyBullet",
                "shotAnimKey": "Shoot", "firePoint": "FirePoint", "money": "Reward", "fireRate": 0.45,
                "range": -22, "damage": 1, "health": 8, "meshRenderer": "Body", "deadMaterial": "DeadEnemy",
                "skinIndex": 0}},
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.3, 2.4, 1.0], "center": [0, 1.2, 0]}}],
        "children": [
            {"name": "Body", "rotation": [0, 180, 0], "components": [
                {"type": "SkinnedModel", "fields": {
                    "uniform": [0.82, 0.12, 0.14, 1], "gear": [0.1, 0.1, 0.12, 1], "skin": [0.62, 0.78, 0.42, 1],
                    "dark": [0.14, 0.12, 0.12, 1], "headgear": "Horns", "weapon": "Gun", "size": 1.25, "bulk": 1.3,
                    "shoulderPads": True}},
                {"type": "Animator", "fields": {"controller": "Humanoid"}},
                {"type": "FireListener", "fields": {"enemy": "."}}]},
            {"name": "BlobShadow", "components": [{"type": "BlobShadow", "fields": {"radius": 0.8, "opacity": 0.45}}]},
            {"name": "FirePoint", "position": [0.0, 1.7, -0.9]},
            {"template": "MoneyPickup", "name": "Reward", "position": [0, 1.3, 0], "scale": [0.6, 0.6, 0.6]},
            {"name": "HealthBar", "active": False, "position": [0, 3.0, 0], "children": [
                {"name": "Back", "scale": [1.3, 0.24, 0.05], "components": [
                    {"type": "PrimitiveView", "fields": {"shape": "Cube", "color": [0.1, 0.1, 0.1, 1], "unlit": True,
                                                         "castShadows": False}}]},
                {"name": "Frame", "position": [0, 0, 0.04], "children": [
                    {"name": "Fill", "scale": [1.2, 0.16, 0.05], "components": [
                        {"type": "WorldFill", "fields": {"width": 1.2}},
                        {"type": "PrimitiveView", "fields": {"shape": "Cube", "color": [0.95, 0.2, 0.2, 1],
                                                             "unlit": True, "castShadows": False}}]}]}]},
            {"name": "Listeners", "children": [
                listener("Start", "OnLevelStart", "OnLevelStart"),
                listener("Success", "OnLevelSuccess", "OnLevelSuccess")]}]}}


def enemy_bullet():
    return {"type": "Template", "root": {
        "name": "EnemyBullet",
        "components": [
            {"type": "EnemyBullet", "fields": {"throwSpeed": 11}},
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.28}},
            {"type": "Trail", "fields": {"time": 0.25, "startWidth": 0.2, "endWidth": 0,
                                        "startColor": [1, 0.25, 0.2, 1], "endColor": [1, 0.2, 0.2, 0], "maxPoints": 24}}],
        "children": [{"name": "Model", "scale": [0.3, 0.3, 0.3], "components": [
            {"type": "PrimitiveView", "fields": {"shape": "Sphere", "color": [1, 0.3, 0.22, 1], "unlit": True,
                                                 "castShadows": False}}]}]}}


def write(path, asset):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(format_json(asset) + "\n")


def main():
    items = []
    for level, row in enumerate(LEVELS):
        write("content/templates/Squad/Soldier%d.json" % (level + 1), soldier(level, row))
        items.append({"name": row[0], "template": "Soldier%d" % (level + 1),
                      "image": "soldier_%d" % (level + 1),
                      "neededCollectibleAmount": row[-1]})
    write("content/databases/SoldierDatabase.json", {"type": "SoldierDatabase", "fields": {"soldierItems": items}})
    for row in PROJECTILES:
        write("content/templates/Projectiles/%sProjectile.json" % row[0], projectile(row))
    write("content/templates/Squad/Squad.json", squad())
    write("content/templates/Enemies/Enemy.json", enemy())
    write("content/templates/Enemies/EnemyBullet.json", enemy_bullet())
    write("content/materials/DeadEnemy.json", {"type": "MaterialAsset", "fields": {"color": [0.3, 0.28, 0.28, 1]}})
    write("content/materials/DeadSoldier.json",
          {"type": "MaterialAsset", "fields": {"color": [0.36, 0.36, 0.38, 1]}})


if __name__ == "__main__":
    main()
