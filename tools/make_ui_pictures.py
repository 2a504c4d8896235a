#!/usr/bin/env python3
"""Draws the user-interface pictures into content/ui/ (PNG with transparency).

  star.png  256 x 256  a golden five-pointed star with a darker rim: the prize the unlock popup shows when
                       no picture of its own is given (the --open unlock sample)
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


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "ui"))
