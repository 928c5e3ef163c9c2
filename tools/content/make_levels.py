#!/usr/bin/env python3
"""Starts a level file: a placement of the shared LevelBase with the track, ground, conveyor and
level end fitted to a list of bends, and scenery of a theme along it.

Level files are edited by hand afterwards (pieces are placed there as one line each); this script
never rewrites an existing file unless it is named with --force. Standard library only.

    python3 tools/content/make_levels.py Level31 --bends 0 4 -4 0 --seed 31 --theme snow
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
# The last stretch of a track belongs to the level end (line, wall and prize): kept straight.
LEVEL_END_LENGTH = 28.0
CONVEYOR_OFFSET = 6.5

# A look per theme: the ground's and kerb's colours and the props standing beside the track (the
# first is the common one).
THEMES = {
    "meadow": ([0.47, 0.72, 0.38, 1], [0.91, 0.28, 0.28, 1], ("Tree", "Rock", "Bush")),
    "autumn": ([0.6, 0.62, 0.32, 1], [0.85, 0.45, 0.15, 1], ("AutumnTree", "Bush", "Rock")),
    "desert": ([0.86, 0.74, 0.5, 1], [0.8, 0.35, 0.2, 1], ("Cactus", "Rock", "Rock")),
    "snow": ([0.9, 0.93, 0.97, 1], [0.25, 0.45, 0.85, 1], ("Pine", "Rock", "Pine")),
    "city": ([0.55, 0.56, 0.6, 1], [0.95, 0.8, 0.2, 1], ("Building", "Lamp", "Building")),
    "beach": ([0.93, 0.86, 0.64, 1], [0.2, 0.7, 0.75, 1], ("Palm", "Rock", "Bush")),
}


def track_points(bends, segment=SEGMENT):
    return [[float(x), 0.0, round(i * segment, 2)] for i, x in enumerate(bends)]


def centre_at(points, z):
    """The track's sideways position at z (linear between the control points; close enough for props)."""
    for a, b in zip(points, points[1:]):
        if a[2] <= z <= b[2]:
            t = (z - a[2]) / (b[2] - a[2])
            return a[0] + (b[0] - a[0]) * t
    return points[-1][0]


def scenery(points, length, seed, models=("Tree", "Rock", "Bush")):
    props = []
    z = 12.0
    k = 0
    while z < length - 5:
        for side in (-1, 1):
            offset = 9.5 + 2.5 * ((k * 7 + seed * 3 + (side + 1)) % 3)
            if models[0] == "Building":
                offset += 3.0  # buildings are wide
            pick = (k + side + seed) % 3
            model = models[0] if pick != 0 else models[1 + (k + seed) % (len(models) - 1)]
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


def level(name, bends, seed, swinger_count=0, arch=False, boost=False, theme="meadow", segment=SEGMENT):
    # Two more points where the last bend ends keep the level end's stretch straight.
    points = track_points(list(bends) + [bends[-1], bends[-1]], segment)
    length = points[-1][2]
    ground, kerb, models = THEMES[theme]
    end_x = points[-1][0]
    overrides = [
        {"path": "Track", "component": "Spline", "fields": {"points": points}},
        {"path": "Ground", "position": [round(end_x * 0.5, 2), -0.05, round(length * 0.5, 2)],
         "scale": [12, 1, round((length + 120) / 10.0, 2)]},
        {"path": "Ground", "component": "PrimitiveView", "fields": {"color": ground}},
        # Recruits ride beside the track, on the right.
        {"path": "ConveyorLine", "component": "Spline",
         "fields": {"points": [[round(p[0] + CONVEYOR_OFFSET, 2), 0, p[2]] for p in points]}},
        {"path": "LevelEnd", "position": [end_x, 0.0, round(length - LEVEL_END_LENGTH, 2)]},
        {"path": "Track", "component": "TrackVisual", "fields": {"kerbColor": BOOST_KERB if boost else kerb}},
    ]
    children = [scenery(points, length - LEVEL_END_LENGTH, seed, models), swingers(points, swinger_count)]
    if arch:
        z = round(length * 0.3, 1)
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
    parser.add_argument("--theme", default="meadow", choices=sorted(THEMES))
    parser.add_argument("--segment", type=float, default=SEGMENT, help="length between two bends")
    parser.add_argument("--swingers", type=int, default=0)
    parser.add_argument("--arch", action="store_true")
    parser.add_argument("--boost", action="store_true")
    parser.add_argument("--force", action="store_true", help="rewrite an existing file")
    args = parser.parse_args()
    path = os.path.join(ROOT, args.folder, args.name + ".json")
    if os.path.exists(path) and not args.force:
        sys.exit("%s exists; edit it by hand or pass --force" % path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write(path, level(args.name, args.bends, args.seed, args.swingers, args.arch, args.boost, args.theme,
                      args.segment))


if __name__ == "__main__":
    main()
