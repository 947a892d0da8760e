#!/usr/bin/env python3
"""Draws the two program icons and writes them as PNG files in a few sizes.
The build compiles these PNG files into the programs (cmake/EmbedIcon.cmake).
Run from anywhere: python3 resources/icons/make_icons.py

Each icon is a list of shapes on a 256-unit canvas, painted back to front and
rendered at every size with 4x4 supersampling (no third-party modules)."""
import math
import os
import struct
import zlib

SIZES = [16, 24, 32, 48, 64, 128, 256]
HERE = os.path.dirname(os.path.abspath(__file__))


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r and x0 <= x <= x1 and y0 <= y <= y1
    return inside


def capsule(ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    ll = vx * vx + vy * vy

    def inside(x, y):
        t = ((x - ax) * vx + (y - ay) * vy) / ll
        t = min(1.0, max(0.0, t))
        px, py = ax + t * vx - x, ay + t * vy - y
        return px * px + py * py <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            if (y0 > y) != (y1 > y):
                xc = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                if x < xc:
                    hit = not hit
        return hit
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def vertical(top, bottom, y0, y1):
    """A colour running from `top` at y0 to `bottom` at y1."""
    def colour(x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return colour


def flat(rgba):
    return lambda x, y: rgba


def along(a, b, start, end):
    """A colour running from `start` at point a to `end` at point b."""
    vx, vy = b[0] - a[0], b[1] - a[1]
    ll = vx * vx + vy * vy

    def colour(x, y):
        t = min(1.0, max(0.0, ((x - a[0]) * vx + (y - a[1]) * vy) / ll))
        return tuple(start[i] + (end[i] - start[i]) * t for i in range(4))
    return colour


def rotate(points, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def rotated(inside, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: inside(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def stowmaster():
    """A missile climbing across a steel-blue tile."""
    shapes = [(rounded_rect(8, 8, 248, 248, 44), vertical((58, 104, 150, 255), (20, 44, 78, 255), 8, 248))]
    angle = -40
    cx, cy = 128, 128
    white = (236, 240, 244, 255)
    body = rotated(capsule(44, 128, 176, 128, 21), cx, cy, angle)
    nose = polygon(rotate([(172, 107), (228, 128), (172, 149)], cx, cy, angle))
    fin_top = polygon(rotate([(44, 110), (84, 110), (58, 66), (36, 66)], cx, cy, angle))
    fin_bottom = polygon(rotate([(44, 146), (84, 146), (58, 190), (36, 190)], cx, cy, angle))
    band = rotated(lambda x, y: 140 <= x <= 156 and abs(y - 128) <= 22, cx, cy, angle)
    shapes += [
        (fin_top, flat((200, 60, 50, 255))),
        (fin_bottom, flat((200, 60, 50, 255))),
        (body, flat(white)),
        (nose, flat((190, 198, 206, 255))),
        (band, flat((214, 64, 52, 255))),
    ]
    return shapes


def bolttrace():
    """A bullet with its glowing tracer streak on a dark tile."""
    shapes = [(rounded_rect(8, 8, 248, 248, 44), vertical((64, 68, 74, 255), (26, 28, 32, 255), 8, 248))]
    angle = -20
    cx, cy = 128, 128
    streak = polygon(rotate([(16, 128), (150, 98), (150, 158)], cx, cy, angle))
    a = rotate([(20, 128)], cx, cy, angle)[0]
    b = rotate([(150, 128)], cx, cy, angle)[0]
    glow = along(a, b, (255, 90, 20, 30), (255, 170, 40, 255))
    core = polygon(rotate([(50, 128), (156, 114), (156, 142)], cx, cy, angle))
    core_colour = along(rotate([(60, 128)], cx, cy, angle)[0], b, (255, 230, 140, 0), (255, 250, 220, 255))
    case = rotated(capsule(146, 128, 180, 128, 24), cx, cy, angle)
    tip = polygon(rotate([(176, 104), (214, 113), (240, 128), (214, 143), (176, 152)], cx, cy, angle))
    shapes += [
        (streak, glow),
        (core, core_colour),
        (case, flat((214, 160, 62, 255))),
        (tip, flat((176, 108, 56, 255))),
        (rotated(lambda x, y: 144 <= x <= 156 and abs(y - 128) <= 25, cx, cy, angle), flat((160, 112, 40, 255))),
    ]
    return shapes


def render(shapes, size, samples=4):
    scale = 256.0 / size
    pixels = bytearray()
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for py in range(size):
        pixels.append(0)  # PNG filter type: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for oy in offsets:
                for ox in offsets:
                    x, y = (px + ox) * scale, (py + oy) * scale
                    r = g = b = a = 0.0
                    for inside, colour in shapes:
                        if inside(x, y):
                            cr, cg, cb, ca = colour(x, y)
                            ca /= 255.0
                            r = cr * ca + r * (1 - ca)
                            g = cg * ca + g * (1 - ca)
                            b = cb * ca + b * (1 - ca)
                            a = ca + a * (1 - ca)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [min(255, round(acc[i] / n / alpha)) for i in range(3)]
            else:
                rgb = [0, 0, 0]
            pixels += bytes(rgb + [min(255, round(alpha * 255))])
    return bytes(pixels)


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    icons = {"stowmaster": stowmaster(), "bolttrace": bolttrace()}
    for name, shapes in icons.items():
        for size in SIZES:
            path = os.path.join(HERE, f"{name}_{size}.png")
            with open(path, "wb") as f:
                f.write(png(size, render(shapes, size)))


if __name__ == "__main__":
    main()
