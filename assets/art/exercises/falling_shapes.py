# falling_shapes.py: the sixteen shapes of exercise 12 (falling shapes) in their lit and unlit looks, the streak
# pictures, the slot places of its play page and its how-to scenes. generate.py calls add_pictures() once and
# PAGES[12] for page 1.
import math

import scenes as art
from scenes import INK, ACC, OK, MUTED, SOFT, rect, path, hand, stopwatch, text

WHITE = "#FFFFFF"
DARK_SLOT = "#16395F"
BOX = 100
# Sixteen outlines, none of them another turned: a falling piece is turned at random and still reads.
SHAPES = ["circle", "square", "triangle", "pentagon", "hourglass", "star", "sparkle", "plus", "heart", "crescent",
          "drop", "arrow", "half", "bolt", "ring", "trapezoid"]
# Two shapes share each colour; the outline tells them apart.
COLOURS = ["#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7", "#000000"] * 2
# The slots' centres on page 1: four by four, all above the bottom limit (650) under which pieces are removed.
SLOT_X = [78, 186, 294, 402]
SLOT_Y = [270, 378, 486, 594]


def polygon(points):
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " z"


def regular(n, r, cx=0, cy=0, turn=-90, inner=None):
    pts = []
    for k in range(n * (2 if inner else 1)):
        a = math.radians(turn + k * 360 / (n * (2 if inner else 1)))
        rr = inner if inner and k % 2 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def outline(kind, r=30):
    """The path of a shape centred on (0, 0) with radius about r."""
    t = r * 0.36
    return {
        "circle": f"M{-r} 0 a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 z",
        "square": polygon([(-r * 0.85, -r * 0.85), (r * 0.85, -r * 0.85), (r * 0.85, r * 0.85), (-r * 0.85, r * 0.85)]),
        "triangle": regular(3, r * 1.1, cy=r * 0.15),
        "pentagon": regular(5, r),
        "hourglass": polygon([(-r * 0.8, -r), (r * 0.8, -r), (r * 0.12, 0), (r * 0.8, r), (-r * 0.8, r), (-r * 0.12, 0)]),
        "star": regular(5, r * 1.1, inner=r * 0.45, cy=r * 0.08),
        "sparkle": regular(4, r * 1.1, inner=r * 0.3),
        "plus": polygon([(-t, -r), (t, -r), (t, -t), (r, -t), (r, t), (t, t), (t, r), (-t, r), (-t, t), (-r, t),
                         (-r, -t), (-t, -t)]),
        "heart": f"M0 {r * 0.95} C{-r * 1.5} {-r * 0.1} {-r * 0.75} {-r * 1.25} 0 {-r * 0.45} "
                 f"C{r * 0.75} {-r * 1.25} {r * 1.5} {-r * 0.1} 0 {r * 0.95} z",
        "crescent": f"M{r * 0.35} {-r} a{r} {r} 0 1 0 0 {2 * r} a{r * 1.25} {r * 1.25} 0 0 1 0 {-2 * r} z",
        "drop": f"M0 {-r * 1.1} C{r * 0.45} {-r * 0.45} {r * 0.8} {-r * 0.05} {r * 0.8} {r * 0.3} "
                f"a{r * 0.8} {r * 0.8} 0 0 1 {-r * 1.6} 0 C{-r * 0.8} {-r * 0.05} {-r * 0.45} {-r * 0.45} 0 {-r * 1.1} z",
        "arrow": polygon([(0, -r), (r, 0), (r * 0.4, 0), (r * 0.4, r), (-r * 0.4, r), (-r * 0.4, 0), (-r, 0)]),
        "half": f"M{-r} {r * 0.35} a{r} {r} 0 0 1 {2 * r} 0 z",
        "bolt": polygon([(r * 0.2, -r), (-r * 0.65, r * 0.15), (-r * 0.05, r * 0.15), (-r * 0.25, r), (r * 0.65, -r * 0.2),
                         (r * 0.05, -r * 0.2)]),
        "ring": f"M{-r} 0 a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 z "
                f"M{-r * 0.45} 0 a{r * 0.45} {r * 0.45} 0 1 1 {r * 0.9} 0 a{r * 0.45} {r * 0.45} 0 1 1 {-r * 0.9} 0 z",
        "trapezoid": polygon([(-r * 0.5, -r * 0.7), (r * 0.5, -r * 0.7), (r, r * 0.7), (-r, r * 0.7)]),
    }[kind]


