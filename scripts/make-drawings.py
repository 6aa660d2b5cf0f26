#!/usr/bin/env python3
"""Writes the editor's two drawings into resources/drawings/:

- logo_vexmoor.svg: the product's logo mark, three slanted letters V, X and M, each one
  polygon without holes, together spanning the view box "0 0 460 202".
- quillfen_wordmark.svg: the maker's wordmark "Quillfen" as black shapes in the view box
  "0 0 1000 131", built from bars and ring segments, letters spread to the full width.

Both are the project's own designs. Run from anywhere; the result is committed.
"""

import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "drawings"


def fmt(value):
    text = f"{value:.1f}"
    return text[:-2] if text.endswith(".0") else text


def points_text(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


# ---- logo mark -------------------------------------------------------------------------

# Letters drawn upright in a 150 x 201 box, then narrowed and slanted to the right.
LOGO_LETTERS = {
    "V": [(0, 0), (42, 0), (75, 138), (108, 0), (150, 0), (97, 201), (53, 201)],
    "X": [(0, 0), (44, 0), (75, 66), (106, 0), (150, 0), (98, 100), (150, 201), (106, 201),
          (75, 134), (44, 201), (0, 201), (52, 100)],
    "M": [(0, 201), (0, 0), (42, 0), (75, 92), (108, 0), (150, 0), (150, 201), (112, 201),
          (112, 76), (86, 150), (64, 150), (38, 76), (38, 201)],
}
LOGO_HEIGHT = 201
LOGO_RIGHT = 459
LOGO_SLANT = 40  # how far the top of a letter leans right of its foot
LOGO_GAP = 12


def logo_svg():
    letter_width = (LOGO_RIGHT - LOGO_SLANT - 2 * LOGO_GAP) / 3
    shapes = []
    for index, name in enumerate("VXM"):
        left = index * (letter_width + LOGO_GAP)
        shape = []
        for x, y in LOGO_LETTERS[name]:
            slant = (LOGO_HEIGHT - y) * LOGO_SLANT / LOGO_HEIGHT
            shape.append((left + x * letter_width / 150 + slant, y))
        shapes.append(shape)
    # Stretch the row so that it touches both sides of the view box.
    low = min(x for shape in shapes for x, _ in shape)
    high = max(x for shape in shapes for x, _ in shape)
    polygons = []
    for shape in shapes:
        fitted = [((x - low) * LOGO_RIGHT / (high - low), y) for x, y in shape]
        polygons.append(f'  <polygon points="{points_text(fitted)}"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 460 202">\n'
            + "\n".join(polygons) + "\n</svg>\n")


# ---- wordmark --------------------------------------------------------------------------

STROKE = 17
BASELINE = 122
CAP_TOP = 8
X_TOP = 50
ARC_STEPS = 24


def bar(x, top, width, bottom):
    return [(x, top), (x + width, top), (x + width, bottom), (x, bottom)]


def ring_segment(cx, cy, outer, inner, start_deg, end_deg):
    """A band between two circles from start to end angle (degrees, clockwise from +x)."""
    outer_points, inner_points = [], []
    for step in range(ARC_STEPS + 1):
        angle = math.radians(start_deg + (end_deg - start_deg) * step / ARC_STEPS)
        outer_points.append((cx + outer * math.cos(angle), cy + outer * math.sin(angle)))
        inner_points.append((cx + inner * math.cos(angle), cy + inner * math.sin(angle)))
    return outer_points + list(reversed(inner_points))


def letter_q():
    radius = (BASELINE - CAP_TOP) / 2
    cx, cy = radius, CAP_TOP + radius
    shapes = [ring_segment(cx, cy, radius, radius - STROKE, 0, 180),
              ring_segment(cx, cy, radius, radius - STROKE, 180, 360)]
    tail_x = cx + radius * 0.35
    shapes.append([(tail_x - 6, cy + 28), (tail_x + 12, cy + 20), (cx + radius + 8, 130), (cx + radius - 14, 130)])
    return shapes, 2 * radius + 8


def bowl_letter(opening_up):
    """u (open at the top) and n (open at the bottom): two bars joined by half a ring."""
    width = 70
    radius = width / 2
    if opening_up:
        cy = BASELINE - radius
        return [bar(0, X_TOP, STROKE, cy), ring_segment(radius, cy, radius, radius - STROKE, 0, 180),
                bar(width - STROKE, X_TOP, STROKE, BASELINE)], width
    cy = X_TOP + radius
    return [bar(0, X_TOP, STROKE, BASELINE), ring_segment(radius, cy, radius, radius - STROKE, 180, 360),
            bar(width - STROKE, cy, STROKE, BASELINE)], width


def letter_i():
    dot = []
    for step in range(ARC_STEPS):
        angle = 2 * math.pi * step / ARC_STEPS
        dot.append((STROKE / 2 + 10 * math.cos(angle), 26 + 10 * math.sin(angle)))
    return [bar(0, X_TOP, STROKE, BASELINE), dot], STROKE


def letter_l():
    return [bar(0, CAP_TOP, STROKE, BASELINE)], STROKE


def letter_f():
    radius = 30
    stem = 8
    cx, cy = stem + radius, CAP_TOP + radius
    return [bar(stem, cy, STROKE, BASELINE), ring_segment(cx, cy, radius, radius - STROKE, 180, 270),
            bar(cx, CAP_TOP, 16, CAP_TOP + STROKE), bar(0, X_TOP, 54, X_TOP + STROKE)], cx + 16


def letter_e():
    radius = (BASELINE - X_TOP) / 2
    cx, cy = radius, X_TOP + radius
    return [ring_segment(cx, cy, radius, radius - STROKE, 40, 180), ring_segment(cx, cy, radius, radius - STROKE, 180, 360),
            bar(STROKE / 2, cy - STROKE / 2, 2 * radius - STROKE / 2, cy + STROKE / 2)], 2 * radius


def wordmark_svg():
    letters = [letter_q(), bowl_letter(True), letter_i(), letter_l(), letter_l(), letter_f(), letter_e(),
               bowl_letter(False)]
    total = sum(width for _, width in letters)
    gap = (1000 - total) / (len(letters) - 1)
    paths = []
    left = 0.0
    for shapes, width in letters:
        data = " ".join("M" + " L".join(f"{fmt(left + x)},{fmt(y)}" for x, y in shape) + " Z" for shape in shapes)
        paths.append(f'  <path d="{data}"/>')
        left += width + gap
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 131">\n'
            + "\n".join(paths) + "\n</svg>\n")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "logo_vexmoor.svg").write_text(logo_svg())
    (OUT / "quillfen_wordmark.svg").write_text(wordmark_svg())
