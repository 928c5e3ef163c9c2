#!/usr/bin/env python3
"""Writes the humanoid clips and controllers under content/animations/ (run from the repo root).

The clips animate models built to the humanoid bone names (engine/anim/HumanoidBones.h): idle,
run, shoot (with its firing event "Fire") and die, plus a T-pose. Two controllers play them: one
for the soldiers' main models (triggers Idle, Running, Shoot, Dead, TPose) and one for their
alternative models (Idle and Run). Edit the tables below and run it again.
"""
import json
import os

ARM_DOWN = 75.0
SHOOT_LENGTH = 0.5
FIRE_TIME = 0.05
OUT = "content/animations"


def wave(bone, prop, offset, amplitude, cycles, phase=0.0):
    return {"target": bone, "property": prop, "procedural": True,
            "wave": {"offset": offset, "amplitude": amplitude, "cycles": cycles, "phase": phase}}


def keys(bone, prop, pairs):
    return {"target": bone, "property": prop, "keys": [{"time": t, "value": v} for t, v in pairs]}


R, P = "LocalRotation", "LocalPosition"

CLIPS = {
    "HumanoidIdle": {"length": 2.4, "loop": True, "tracks": [
        wave("Hips", P, [0, 0, 0], [0, 0.008, 0], 1),
        wave("Spine", R, [1, 0, 0], [1.5, 0, 0], 1),
        wave("Head", R, [0, 0, 0], [1, 0, 0], 1, 0.25),
        wave("LeftArm", R, [0, 0, ARM_DOWN], [0, 0, 2], 1),
        wave("RightArm", R, [0, 0, -ARM_DOWN], [0, 0, -2], 1),
        keys("LeftLeg", R, [(0, [0, 0, 0])]),
        keys("RightLeg", R, [(0, [0, 0, 0])]),
    ]},
    "HumanoidRun": {"length": 0.6, "loop": True, "tracks": [
        wave("LeftLeg", R, [0, 0, 0], [35, 0, 0], 1),
        wave("RightLeg", R, [0, 0, 0], [35, 0, 0], 1, 0.5),
        wave("LeftArm", R, [0, 0, ARM_DOWN], [40, 0, 0], 1, 0.5),
        wave("RightArm", R, [0, 0, -ARM_DOWN], [40, 0, 0], 1),
        wave("Hips", P, [0, 0, 0], [0, 0.04, 0], 2, 0.25),
        wave("Spine", R, [8, 0, 0], [0, 4, 0], 1),
        wave("Head", R, [-5, 0, 0], [0, -3, 0], 1),
    ]},
    # Arms aim forward and kick at the firing frame; the event there fires one shot per play.
    "HumanoidShoot": {"length": SHOOT_LENGTH, "loop": True, "tracks": [
        keys("RightArm", R, [(0, [0, -90, 0]), (FIRE_TIME, [0, -90, 10]), (0.25, [0, -90, 0])]),
        keys("LeftArm", R, [(0, [0, 105, 0]), (FIRE_TIME, [0, 105, -10]), (0.25, [0, 105, 0])]),
        keys("Spine", R, [(0, [0, 0, 0]), (FIRE_TIME, [-6, 0, 0]), (0.25, [0, 0, 0])]),
        keys("Head", R, [(0, [0, 0, 0]), (FIRE_TIME, [-3, 0, 0]), (0.25, [0, 0, 0])]),
        keys("Gun", P, [(0, [0, 0, 0]), (FIRE_TIME, [-0.06, 0, 0]), (0.2, [0, 0, 0])]),
    ], "events": [{"time": FIRE_TIME, "name": "Fire"}]},
    # Falls backwards and lies still; root motion slides the body back.
    "HumanoidDeath": {"length": 1.0, "loop": False, "tracks": [
        keys("Hips", R, [(0, [0, 0, 0]), (0.15, [-12, 0, 0]), (0.7, [-90, 0, 0]), (0.82, [-84, 0, 0]),
                         (1.0, [-90, 0, 0])]),
        keys("Hips", P, [(0, [0, 0, 0]), (0.15, [0, -0.05, 0]), (0.7, [0, -0.75, 0]), (0.82, [0, -0.7, 0]),
                         (1.0, [0, -0.75, 0])]),
        keys("Spine", R, [(0, [0, 0, 0]), (0.5, [-10, 0, 0])]),
        keys("Head", R, [(0, [0, 0, 0]), (0.4, [-20, 0, 0]), (0.9, [10, 0, 0])]),
        keys("LeftArm", R, [(0, [0, 0, ARM_DOWN]), (0.6, [0, 0, 20])]),
        keys("RightArm", R, [(0, [0, 0, -ARM_DOWN]), (0.6, [0, 0, -20])]),
        keys("LeftLeg", R, [(0, [0, 0, 0]), (0.7, [-8, 0, 10])]),
        keys("RightLeg", R, [(0, [0, 0, 0]), (0.7, [-8, 0, -10])]),
    ], "rootMotion": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.7, "value": [0, 0, -0.4]}]},
    "HumanoidTPose": {"length": 1.0, "loop": False, "tracks": [
        keys(b, R, [(0, [0, 0, 0])]) for b in
        ["Hips", "Spine", "Head", "LeftArm", "RightArm", "Gun", "LeftLeg", "RightLeg"]
    ] + [keys("Hips", P, [(0, [0, 0, 0])])]},
}

UPPER_BODY = ["Spine", "Head", "LeftArm", "RightArm", "Gun"]


def controller(run_trigger, with_shooting):
    triggers = ["Idle", run_trigger, "Dead", "TPose"] + (["Shoot"] if with_shooting else [])
    base = {"name": "Base", "defaultWeight": 1, "states": [
        {"name": "Idle", "clip": "HumanoidIdle"}, {"name": "Run", "clip": "HumanoidRun"},
        {"name": "Dead", "clip": "HumanoidDeath"}, {"name": "TPose", "clip": "HumanoidTPose"}],
        "transitions": [
            {"to": "Idle", "trigger": "Idle", "duration": 0.15},
            {"to": "Run", "trigger": run_trigger, "duration": 0.15},
            {"to": "Dead", "trigger": "Dead", "duration": 0.1},
            {"to": "TPose", "trigger": "TPose", "duration": 0}]}
    layers = [base]
    if with_shooting:
        # Idling, running, dying or a T-pose put the gun down, so only Shoot keeps firing.
        layers.append({"name": "UpperBody", "defaultWeight": 0, "mask": UPPER_BODY, "states": [
            {"name": "Empty"}, {"name": "Shoot", "clip": "HumanoidShoot", "speedParameter": "UpBodySpeed"}],
            "transitions": [{"to": "Shoot", "trigger": "Shoot", "duration": 0.1}] + [
                {"to": "Empty", "trigger": t, "duration": 0.1} for t in ["Idle", run_trigger, "Dead", "TPose"]]})
    return {"type": "AnimatorController", "fields": {
        "floats": [{"name": "UpBodySpeed", "defaultValue": 1}], "triggers": triggers, "layers": layers}}


def write(name, asset):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(asset, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fields in CLIPS.items():
        write(name, {"type": "AnimationClip", "fields": fields})
    write("Humanoid", controller("Running", True))
    write("HumanoidRemote", controller("Run", False))


if __name__ == "__main__":
    main()