def shape_path(kind, cx, cy, r, fill, stroke=INK):
    return (f'<path transform="translate({cx} {cy})" d="{outline(kind, r)}" fill="{fill}" fill-rule="evenodd" '
            f'stroke="{stroke}" stroke-width="3" stroke-linejoin="round"/>')


def slot_art(k, lit):
    if lit:
        return (f'<rect x="2" y="2" width="96" height="96" rx="16" fill="{WHITE}" filter="url(#shadow)"/>'
                + shape_path(SHAPES[k], 50, 50, 30, COLOURS[k]))
    # Unlit: a dark slot with only the outline of its shape, so it reads as "not now".
    return (f'<rect x="3.5" y="3.5" width="93" height="93" rx="16" fill="{DARK_SLOT}" stroke="{MUTED}" '
            f'stroke-width="3" stroke-dasharray="10 8"/>' + shape_path(SHAPES[k], 50, 50, 30, "none", MUTED))


def add_pictures(g):
    svg, pictures = g["svg"], g["pictures"]
    groups = {}
    for k in range(16):
        groups[f"lit{k + 1}"] = slot_art(k, True)
        groups[f"unlit{k + 1}"] = slot_art(k, False)
    groups["place"] = (f'<rect x="3.5" y="3.5" width="93" height="93" rx="16" fill="none" stroke="{MUTED}" '
                       f'stroke-width="3" stroke-dasharray="10 8"/>')
    f_shapes = svg("falling_shapes.svg", BOX, BOX, groups)
    # Drawn around its centre, so that a piece turns about its middle and eases into the middle of its slot.
    centred = lambda group: {"svg": f_shapes, "group": group, "x": -BOX / 2, "y": -BOX / 2}
    pictures["Stuff"] = {"whole": True, "looks": [centred(f"lit{k}") for k in range(1, 17)] +
                         [centred(f"unlit{k}") for k in range(1, 17)]}
    pictures["ExShapePlace"] = {"looks": [centred("place")]}
    combo = {}
    for m in range(2, 6):
        combo[f"x{m}"] = (f'<rect width="96" height="56" rx="28" fill="{ACC}" stroke="{WHITE}" stroke-width="3" '
                          f'filter="url(#shadow)"/>' + text(48, 28, f"×{m}", 30))
    f_combo = svg("combo.svg", 96, 56, combo)
    pictures["Combo"] = {"looks": [{"svg": f_combo, "group": f"x{m}", "x": -48, "y": -28} for m in range(2, 6)]}


def shapes_page(add, controls):
    add("IntroText", "ExIntroText12L", 16, 168, [1])
    # The slots are a board: they keep their places in both reading directions.
    for k in range(16):
        add(f"pp{k + 1}", "ExShapePlace", SLOT_X[k % 4], SLOT_Y[k // 4], [1], visible=False, pointer=False)


def mini_slot(k, cx, cy, lit, s=0.56):
    size = 100 * s
    if lit:
        return rect(cx - size / 2, cy - size / 2, size, size, WHITE, 12, MUTED) + \
            shape_path(SHAPES[k], cx, cy, 30 * s, COLOURS[k])
    return rect(cx - size / 2, cy - size / 2, size, size, DARK_SLOT, 12, MUTED) + \
        shape_path(SHAPES[k], cx, cy, 30 * s, "none", MUTED)


def slots_row(lit):
    return "".join(mini_slot(k, 64 + (k % 6) * 64, 196 + (k // 6) * 68, k in lit) for k in range(12))


def ex12_scene(p):
    lit = {0, 3, 5, 6, 8, 11}
    if p == 0:
        # A star falls; the hand carries it down to the lit star slot.
        return (slots_row(lit) + mini_slot(5, 112, 44, True, 0.5) + path("M112 76 V104", ACC, 4) +
                path("M140 60 Q300 40 384 150 m-2 -16 l2 16 l-16 -2", ACC, 4) + hand(128, 62))
    return (slots_row(lit) + stopwatch(372, 64, "+1") + mini_slot(5, 176, 56, True, 0.5) +
            text(80, 56, "×2", 32, INK) + path("M212 56 h80", OK, 4) + path("M280 46 l12 10 l-12 10", OK, 4))


PAGES = {12: shapes_page}
art.SCENES[12] = ex12_scene
