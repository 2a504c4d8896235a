#!/usr/bin/env python3
"""Draws the pictures of the leaderboard and the hub's top bar into content/ui/leaderboard/ and content/ui/topbar/
(PNG with transparency, 128 x 128).

  medal-gold.png, medal-silver.png, medal-bronze.png  round medals with a rim and a ribbon: the top three places
  bear.png, bunny.png, cat.png, frog.png, owl.png, panda.png  the rivals' round animal faces
  you.png  a yellow star face: the player's own row
  topbar/coin.png, topbar/gem.png  the top bar's coin and gem
Only the standard library is used: run it with any Python 3 and commit the pictures.
"""
import math
import os
import sys

from make_ui_pictures import inside, star_points
from png_writer import write_png

SIZE = 128
SAMPLES = 3  # per side, for smooth edges


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def polygon(points):
    return lambda x, y: inside(points, x, y)


def star(cx, cy, outer, inner):
    return polygon(star_points(cx, cy, outer, inner))


def smile(cx, cy, r, width):
    """The lower half of a ring: a smiling mouth."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return y > cy and r - width <= d <= r
    return inside


def render(shapes):
    """Shapes are (test, (r, g, b)) painted in order; the last one that covers a sample wins."""
    rows = []
    total = SAMPLES * SAMPLES
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            colour = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    py = y + (sy + 0.5) / SAMPLES
                    hit = None
                    for test, rgb in shapes:
                        if test(px, py):
                            hit = rgb
                    if hit is not None:
                        covered += 1
                        for c in range(3):
                            colour[c] += hit[c]
            if covered:
                row.extend(bytes([int(c / covered) for c in colour] + [int(255 * covered / total)]))
            else:
                row.extend(bytes([0, 0, 0, 0]))
        rows.append(row)
    return rows


def eyes_and_smile(dark=(59, 51, 85)):
    return [
        (circle(46, 60, 9), (255, 255, 255)), (circle(82, 60, 9), (255, 255, 255)),
        (circle(47, 62, 5), dark), (circle(81, 62, 5), dark),
        (smile(64, 74, 18, 5), dark),
    ]


def face(colour, extras_behind=(), extras_front=()):
    return list(extras_behind) + [(circle(64, 68, 50), colour)] + list(extras_front) + eyes_and_smile()


def medal(body, rim, ribbon):
    return [
        (polygon([(40, 0), (62, 0), (70, 50), (52, 56)]), ribbon),
        (polygon([(88, 0), (66, 0), (58, 50), (76, 56)]), ribbon),
        (circle(64, 80, 44), rim),
        (circle(64, 80, 35), body),
        (star(64, 82, 24, 10), rim),
    ]


def gem():
    outline = [(64, 118), (8, 50), (32, 16), (96, 16), (120, 50)]
    inner = [(64, 106), (22, 52), (40, 26), (88, 26), (106, 52)]
    return [(polygon(outline), (40, 150, 230)), (polygon(inner), (127, 227, 255)),
            (polygon([(40, 26), (64, 26), (52, 52), (22, 52)]), (200, 245, 255))]


TOP_BAR = {
    "coin.png": [(circle(64, 64, 58), (240, 150, 20)), (circle(64, 64, 48), (255, 217, 61)),
                 (star(64, 66, 30, 13), (255, 240, 150))],
    "gem.png": gem(),
}

PICTURES = {
    "medal-gold.png": medal((255, 217, 61), (240, 150, 20), (80, 170, 255)),
    "medal-silver.png": medal((226, 232, 240), (150, 160, 175), (255, 110, 110)),
    "medal-bronze.png": medal((236, 160, 100), (170, 95, 45), (110, 210, 120)),
    "bear.png": face((190, 130, 80), [(circle(26, 28, 18), (160, 105, 60)), (circle(102, 28, 18), (160, 105, 60))],
                     [(ellipse(64, 88, 20, 14), (235, 200, 160))]),
    "bunny.png": face((245, 245, 250), [(ellipse(42, 20, 11, 30), (245, 245, 250)), (ellipse(86, 20, 11, 30), (245, 245, 250)),
                                        (ellipse(42, 22, 5, 20), (255, 170, 190)), (ellipse(86, 22, 5, 20), (255, 170, 190))]),
    "cat.png": face((255, 165, 70), [(polygon([(18, 40), (30, 2), (56, 26)]), (255, 165, 70)),
                                     (polygon([(110, 40), (98, 2), (72, 26)]), (255, 165, 70))]),
    "frog.png": face((120, 210, 90), [(circle(40, 34, 20), (120, 210, 90)), (circle(88, 34, 20), (120, 210, 90))]),
    "owl.png": face((150, 110, 200), [(polygon([(20, 30), (34, 4), (52, 24)]), (150, 110, 200)),
                                      (polygon([(108, 30), (94, 4), (76, 24)]), (150, 110, 200))],
                    [(polygon([(58, 70), (70, 70), (64, 82)]), (255, 190, 40))]),
    "panda.png": face((250, 250, 250), [(circle(28, 26, 17), (50, 50, 60)), (circle(100, 26, 17), (50, 50, 60))],
                      [(ellipse(46, 62, 15, 13), (50, 50, 60)), (ellipse(82, 62, 15, 13), (50, 50, 60))]),
    "you.png": [(star(64, 68, 62, 30), (255, 200, 40)), (star(64, 68, 52, 25), (255, 225, 80))] + eyes_and_smile(),
}


def main(folder):
    for sub, pictures in (("leaderboard", PICTURES), ("topbar", TOP_BAR)):
        os.makedirs(os.path.join(folder, sub), exist_ok=True)
        for name, shapes in pictures.items():
            write_png(os.path.join(folder, sub, name), SIZE, SIZE, render(shapes), channels=4)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "ui"))
