#!/usr/bin/env python3
"""Draws the currency icons of the HUD counters: content/sprites/coin.png (a gold coin; the
counter writes its "$" over it in the game's font) and content/sprites/diamond.png (a cut gem),
128 x 128 RGBA. Standard library only: python3 tools/sprites/make_currency_icons.py [output-dir]."""

import math
import os
import struct
import sys
import zlib

SIZE = 128


def blend(dst, src, alpha):
    return tuple(int(d + (s - d) * alpha) for d, s in zip(dst, src))


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def paint(self, inside, color, feather=1.2):
        """Fills where the signed distance inside(x, y) is below 0, antialiased over `feather` px."""
        for y in range(SIZE):
            row = self.px[y]
            for x in range(SIZE):
                d = inside(x + 0.5, y + 0.5)
                if d >= feather:
                    continue
                a = 1.0 if d <= 0 else 1.0 - d / feather
                old = row[x]
                out_a = a + old[3] / 255.0 * (1 - a)
                rgb = blend(old[:3], color, a / out_a if out_a > 0 else 0)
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


def polygon(points):
    """Signed distance to a convex polygon given clockwise in screen space (y down)."""
    edges = list(zip(points, points[1:] + points[:1]))

    def d(x, y):
        worst = -1e9
        for (x0, y0), (x1, y1) in edges:
            ex, ey = x1 - x0, y1 - y0
            length = math.hypot(ex, ey)
            # Outward normal of a clockwise edge in y-down space.
            nx, ny = ey / length, -ex / length
            worst = max(worst, (x - x0) * nx + (y - y0) * ny)
        return worst

    return d


def coin():
    c = Canvas()
    c.paint(circle(64, 67, 56), (150, 96, 20))    # the edge seen below the face
    c.paint(circle(64, 62, 56), (232, 168, 36))   # rim
    c.paint(circle(64, 62, 46), (252, 206, 64))   # face
    c.paint(circle(52, 48, 20), (255, 232, 140))  # highlight
    return c.png()


def diamond():
    c = Canvas()
    top, girdle, bottom = 26, 52, 112
    left, right = 10, 118
    table_l, table_r = 38, 90
    c.paint(polygon([(left, girdle), (table_l, top), (table_r, top), (right, girdle), (64, bottom)]), (30, 150, 210))
    c.paint(polygon([(table_l, top), (table_r, top), (82, girdle), (46, girdle)]), (150, 235, 255))
    c.paint(polygon([(left, girdle), (table_l, top), (46, girdle)]), (90, 200, 240))
    c.paint(polygon([(table_r, top), (right, girdle), (82, girdle)]), (60, 170, 225))
    c.paint(polygon([(46, girdle), (82, girdle), (64, bottom)]), (110, 215, 250))
    c.paint(polygon([(left, girdle), (46, girdle), (64, bottom)]), (40, 160, 220))
    c.paint(circle(50, 36, 5), (240, 252, 255))
    return c.png()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("coin", coin), ("diamond", diamond)):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
