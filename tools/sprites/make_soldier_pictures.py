#!/usr/bin/env python3
"""Draws the soldier pictures of the fill bar and the soldier stand: one badge per soldier level,
content/sprites/soldier_<level>.png (level counted from 1), 256 x 256 RGBA. Each badge shows a
helmeted soldier in the uniform and gear colours of that level's prefab
(content/templates/Squad/Soldier<level>.json) over a round backdrop, with one chevron per level
so that neighbouring levels stay apart even where colours are close. Standard library only, so it
runs on a bare machine: python3 tools/sprites/make_soldier_pictures.py [output-dir]."""

import json
import math
import os
import struct
import sys
import zlib

SIZE = 256

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Uniform colours by level, weakest first, for levels whose prefab is missing.
UNIFORMS = [
    (96, 140, 210),
    (70, 170, 110),
    (220, 170, 60),
    (210, 100, 60),
    (170, 80, 190),
    (60, 190, 200),
    (200, 60, 90),
    (240, 220, 120),
]


def blend(dst, src, alpha):
    return tuple(int(d + (s - d) * alpha) for d, s in zip(dst, src))


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def paint(self, inside, color, feather=1.5):
        """Fills where the signed distance inside(x, y) is below 0, antialiased over `feather` px."""
        r, g, b = color
        for y in range(SIZE):
            row = self.px[y]
            for x in range(SIZE):
                d = inside(x + 0.5, y + 0.5)
                if d >= feather:
                    continue
                a = 1.0 if d <= 0 else 1.0 - d / feather
                old = row[x]
                out_a = a + old[3] / 255.0 * (1 - a)
                if out_a <= 0:
                    continue
                rgb = blend(old[:3], (r, g, b), a / out_a if out_a > 0 else 0)
                row[x] = (rgb[0], rgb[1], rgb[2], int(out_a * 255))

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(
            b"IEND", b"")


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def box(x0, y0, x1, y1, round_=0.0):
    def d(x, y):
        qx = abs(x - (x0 + x1) / 2) - (x1 - x0) / 2 + round_
        qy = abs(y - (y0 + y1) / 2) - (y1 - y0) / 2 + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def chevron(cx, cy, width, height, thick):
    def d(x, y):
        dx = abs(x - cx)
        # distance to the V's centre line y = cy + height * (1 - dx / width)
        if dx > width:
            return math.hypot(dx - width, y - (cy + height)) - thick / 2
        line = cy + height * (dx / width)
        return abs(y - line) - thick / 2
    return d


def darker(color, factor):
    return tuple(int(c * factor) for c in color)


def prefab_colours(level):
    """(uniform, gear) of the soldier prefab of this level (0-based), or None."""
    path = os.path.join(CONTENT, "templates", "Squad", "Soldier%d.json" % (level + 1))
    try:
        with open(path) as f:
            root = json.load(f)["root"]
    except (OSError, ValueError, KeyError):
        return None
    for child in root.get("children", []):
        for component in child.get("components", []):
            if component.get("type") == "SkinnedModel":
                fields = component.get("fields", {})
                to_bytes = lambda c: tuple(int(round(v * 255)) for v in c[:3])
                return to_bytes(fields.get("uniform", [0.5] * 3)), to_bytes(fields.get("gear", [0.3] * 3))
    return None


def badge(level):
    colours = prefab_colours(level)
    uniform = colours[0] if colours else UNIFORMS[min(level, len(UNIFORMS) - 1)]
    gear = colours[1] if colours else darker(uniform, 0.6)
    c = Canvas()
    c.paint(circle(128, 128, 122), (30, 34, 44))
    c.paint(circle(128, 128, 110), blend((40, 46, 60), uniform, 0.35))
    # body, arms and gun
    c.paint(box(84, 132, 172, 226, 22), uniform)
    c.paint(box(150, 150, 222, 166, 6), (60, 60, 66))
    c.paint(box(140, 144, 176, 176, 10), darker(uniform, 0.8))
    # head and helmet
    c.paint(circle(128, 104, 34), (240, 200, 160))
    c.paint(box(88, 66, 168, 100, 16), gear)
    c.paint(box(80, 92, 176, 102, 4), darker(gear, 0.8))
    # one chevron per level on the chest, at most four shown
    for i in range(min(level + 1, 4)):
        c.paint(chevron(128, 176 + i * 12 - 6, 24, 10, 5), (250, 236, 170))
    return c.png()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    for level in range(len(UNIFORMS)):
        path = os.path.join(out, "soldier_%d.png" % (level + 1))
        with open(path, "wb") as f:
            f.write(badge(level))
        print(path)


if __name__ == "__main__":
    main()
