#!/usr/bin/env python3
"""Draws the sky pictures of the zone families into content/skies/ (PNG, 512 x 512).

Each picture tiles sideways, so the renderer may scroll it as the camera turns. The lower part of
each picture holds the horizon colour that the zone's fog should use, so the road fades into it:
  toy.png    bright day       horizon #CDEBFA
  space.png  starry night     horizon #2B3A80
  beach.png  warm sunset      horizon #FFD9A0
  japan.png  pale pink dawn   horizon #FBE3E4
Only the standard library is used: run it with any Python 3 and commit the pictures.
"""
import math
import os
import random
import sys

from png_writer import write_png

SIZE = 512


def hex_color(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(edge0, edge1, x):
    t = min(max((x - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def gradient(stops, t):
    """stops: list of (position 0..1, colour), sorted by position."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, smoothstep(p0, p1, t))
    return stops[-1][1]


def wrapped_dx(x, cx):
    """Horizontal distance on a picture that wraps around, in pixels."""
    d = abs(x - cx) % SIZE
    return min(d, SIZE - d)


def ridge(x, waves, base, seed_phase):
    """Height (in pixels from the top) of a periodic ridge line at column x."""
    angle = 2.0 * math.pi * x / SIZE
    return base + sum(amp * math.sin(freq * angle + seed_phase * freq) for freq, amp in waves)


class Canvas:
    def __init__(self):
        self.pixels = [[(0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]

    def fill_rows(self, colour_of_row):
        for y in range(SIZE):
            self.pixels[y] = [colour_of_row(y)] * SIZE

    def blend(self, x, y, colour, alpha):
        if 0 <= y < SIZE and alpha > 0.0:
            x %= SIZE
            self.pixels[y][x] = mix(self.pixels[y][x], colour, min(alpha, 1.0))

    def disc(self, cx, cy, radius, colour, softness=1.5, alpha=1.0):
        for y in range(int(cy - radius - softness), int(cy + radius + softness) + 1):
            for x in range(int(cx - radius - softness), int(cx + radius + softness) + 1):
                d = math.hypot(wrapped_dx(x % SIZE, cx % SIZE), y - cy)
                self.blend(x, y, colour, alpha * (1.0 - smoothstep(radius - softness, radius + softness, d)))

    def glow(self, cx, cy, radius, colour, strength):
        for y in range(max(0, int(cy - radius)), min(SIZE, int(cy + radius) + 1)):
            for x in range(int(cx - radius), int(cx + radius) + 1):
                d = math.hypot(wrapped_dx(x % SIZE, cx % SIZE), y - cy) / radius
                if d < 1.0:
                    self.blend(x, y, colour, strength * (1.0 - d) ** 2)

    def below_ridge(self, height_of_column, colour_of_pixel, softness=1.0):
        for x in range(SIZE):
            top = height_of_column(x)
            for y in range(max(0, int(top - softness)), SIZE):
                self.blend(x, y, colour_of_pixel(x, y, top), smoothstep(top - softness, top + softness, y))

    def save(self, path):
        rows = []
        for row in self.pixels:
            data = bytearray()
            for r, g, b in row:
                data.extend((int(min(max(r, 0.0), 1.0) * 255 + 0.5), int(min(max(g, 0.0), 1.0) * 255 + 0.5),
                             int(min(max(b, 0.0), 1.0) * 255 + 0.5)))
            rows.append(data)
        write_png(path, SIZE, SIZE, rows)


def cloud(canvas, rng, cx, cy, scale, colour):
    # A puffy cloud: a flat-bottomed row of overlapping round puffs.
    puffs = [(-1.0, 0.15, 0.55), (-0.45, -0.2, 0.75), (0.2, -0.35, 0.9), (0.8, -0.05, 0.65), (1.3, 0.2, 0.45)]
    shade = mix(colour, hex_color("#BFD8EE"), 0.35)
    for dx, dy, r in puffs:
        canvas.disc(cx + dx * scale, cy + dy * scale + scale * 0.12, r * scale, shade, softness=2.0)
    for dx, dy, r in puffs:
        canvas.disc(cx + dx * scale, cy + dy * scale, r * scale * 0.96, colour, softness=2.0)


def toy_sky(rng):
    canvas = Canvas()
    stops = [(0.0, hex_color("#2F8FEA")), (0.35, hex_color("#63B8F5")), (0.56, hex_color("#CDEBFA")),
             (1.0, hex_color("#CDEBFA"))]
    canvas.fill_rows(lambda y: gradient(stops, y / (SIZE - 1)))
    canvas.glow(380, 70, 150, hex_color("#FFF6C8"), 0.55)
    canvas.disc(380, 70, 34, hex_color("#FFF3A6"), softness=2.5)
    for i in range(6):
        cloud(canvas, rng, (i * SIZE / 6 + rng.uniform(-20, 20)) % SIZE, rng.uniform(60, 200), rng.uniform(18, 30),
              hex_color("#FFFFFF"))
    far = hex_color("#9FD9B0")
    near = hex_color("#6CC27A")
    canvas.below_ridge(lambda x: ridge(x, [(2, 10), (5, 6), (9, 3)], 262, 0.7),
                       lambda x, y, top: mix(far, hex_color("#CDEBFA"), 0.35))
    canvas.below_ridge(lambda x: ridge(x, [(3, 9), (7, 5), (11, 2)], 282, 2.1),
                       lambda x, y, top: mix(near, far, smoothstep(top, top + 40, y) * 0.5))
    canvas.below_ridge(lambda x: 300.0, lambda x, y, top: hex_color("#CDEBFA"), softness=14.0)
    return canvas


def space_sky(rng):
    canvas = Canvas()
    stops = [(0.0, hex_color("#040822")), (0.4, hex_color("#0E1752")), (0.6, hex_color("#2B3A80")),
             (1.0, hex_color("#2B3A80"))]
    canvas.fill_rows(lambda y: gradient(stops, y / (SIZE - 1)))
    canvas.glow(140, 150, 170, hex_color("#6A3FB0"), 0.35)
    canvas.glow(420, 230, 140, hex_color("#2F7FC8"), 0.25)
    for _ in range(420):
        x, y = rng.randrange(SIZE), int(rng.triangular(0, 320, 0))
        brightness = rng.uniform(0.35, 1.0)
        canvas.blend(x, y, hex_color("#FFFFFF"), brightness)
        if brightness > 0.93:
            for d in (1, 2):
                for ox, oy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                    canvas.blend(x + ox, y + oy, hex_color("#FFF8D0"), brightness * (0.7 if d == 1 else 0.35))
    # A ringed planet: the back of the ring, the ball with its shading, the front of the ring.
    cx, cy, r = 330, 120, 46
    ring = hex_color("#F6D58C")

    def ring_pass(front):
        for y in range(cy - 30, cy + 31):
            for x in range(cx - 100, cx + 101):
                u, v = (x - cx) / 92.0, (y - cy) / 22.0
                e = math.hypot(u, v)
                if 0.62 < e < 1.0 and (v > 0) == front:
                    edge = smoothstep(0.62, 0.68, e) * (1.0 - smoothstep(0.94, 1.0, e))
                    canvas.blend(x, y, ring, 0.85 * edge)

    ring_pass(False)
    for y in range(cy - r - 2, cy + r + 3):
        for x in range(cx - r - 2, cx + r + 3):
            d = math.hypot(x - cx, y - cy)
            if d < r + 1.5:
                light = max(0.0, 1.0 - math.hypot(x - cx + 18, y - cy + 18) / (r * 1.9))
                band = 0.5 + 0.5 * math.sin((y - cy) / 6.0)
                base = mix(hex_color("#E0795A"), hex_color("#F2A65A"), band)
                colour = mix(mix(base, hex_color("#5A2A4A"), 0.55), base, light * 1.4)
                canvas.blend(x, y, colour, 1.0 - smoothstep(r - 1.5, r + 1.5, d))
    ring_pass(True)
    canvas.disc(120, 80, 13, hex_color("#D9DEF2"), softness=1.5)
    canvas.disc(125, 76, 11, hex_color("#F4F6FF"), softness=1.5)
    return canvas


def beach_sky(rng):
    canvas = Canvas()
    horizon = 300
    stops = [(0.0, hex_color("#4B3F9E")), (0.22, hex_color("#A35BB0")), (0.4, hex_color("#F47C8F")),
             (0.52, hex_color("#FFB35C")), (horizon / SIZE, hex_color("#FFD9A0")), (1.0, hex_color("#FFD9A0"))]
    canvas.fill_rows(lambda y: gradient(stops, y / (SIZE - 1)))
    canvas.glow(256, horizon - 10, 220, hex_color("#FFE08A"), 0.6)
    canvas.disc(256, horizon - 18, 58, hex_color("#FFF0A0"), softness=2.0)
    for i in range(4):
        y = rng.uniform(60, 170)
        x = i * SIZE / 4 + rng.uniform(0, 60)
        for k in range(5):
            canvas.disc(x + k * 16, y + math.sin(k) * 3, 10 + 4 * math.sin(k + 1), hex_color("#FF9FB0"), 3.0, 0.55)
    sea_top, sea_bottom = hex_color("#F29E7C"), hex_color("#3FB0B8")
    canvas.below_ridge(lambda x: float(horizon),
                       lambda x, y, top: mix(sea_top, sea_bottom, smoothstep(top, top + 120, y)), softness=1.0)
    for y in range(horizon + 2, horizon + 110, 5):
        half_width = 70 - (y - horizon) * 0.4 + rng.uniform(-8, 8)
        for x in range(int(256 - half_width), int(256 + half_width)):
            canvas.blend(x, y, hex_color("#FFF0B0"), 0.55 * (1.0 - abs(x - 256) / half_width))
    return canvas


def japan_sky(rng):
    canvas = Canvas()
    stops = [(0.0, hex_color("#D9C6EE")), (0.3, hex_color("#F3CFE3")), (0.5, hex_color("#FDDCDC")),
             (0.6, hex_color("#FBE3E4")), (1.0, hex_color("#FBE3E4"))]
    canvas.fill_rows(lambda y: gradient(stops, y / (SIZE - 1)))
    canvas.glow(130, 230, 160, hex_color("#FFF1E0"), 0.6)
    canvas.disc(130, 215, 26, hex_color("#FFF6EC"), softness=2.0)

    def volcano(x):
        d = wrapped_dx(x, 330)
        return 150 + d * 0.95 + max(0.0, 40 - d) ** 2 * -0.02

    snow = hex_color("#FFFFFF")
    slope = hex_color("#9C8CC4")
    canvas.below_ridge(volcano, lambda x, y, top: snow if y < 178 + 6 * math.sin(x / 7.0) else slope, softness=1.2)
    canvas.below_ridge(lambda x: ridge(x, [(3, 14), (6, 7), (13, 3)], 258, 1.3),
                       lambda x, y, top: hex_color("#B7A3D3"))
    canvas.below_ridge(lambda x: ridge(x, [(2, 10), (5, 8), (11, 3)], 282, 4.0),
                       lambda x, y, top: hex_color("#D6A9C9"))
    canvas.below_ridge(lambda x: 304.0, lambda x, y, top: hex_color("#FBE3E4"), softness=16.0)
    for _ in range(70):
        x, y = rng.uniform(0, SIZE), rng.uniform(10, 300)
        canvas.disc(x, y, rng.uniform(1.8, 3.2), hex_color("#FF9EC2"), softness=1.2, alpha=0.8)
    return canvas


SKIES = {"toy": toy_sky, "space": space_sky, "beach": beach_sky, "japan": japan_sky}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "skies")
    os.makedirs(out_dir, exist_ok=True)
    for index, (name, draw) in enumerate(SKIES.items()):
        path = os.path.join(out_dir, name + ".png")
        draw(random.Random(1000 + index)).save(path)
        print(path)


if __name__ == "__main__":
    main()
