#!/usr/bin/env python3
"""Places a prefab on a level's track: appends one placement line to the level file's "Pieces",
standing on the track at a distance along it (sideways offset optional), turned with the track.

    python3 tools/content/place.py Level4 TreadmillForward 120
    python3 tools/content/place.py Level9 SoldierGate 150 --x -1.5 --name "Gate 2"
    python3 tools/content/place.py Level9 --where 150      # only print the track's pose there

A soldier gate is also added to the level's list of gates (the Level override "soldierGates").
Editing the placement lines by hand afterwards is fine; this only saves the arithmetic."""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates")


def _blend(a, b, u, x, y):
    span = b - a
    return [x[i] * (b - u) / span + y[i] * (u - a) / span for i in range(3)]


def _knot(a, b):
    return max(math.sqrt(math.dist(a, b)), 1e-4)


def sample(points, steps=64):
    """Positions along the track's centripetal Catmull-Rom curve, as the engine builds it."""
    count = len(points)

    def at(i):
        if i < 0:
            return [2 * points[0][k] - points[1][k] for k in range(3)]
        if i >= count:
            return [2 * points[-1][k] - points[-2][k] for k in range(3)]
        return points[i]

    out = [list(points[0])]
    for s in range(count - 1):
        p0, p1, p2, p3 = at(s - 1), at(s), at(s + 1), at(s + 2)
        k0 = 0.0
        k1 = k0 + _knot(p0, p1)
        k2 = k1 + _knot(p1, p2)
        k3 = k2 + _knot(p2, p3)
        for step in range(1, steps + 1):
            u = k1 + (k2 - k1) * step / steps
            a1, a2, a3 = _blend(k0, k1, u, p0, p1), _blend(k1, k2, u, p1, p2), _blend(k2, k3, u, p2, p3)
            b1, b2 = _blend(k0, k2, u, a1, a2), _blend(k1, k3, u, a2, a3)
            out.append(_blend(k1, k2, u, b1, b2))
    return out


def pose(points, distance):
    """(x, z, heading in degrees) of the track at a distance along it."""
    samples = sample(points)
    walked = 0.0
    for a, b in zip(samples, samples[1:]):
        length = math.dist(a, b)
        if walked + length >= distance:
            t = (distance - walked) / length if length > 0 else 0.0
            x = a[0] + (b[0] - a[0]) * t
            z = a[2] + (b[2] - a[2]) * t
            return x, z, math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
        walked += length
    a, b = samples[-2], samples[-1]
    return b[0], b[2], math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def track_points(level):
    for entry in level["root"].get("overrides", []):
        if entry.get("path") == "Track" and entry.get("component") == "Spline":
            return entry["fields"]["points"]
    sys.exit("the level overrides no Track spline points")


def placement(points, template, distance, x=0.0, name=None, overrides=None):
    cx, cz, heading = pose(points, distance)
    side = math.radians(heading)
    entry = {"template": template, "name": name or "%s %d" % (template, round(distance)),
             "position": [round(cx + x * math.cos(side), 2), 0, round(cz - x * math.sin(side), 2)]}
    if abs(heading) > 0.5:
        entry["rotation"] = [0, round(heading, 1), 0]
    if overrides:
        entry["overrides"] = overrides
    return entry


def add_piece(path, entry):
    with open(path, encoding="utf-8") as source:
        level = json.load(source)
    children = level["root"].setdefault("children", [])
    holder = next((c for c in children if c.get("name") == "Pieces" and "template" not in c), None)
    if holder is None:
        holder = {"name": "Pieces", "children": []}
        children.insert(0, holder)
    holder.setdefault("children", []).append(entry)
    if entry["template"] == "SoldierGate":
        # The level lists its soldier gates, so that they get their soldiers at the start.
        overrides = level["root"].setdefault("overrides", [])
        listed = next((o for o in overrides if o.get("path") == "." and o.get("component") == "Level"), None)
        if listed is None:
            listed = {"path": ".", "component": "Level", "fields": {"soldierGates": []}}
            overrides.append(listed)
        listed["fields"].setdefault("soldierGates", []).append("Pieces/" + entry["name"])
    write(path, level)


def level_path(name):
    for folder in ("Levels", "SpecialLevels"):
        path = os.path.join(ROOT, folder, name + ".json")
        if os.path.exists(path):
            return path
    sys.exit("no level file named " + name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("level")
    parser.add_argument("template", nargs="?")
    parser.add_argument("distance", nargs="?", type=float, help="along the track from its start")
    parser.add_argument("--x", type=float, default=0.0, help="sideways offset, right is positive")
    parser.add_argument("--name")
    parser.add_argument("--where", type=float, help="print the track's x, z and heading at a distance")
    args = parser.parse_args()
    path = level_path(args.level)
    with open(path, encoding="utf-8") as source:
        points = track_points(json.load(source))
    if args.where is not None:
        print("x %.2f  z %.2f  heading %.1f" % pose(points, args.where))
        return
    if args.template is None or args.distance is None:
        parser.error("give a template and a distance, or --where")
    add_piece(path, placement(points, args.template, args.distance, args.x, args.name))


if __name__ == "__main__":
    main()
