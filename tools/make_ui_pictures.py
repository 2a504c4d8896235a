#!/usr/bin/env python3
"""Draws the user-interface pictures into content/ui/ (PNG with transparency).

  star.png  256 x 256  a golden five-pointed star with a darker rim: the prize the unlock popup shows when
                       no picture of its own is given (the --open unlock sample); also the sparkle of the
                       hub's timed reward
  coin.png  256 x 256  a gold coin with a rim and a shine: the shop's and the daily rewards' coins
  gem.png   256 x 256  a blue cut gem with lighter facets: the daily rewards' gems
  tick.png  256 x 256  a white tick on a green disc: the mark of a claimed daily reward
Only the standard library is used: run it with any Python 3 and commit the pictures.
"""
import math
import os
import sys

from png_writer import write_png

SIZE = 256
SAMPLES = 4  # per side, for smooth edges


def star_points(cx, cy, outer, inner):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def main(folder):
    os.makedirs(folder, exist_ok=True)
    rim = star_points(SIZE / 2, SIZE / 2 + 8, 120, 52)
    body = star_points(SIZE / 2, SIZE / 2 + 8, 104, 44)
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            rim_hits = body_hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    py = y + (sy + 0.5) / SAMPLES
                    rim_hits += inside(rim, px, py)
                    body_hits += inside(body, px, py)
            total = SAMPLES * SAMPLES
            coverage = rim_hits / total
            share = body_hits / max(rim_hits, 1)
            # Gold inside, lighter towards the top; an orange rim.
            light = 1.0 - y / SIZE * 0.35
            gold = (255, int(217 * light + 38 * (1 - light)), int(61 * light))
            edge = (240, 140, 20)
            colour = [int(g * share + e * (1 - share)) for g, e in zip(gold, edge)]
            row.extend(bytes(colour + [int(255 * coverage)]))
        rows.append(row)
    write_png(os.path.join(folder, "star.png"), SIZE, SIZE, rows, channels=4)


def draw(folder, name, paint):
    """Writes a picture whose pixel colour is the average of paint(x, y) -> (r, g, b, a) over the samples."""
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = paint(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            alpha = total[3] / (SAMPLES * SAMPLES)
            colour = [int(c / total[3]) if total[3] > 0 else 0 for c in total[:3]]
            row.extend(bytes(colour + [int(255 * alpha)]))
        rows.append(row)
    write_png(os.path.join(folder, name), SIZE, SIZE, rows, channels=4)


CLEAR = (0, 0, 0, 0.0)


def coin(x, y):
    d = math.hypot(x - SIZE / 2, y - SIZE / 2)
    if d > 118:
        return CLEAR
    if d > 100:
        return (230, 140, 20, 1.0)
    if 70 < d < 78:
        return (245, 175, 30, 1.0)
    # Two spots of shine at the upper left.
    if math.hypot(x - 96, y - 92) < 15 or math.hypot(x - 80, y - 122) < 8:
        return (255, 246, 190, 1.0)
    return (255, 205, 50, 1.0)


GEM_OUTLINE = [(128, 16), (232, 96), (128, 240), (24, 96)]
GEM_FACETS = [
    ([(128, 16), (232, 96), (128, 96)], (120, 210, 255)),
    ([(128, 16), (128, 96), (24, 96)], (170, 230, 255)),
    ([(24, 96), (128, 96), (128, 240)], (40, 140, 230)),
    ([(128, 96), (232, 96), (128, 240)], (20, 100, 200)),
]


def gem(x, y):
    for points, colour in GEM_FACETS:
        if inside(points, x, y):
            return colour + (1.0,)
    return CLEAR


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) < width


def tick(x, y):
    if math.hypot(x - SIZE / 2, y - SIZE / 2) > 120:
        return CLEAR
    if near_segment(x, y, (70, 132), (112, 176), 16) or near_segment(x, y, (112, 176), (190, 86), 16):
        return (255, 255, 255, 1.0)
    return (60, 200, 90, 1.0)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "ui")
    main(target)
    for picture, painter in (("coin.png", coin), ("gem.png", gem), ("tick.png", tick)):
        draw(target, picture, painter)
