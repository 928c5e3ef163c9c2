#!/usr/bin/env python3
"""Draws the game's icon (the road, the squad on it, the prize ahead) as PNGs of the sizes the
desktop entry and the web app manifest ask for. Pure Python, so it runs anywhere:
    tools/install/make_icons.py    # writes tools/install/icons/gorvane-<size>.png
"""
import math
import os
import struct
import zlib

SIZES = (180, 192, 256, 512)
SAMPLES = 3  # per axis, for smooth edges


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def colour_at(x, y):
    """The icon at (x, y) in [0, 1]^2, y down; None outside the rounded square."""
    # Rounded square with a corner radius of 18 %: the same shape every launcher may mask.
    r = 0.18
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    sky = mix((46, 196, 214), (18, 92, 150), y)
    # The road: a trapezoid from the bottom edge to the horizon at y = 0.3.
    if y > 0.3:
        t = (y - 0.3) / 0.7
        half = 0.06 + 0.38 * t
        if abs(x - 0.5) < half:
            colour = (86, 94, 110)
            # Kerbs: red and white bands along the edges.
            if abs(x - 0.5) > half * 0.86:
                band = int((1 / (y - 0.22)) * 3) % 2
                colour = (232, 72, 72) if band else (245, 245, 245)
            # The dashed centre line.
            elif abs(x - 0.5) < 0.008 + 0.012 * t and int((1 / (y - 0.22)) * 4) % 2 == 0:
                colour = (250, 250, 250)
            sky = colour
    # The prize: a gold diamond at the horizon.
    if abs(x - 0.5) / 0.1 + abs(y - 0.2) / 0.13 < 1:
        shade = 1.0 if x < 0.5 else 0.82
        sky = (255 * shade, 196 * shade, 40 * shade)
    # The squad: three soldiers on the road, the nearest largest.
    for sx, sy, sr in ((0.5, 0.8, 0.085), (0.37, 0.64, 0.06), (0.63, 0.64, 0.06)):
        d = math.hypot(x - sx, y - sy)
        if d < sr:
            light = 1.0 - 0.35 * max(0.0, (x - sx + y - sy) / (2 * sr))
            sky = (255 * light, 128 * light, 32 * light)
            if d > sr * 0.82:
                sky = (120, 50, 10)
    return sky


def render(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        total[0] += c[0]
                        total[1] += c[1]
                        total[2] += c[2]
                        total[3] += 255
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if alpha > 0:
                row += bytes(int(min(255, total[i] * 255 / total[3])) for i in range(3)) + bytes([int(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, "gorvane-%d.png" % size), "wb") as f:
            f.write(png(size, render(size)))


if __name__ == "__main__":
    main()
