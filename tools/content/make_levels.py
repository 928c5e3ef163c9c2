#!/usr/bin/env python3
"""Starts a level file: a placement of the shared LevelBase with the track, ground, conveyor and
level end fitted to a list of bends, and scenery of a theme along it.

Level files are edited by hand afterwards (pieces are placed there as one line each); this script
never rewrites an existing file unless it is named with --force. Standard library only.

    python3 tools/content/make_levels.py Level31 --bends 0 4 -4 0 --seed 31 --theme snow
    python3 tools/content/make_levels.py --force Level3 --bends 0 5 8 5 0 --seed 2 --arch

--straighten rewrites existing level files (all of them when none is named) so that their track
runs straight from STRAIGHT_APPROACH units before the level end to its end: it adds the control
point where the straight run must begin, to the track and the conveyor, and moves the pieces
standing where the curve changed with the track. Files that are straight already stay as they are.

    python3 tools/content/make_levels.py --straighten
    python3 tools/content/make_levels.py --straighten Level6 Level9
"""
import argparse
import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write  # noqa: E402
from place import sample  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")
SEGMENT = 40.0
BOOST_KERB = [0.95, 0.8, 0.2, 1]
# The last stretch of a track belongs to the level end (line, wall and prize): kept straight.
LEVEL_END_LENGTH = 28.0
# The squad lines up for the wall before the level end's line: the track runs straight from this far
# before it (gorvane-tool validate warns below 28 units; two spare).
STRAIGHT_APPROACH = 30.0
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


def straight_end(points, level_end_z, approach=STRAIGHT_APPROACH):
    """The control points with the track straight from `approach` before the level end to its end.

    The curve's segment between two points is straight only when the points on either side are in
    line too, so the run of points at the end's x is straight from its second point on; a point is
    added there when that is too late. None when the last bend ends too close to the level end."""
    end_x = points[-1][0]
    start = round(level_end_z - approach, 2)
    first = len(points) - 1
    while first > 0 and points[first - 1][0] == end_x:
        first -= 1
    if first + 1 < len(points) and points[first + 1][2] <= start:
        return points
    if points[first][2] >= start - 1.0:
        return None
    return points[:first + 1] + [[end_x, 0.0, start]] + points[first + 1:]


def _centre(samples, z):
    """The curve's x and heading (degrees) where it crosses z."""
    for a, b in zip(samples, samples[1:]):
        if a[2] <= z <= b[2] and b[2] > a[2]:
            t = (z - a[2]) / (b[2] - a[2])
            return a[0] + (b[0] - a[0]) * t, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
    return samples[-1][0], 0.0


def straighten(path):
    """Rewrites one level file with a straight end (see straight_end); says what it did."""
    with open(path, encoding="utf-8") as source:
        level_file = json.load(source)
    overrides = level_file["root"].get("overrides", [])

    def find(path_name, component=None):
        for entry in overrides:
            if entry.get("path") == path_name and entry.get("component") == component and (
                    component is not None or "position" in entry):
                return entry
        return None

    track, end = find("Track", "Spline"), find("LevelEnd")
    if track is None or end is None:
        return "no Track spline or LevelEnd position: left alone"
    old = track["fields"]["points"]
    new = straight_end(old, end["position"][2])
    if new is None:
        return "the last bend ends too close to the level end: move it by hand"
    if new is old:
        return "straight already"
    added = next(i for i, (a, b) in enumerate(zip(old, new)) if a != b)
    track["fields"]["points"] = new
    conveyor = find("ConveyorLine", "Spline")
    if conveyor is not None and len(conveyor["fields"]["points"]) == len(old):
        line = conveyor["fields"]["points"]
        line.insert(added, [line[-1][0], line[-1][1], new[added][2]])
    # Pieces where the curve changed keep their place beside the track and their turn with it.
    before, after = sample(old), sample(new)
    low, high = old[max(added - 2, 0)][2], new[added][2]
    for holder in level_file["root"].get("children", []):
        if holder.get("name") != "Pieces":
            continue
        for piece in holder.get("children", []):
            position = piece.get("position")
            if position is None or not low < position[2] < high:
                continue
            (x0, h0), (x1, h1) = _centre(before, position[2]), _centre(after, position[2])
            position[0] = round(position[0] + x1 - x0, 2)
            turn = round(piece.get("rotation", [0, 0, 0])[1] + h1 - h0, 1)
            if abs(turn) > 0.5 or "rotation" in piece:
                piece["rotation"] = [0, turn, 0]
    write(path, level_file)
    return "a point added at z %g" % new[added][2]


def level(name, bends, seed, swinger_count=0, arch=False, boost=False, theme="meadow", segment=SEGMENT):
    # Two more points where the last bend ends keep the level end's stretch straight.
    points = track_points(list(bends) + [bends[-1], bends[-1]], segment)
    length = points[-1][2]
    points = straight_end(points, length - LEVEL_END_LENGTH) or points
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
    parser.add_argument("name", nargs="*", help="the level to start (with --straighten: levels to mend)")
    parser.add_argument("--folder", default="Levels", help="Levels or SpecialLevels")
    parser.add_argument("--bends", type=float, nargs="+",
                        help="the track's sideways offset every %g units" % SEGMENT)
    parser.add_argument("--seed", type=int, default=0, help="varies the scenery")
    parser.add_argument("--theme", default="meadow", choices=sorted(THEMES))
    parser.add_argument("--segment", type=float, default=SEGMENT, help="length between two bends")
    parser.add_argument("--swingers", type=int, default=0)
    parser.add_argument("--arch", action="store_true")
    parser.add_argument("--boost", action="store_true")
    parser.add_argument("--force", action="store_true", help="rewrite an existing file")
    parser.add_argument("--straighten", action="store_true",
                        help="straighten the end of existing level files (all when none is named)")
    args = parser.parse_args()
    if args.straighten:
        paths = [os.path.join(ROOT, folder, name + ".json") for name in args.name
                 for folder in ("Levels", "SpecialLevels")
                 if os.path.exists(os.path.join(ROOT, folder, name + ".json"))]
        if not args.name:
            paths = sorted(glob.glob(os.path.join(ROOT, "Levels", "*.json")) +
                           glob.glob(os.path.join(ROOT, "SpecialLevels", "*.json")))
        elif len(paths) != len(args.name):
            sys.exit("no level file for some of " + " ".join(args.name))
        for path in paths:
            print("%s: %s" % (os.path.basename(path), straighten(path)))
        return
    if len(args.name) != 1 or not args.bends:
        parser.error("name one level and give its --bends")
    path = os.path.join(ROOT, args.folder, args.name[0] + ".json")
    if os.path.exists(path) and not args.force:
        sys.exit("%s exists; edit it by hand or pass --force" % path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write(path, level(args.name[0], args.bends, args.seed, args.swingers, args.arch, args.boost, args.theme,
                      args.segment))


if __name__ == "__main__":
    main()
