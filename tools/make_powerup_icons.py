#!/usr/bin/env python3
"""Draws the run's power-up icons into content/ui/powerups/ (PNG with transparency, 128 x 128).

  magnet.png             a red horseshoe magnet with silver poles, open side up
  invincibility.png      a golden five-pointed star with an orange rim
  multiplier.png         a purple token with a golden rim and a white "x2"
  <name>_fill.png        a disc in the power-up's colour: the ring that empties as the power-up runs out
Only the standard library is used: run it with any Python 3 and commit the pictures.
"""
import math
import os
import sys

from make_ui_pictures import inside, star_points
from png_writer import write_png

SIZE = 128
SAMPLES = 4  # per side, for smooth edges


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def star_inside(x, y, cx, cy, outer, inner):
    return inside(star_points(cx, cy, outer, inner), x, y)


def magnet(x, y):
    cx, cy, outer, inner = 64, 62, 50, 24
    top = 16
    in_bend = y >= cy and inner <= math.hypot(x - cx, y - cy) <= outer
    in_arm = top <= y < cy and inner <= abs(x - cx) <= outer
    if not (in_bend or in_arm):
        return None
    if in_arm and y < top + 20:
        return (233, 236, 239)
    return (230, 57, 70) if x < cx + 6 or y > cy + 20 else (200, 40, 55)


def invincibility(x, y):
    if star_inside(x, y, 64, 68, 60, 26):
        return (255, 217, 61) if star_inside(x, y, 64, 68, 50, 21) else (240, 140, 20)
    return None


def multiplier(x, y):
    radius = math.hypot(x - 64, y - 64)
    if radius > 60:
        return None
    if radius > 50:
        return (255, 217, 61)
    strokes = [
        segment_distance(x, y, 26, 46, 54, 82),
        segment_distance(x, y, 54, 46, 26, 82),
    ]
    # The "2": an upper arc, a diagonal down to the left and a base line.
    arc_centre = (84, 56)
    angle = math.atan2(y - arc_centre[1], x - arc_centre[0])
    if -math.pi <= angle <= math.pi * 0.25:
        strokes.append(abs(math.hypot(x - arc_centre[0], y - arc_centre[1]) - 12))
    strokes.append(segment_distance(x, y, 84 + 12 * math.cos(math.pi * 0.25), 56 + 12 * math.sin(math.pi * 0.25),
                                    70, 84))
    strokes.append(segment_distance(x, y, 70, 84, 100, 84))
    return (255, 255, 255) if min(strokes) <= 5.5 else (155, 93, 229)


def disc(colour):
    def shade(x, y):
        return colour if math.hypot(x - 64, y - 64) <= 62 else None
    return shade


def draw(shade):
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            hits = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = shade(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if colour is not None:
                        hits.append(colour)
            if hits:
                mean = [sum(c[i] for c in hits) // len(hits) for i in range(3)]
            else:
                mean = [0, 0, 0]
            row.extend(bytes(mean + [255 * len(hits) // (SAMPLES * SAMPLES)]))
        rows.append(row)
    return rows


def main(folder):
    os.makedirs(folder, exist_ok=True)
    pictures = {
        "magnet": (magnet, (230, 57, 70)),
        "invincibility": (invincibility, (255, 190, 30)),
        "multiplier": (multiplier, (155, 93, 229)),
    }
    for name, (shape, colour) in pictures.items():
        write_png(os.path.join(folder, name + ".png"), SIZE, SIZE, draw(shape), channels=4)
        write_png(os.path.join(folder, name + "_fill.png"), SIZE, SIZE, draw(disc(colour)), channels=4)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "ui", "powerups"))
