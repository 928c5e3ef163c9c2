#!/usr/bin/env python3
"""Draws the UI's icons into content/sprites/ui as small PNG files.

Each icon is a set of shapes given by signed distance functions, rendered with anti-aliased
edges at 128 x 128 pixels. White icons are tinted by the image that shows them; the coin and the
gem carry their own colours. Rerun after a change: python3 tools/content/make_icons.py.
Standard library only.
"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "ui")


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


# Distance functions in a [-1, 1] square, y up; negative inside.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def rotated(shape, angle, cx=0.0, cy=0.0):
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def polygon(points):
    def d(x, y):
        best = 1e9
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def ring(cx, cy, r, width):
    base = circle(cx, cy, r)
    return lambda x, y: abs(base(x, y)) - width


def arc(cx, cy, r, width, start, end):
    base = ring(cx, cy, r, width)

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        return base(x, y) if start <= a <= end else 1e9
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def render(layers):
    """layers: list of (shape, (r, g, b)) painted in order."""
    pixels = []
    aa = 1.5 / SIZE
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            x = (px + 0.5) / SIZE * 2 - 1
            y = 1 - (py + 0.5) / SIZE * 2
            r = g = b = a = 0.0
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) / (2 * aa)))
                if cover <= 0:
                    continue
                # Straight alpha "over".
                na = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / na
                g = (colour[1] * cover + g * a * (1 - cover)) / na
                b = (colour[2] * cover + b * a * (1 - cover)) / na
                a = na
            row += [round(r * 255), round(g * 255), round(b * 255), round(a * 255)]
        pixels.append(row)
    return pixels


WHITE = (1, 1, 1)


def gear():
    teeth = [rotated(box(0, 0.74, 0.13, 0.17, 0.04), i * math.pi / 4) for i in range(8)]
    body = union(circle(0, 0, 0.62), *teeth)
    return [(subtract(body, circle(0, 0, 0.26)), WHITE)]


def speaker():
    cone = polygon([(-0.72, -0.26), (-0.36, -0.26), (0.06, -0.62), (0.06, 0.62), (-0.36, 0.26), (-0.72, 0.26)])
    waves = union(arc(0.06, 0, 0.36, 0.07, -0.9, 0.9), arc(0.06, 0, 0.64, 0.07, -0.9, 0.9))
    return [(union(cone, waves), WHITE)]


def vibrate():
    phone = subtract(box(0, 0, 0.32, 0.62, 0.12), box(0, 0.02, 0.22, 0.46, 0.04))
    lines = union(box(-0.56, 0, 0.05, 0.3, 0.05), box(0.56, 0, 0.05, 0.3, 0.05),
                  box(-0.76, 0, 0.05, 0.18, 0.05), box(0.76, 0, 0.05, 0.18, 0.05))
    return [(union(phone, lines), WHITE)]


def off_slash():
    return [(rotated(box(0, 0, 0.09, 0.9, 0.09), math.pi / 4), (0.93, 0.27, 0.25))]


def dollar():
    rim = (0.91, 0.63, 0.12)
    face = (1.0, 0.8, 0.22)
    s_shape = union(arc(0, 0.2, 0.24, 0.085, -0.4, math.pi), arc(0, -0.2, 0.24, 0.085, -math.pi, 2.74),
                    box(0, 0, 0.05, 0.62, 0.03))
    return [(circle(0, 0, 0.92), rim), (circle(0, 0, 0.76), face), (s_shape, (0.72, 0.45, 0.05))]


def diamond():
    outline = polygon([(-0.86, 0.28), (-0.44, 0.72), (0.44, 0.72), (0.86, 0.28), (0, -0.86)])
    top = polygon([(-0.86, 0.28), (-0.44, 0.72), (0.44, 0.72), (0.86, 0.28)])
    left = polygon([(-0.86, 0.28), (-0.3, 0.28), (0, -0.86)])
    centre = polygon([(-0.3, 0.28), (0.3, 0.28), (0, -0.86)])
    shine = polygon([(-0.44, 0.72), (-0.12, 0.72), (-0.3, 0.28), (-0.62, 0.28)])
    return [(outline, (0.2, 0.55, 0.95)), (top, (0.55, 0.84, 1.0)), (left, (0.33, 0.68, 1.0)),
            (centre, (0.45, 0.78, 1.0)), (shine, (0.85, 0.96, 1.0))]


def hand():
    palm = box(0.06, -0.34, 0.36, 0.3, 0.16)
    finger = box(-0.12, 0.22, 0.12, 0.46, 0.12)
    knuckles = union(box(0.12, -0.06, 0.1, 0.2, 0.1), box(0.3, -0.1, 0.09, 0.17, 0.09))
    thumb = rotated(box(-0.36, -0.24, 0.1, 0.24, 0.1), -0.7, -0.36, -0.24)
    shape = union(palm, finger, knuckles, thumb)
    outline = lambda x, y: shape(x, y) - 0.06
    return [(outline, (0.14, 0.2, 0.33)), (shape, WHITE)]


def close():
    bar = box(0, 0, 0.1, 0.7, 0.1)
    return [(union(rotated(bar, math.pi / 4), rotated(bar, -math.pi / 4)), WHITE)]


def play():
    return [(polygon([(-0.4, -0.62), (0.66, 0), (-0.4, 0.62)]), WHITE)]


def retry():
    circle_arc = arc(0, 0, 0.5, 0.11, -math.pi + 0.9, math.pi)
    head = polygon([(-0.78, 0.0), (-0.2, 0.0), (-0.49, -0.42)])
    return [(union(circle_arc, rotated(head, 0.9)), WHITE)]


ICONS = {"gear": gear, "sound": speaker, "haptics": vibrate, "off": off_slash, "dollar": dollar,
         "diamond": diamond, "hand": hand, "close": close, "next": play, "retry": retry}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, make in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), render(make()))
        print("wrote", name)
