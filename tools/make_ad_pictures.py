#!/usr/bin/env python3
"""Draws the house ad card's pictures into content/ads/ (RGBA PNG).

  car_body.png     a toy car's body in white, so the card tints it with the car's colour
  car_details.png  the same car's wheels, windows and lamp, drawn over the tinted body untinted
  disc.png         a white disc with a soft edge: the close button and the countdown ring
Only the standard library is used: run it with any Python 3 and commit the pictures.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_writer import write_png  # noqa: E402

SAMPLES = 3  # per side, per pixel


def write_rgba(path, width, height, pixels):
    """pixels: function (x, y) -> (r, g, b, a) in 0..1, y growing downwards."""
    rows = [bytearray(int(round(max(0.0, min(1.0, c)) * 255)) for x in range(width) for c in pixels(x, y))
            for y in range(height)]
    write_png(path, width, height, rows, channels=4)


def rounded_box(px, py, cx, cy, half_w, half_h, radius):
    qx = abs(px - cx) - half_w + radius
    qy = abs(py - cy) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def layered(width, height, layers):
    """layers: list of (distance function, colour), later ones on top; supersampled coverage."""

    def pixel(x, y):
        colour = [0.0, 0.0, 0.0]
        alpha = 0.0
        for layer_distance, layer_colour in layers:
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x + (sx + 0.5) / SAMPLES
                    py = y + (sy + 0.5) / SAMPLES
                    if layer_distance(px, py) <= 0.0:
                        hits += 1
            coverage = hits / (SAMPLES * SAMPLES)
            if coverage == 0.0:
                continue
            # "over" compositing with straight alpha
            new_alpha = coverage + alpha * (1.0 - coverage)
            colour = [(c * coverage + o * alpha * (1.0 - coverage)) / new_alpha for c, o in zip(layer_colour, colour)]
            alpha = new_alpha
        return (*colour, alpha)

    return pixel


# The car faces right, wheels on the ground line; 320 x 180 pixels.
CAR_W, CAR_H = 320, 180
WHEELS = ((80, 138), (240, 138))


def car_body(px, py):
    lower = rounded_box(px, py, 160, 110, 150, 34, 26)
    cabin = rounded_box(px, py, 150, 62, 78, 38, 30)
    return min(lower, cabin)


def window(px, py):
    front = rounded_box(px, py, 188, 64, 30, 22, 12)
    back = rounded_box(px, py, 118, 64, 30, 22, 12)
    return min(front, back)


def wheel(px, py):
    return min(circle(px, py, wx, wy, 34) for wx, wy in WHEELS)


def hub(px, py):
    return min(circle(px, py, wx, wy, 13) for wx, wy in WHEELS)


def lamp(px, py):
    return circle(px, py, 296, 100, 11)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "ads")
    os.makedirs(out, exist_ok=True)
    white = (1.0, 1.0, 1.0)
    write_rgba(os.path.join(out, "car_body.png"), CAR_W, CAR_H, layered(CAR_W, CAR_H, [(car_body, white)]))
    details = [
        (window, (0.80, 0.93, 1.0)),
        (lamp, (1.0, 0.88, 0.35)),
        (wheel, (0.20, 0.20, 0.26)),
        (hub, (0.85, 0.85, 0.90)),
    ]
    write_rgba(os.path.join(out, "car_details.png"), CAR_W, CAR_H, layered(CAR_W, CAR_H, details))
    write_rgba(os.path.join(out, "disc.png"), 128, 128, layered(128, 128, [(lambda x, y: circle(x, y, 64, 64, 62), white)]))


if __name__ == "__main__":
    main()
