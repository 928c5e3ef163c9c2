#!/usr/bin/env python3
"""Starts a level file: a placement of the shared LevelBase with the track, ground and conveyor
fitted to a list of bends, and scenery along it.

Level files are edited by hand afterwards (pieces are placed there as one line each); this script
never rewrites an existing file unless it is named with --force. Standard library only.

    python3 tools/content/make_levels.py Level31 --bends 0 4 -4 0 --seed 31
    python3 tools/content/make_levels.py --force Level3 --bends 0 5 8 5 0 --seed 2 --arch
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")
SEGMENT = 40.0
BOOST_KERB = [0.95, 0.8, 0.2, 1]


def track_points(bends, segment=SEGMENT):
    return [[float(x), 0.0, i * segment] for i, x in enumerate(bends)]


def centre_at(points, z):
    """The track's sideways position at z (linear between the control points; close enough for props)."""
    for a, b in zip(points, points[1:]):
        if a[2] <= z <= b[2]:
            t = (z - a[2]) / (b[2] - a[2])
            return a[0] + (b[0] - a[0]) * t
    return points[-1][0]


def scenery(points, length, seed, models=("Tree", "Rock")):
    props = []
    z = 12.0
    k = 0
    while z < length - 5:
        for side in (-1, 1):
            offset = 9.5 + 2.5 * ((k * 7 + seed * 3 + (side + 1)) % 3)
            model = models[0] if (k + side + seed) % 3 != 0 else models[1]
            props.append({
                "template": model,
                "name": "%s %d%s" % (model, k, "L" if side < 0 else "R"),
                "position": [round(centre_at(points, z) + side * offset, 2), 0, z],
                "rotation": [0, (k * 47) % 360, 0],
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
            "template": "Swinger", "name": "Swinger %d" % i, "position": [x - 2.0, 0, z],
            "overrides": [{"path": ".", "component": "AdaptiveMovement", "fields": {
                "movementRange": [x - 2.5, x + 2.5], "movementXDuration": round(1.4 + 0.2 * i, 2)}}],
        })
    return {"name": "Props", "children": crates}


def level(name, bends, seed, swinger_count=0, arch=False, boost=False):
    points = track_points(bends)
    length = points[-1][2]
    overrides = [
        {"path": "Track", "component": "Spline", "fields": {"points": points}},
        {"path": "Ground", "position": [points[-1][0] * 0.5, -0.05, length * 0.5],
         "scale": [9, 1, (length + 120) / 10.0]},
        {"path": "ConveyorLine", "component": "Spline", "fields": {"points": [[6.5, 0, 0], [6.5, 0, length]]}},
    ]
    if boost:
        overrides.append({"path": "Track", "component": "TrackVisual", "fields": {"kerbColor": BOOST_KERB}})
    children = [scenery(points, length, seed), swingers(points, swinger_count)]
    if arch:
        z = length * 0.55
        children.append({"template": "Arch", "name": "Arch", "position": [centre_at(points, z), 0, z]})
    return {"type": "Template",
            "root": {"template": "LevelBase", "name": name, "overrides": overrides, "children": children}}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name")
    parser.add_argument("--folder", default="Levels", help="Levels or SpecialLevels")
    parser.add_argument("--bends", type=float, nargs="+", required=True,
                        help="the track's sideways offset every %g units" % SEGMENT)
    parser.add_argument("--seed", type=int, default=0, help="varies the scenery")
    parser.add_argument("--swingers", type=int, default=0)
    parser.add_argument("--arch", action="store_true")
    parser.add_argument("--boost", action="store_true")
    parser.add_argument("--force", action="store_true", help="rewrite an existing file")
    args = parser.parse_args()
    path = os.path.join(ROOT, args.folder, args.name + ".json")
    if os.path.exists(path) and not args.force:
        sys.exit("%s exists; edit it by hand or pass --force" % path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write(path, level(args.name, args.bends, args.seed, args.swingers, args.arch, args.boost))


if __name__ == "__main__":
    main()
