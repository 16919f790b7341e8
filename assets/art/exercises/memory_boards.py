# memory_boards.py: the play pieces, intro pages and how-to scenes of exercises 9 and 10 (box pattern, colour
# pairs). generate.py calls add_pictures() once and PAGES[n] for page 1.
import math
import boards
import scenes as art
from scenes import INK, ACC, OK, BAD, MUTED, SOFT, OI, rect, circle, path, hand, stopwatch

WHITE = "#FFFFFF"
FOCUS = "#0072B2"

# ---- exercise 9: the boxes and the tally marks, both drawn around their centre ----

BOX = 64
MARK = 32


def sun(cx, cy, r, colour=INK):
    # A lit box carries a small sun besides its colour, so lit and plain differ by more than hue.
    rays = " ".join(f"M{cx + (r + 5) * math.cos(a):.1f} {cy + (r + 5) * math.sin(a):.1f} "
                    f"L{cx + (r + 11) * math.cos(a):.1f} {cy + (r + 11) * math.sin(a):.1f}"
                    for a in (k * math.pi / 4 for k in range(8)))
    return circle(cx, cy, r, colour) + path(rays, colour, 3)


def tick(cx, cy, s, colour=INK, width=5):
    return path(f"M{cx - s} {cy} l{s * 0.7:.1f} {s * 0.7:.1f} l{s * 1.3:.1f} {-s * 1.3:.1f}", colour, width)


def cross(cx, cy, s, colour=WHITE, width=5):
    return path(f"M{cx - s} {cy - s} l{2 * s} {2 * s} m0 {-2 * s} l{-2 * s} {2 * s}", colour, width)


def box(kind, x, y, s=BOX, shadow=True):
    # Plain white, lit in the accent with a sun, right in green with a tick, wrong in red with a cross.
    fill = {"plain": WHITE, "lit": ACC, "right": OK, "wrong": BAD}[kind]
    extra = ' filter="url(#shadow)"' if shadow else ""
    out = rect(x, y, s, s, fill, 12, None if shadow else MUTED, 3, extra)
    c = s / 2
    if kind == "lit": out += sun(x + c, y + c, s * 0.14)
    if kind == "right": out += tick(x + c, y + c + 2, s * 0.2)
    if kind == "wrong": out += cross(x + c, y + c, s * 0.18)
    return out


def mark(kind, cx, cy, r=MARK / 2):
    if kind == "waiting": return circle(cx, cy, r - 2, "none", MUTED, 3)
    if kind == "right": return circle(cx, cy, r, OK) + tick(cx, cy + 1, r * 0.45, INK, 3)
    return circle(cx, cy, r, BAD) + cross(cx, cy, r * 0.38, WHITE, 3)


def add_boxes(g):
    svg, pictures = g["svg"], g["pictures"]
    kinds = ("plain", "lit", "right", "wrong")
    f_box = svg("pattern_box.svg", BOX, BOX, {k: box(k, 0, 0) for k in kinds})
    half = BOX // 2
    pictures["T_9_T"] = {"looks": [{"svg": f_box, "group": k, "x": -half, "y": -half} for k in kinds]}
    marks = ("waiting", "right", "wrong")
    f_mark = svg("tally_mark.svg", MARK, MARK, {k: mark(k, MARK / 2, MARK / 2) for k in marks}, pad=(0, 0))
    pictures["T_9_T_Small"] = {"looks": [{"svg": f_mark, "group": k, "x": -MARK // 2, "y": -MARK // 2}
                                         for k in marks]}


def box_page(add, controls):
    add("IntroText", "ExIntroText9L", 16, 168, [1])


def ex9_scene(p):
    if p == 0:
        lit = {1, 6, 8}
        return (art.grid(3, 3, 120, 40, 64, 12, lambda c, r, x, y: box("lit" if r * 3 + c in lit else "plain", x, y,
                                                                          64, False)) + stopwatch(392, 88, "2"))
    if p == 1:
        looks = {1: "right", 6: "right"}
        out = art.grid(3, 3, 120, 16, 64, 12, lambda c, r, x, y: box(looks.get(r * 3 + c, "plain"), x, y, 64, False))
        out += hand(120 + 2 * 76 + 40, 16 + 2 * 76 + 36, 0.8)
        return out + "".join(mark(k, 184 + 40 * i, 296) for i, k in enumerate(("right", "right", "waiting")))
    # A perfect try leads on to the larger grid, a wrong tap back to the smaller one.
    small = art.grid(2, 2, 48, 108, 48, 10, lambda c, r, x, y: box("lit" if r * 2 + c == 1 else "plain", x, y, 48,
                                                                   False))
    big = art.grid(3, 3, 248, 74, 52, 8, lambda c, r, x, y: box("lit" if r * 3 + c in {0, 5, 7} else "plain", x, y,
                                                                52, False))
    return (small + big + path("M172 140 H228 m-14 -12 l14 12 l-14 12", OK, 5) + mark("right", 200, 108) +
            path("M228 196 H172 m14 -12 l-14 12 l14 12", BAD, 5) + mark("wrong", 200, 228))


# ---- exercise 10: eight colours, each with its own symbol, and the back ----

TILE = 78
# Okabe-Ito colours; the symbol is dark on the light ones and white on the dark ones.
COLOURS = [(OI[0], INK), (OI[1], INK), (OI[2], INK), (OI[3], INK), (OI[4], WHITE), (OI[5], WHITE), (OI[6], INK),
           (OI[7], WHITE)]


def symbol(k, cx, cy, r, fill):
    # Circle, triangle, square, star, diamond, plus, heart and crescent: told apart by outline alone.
    if k == 0: return circle(cx, cy, r, fill)
    if k == 1: return f'<path d="M{cx} {cy - r} L{cx + r * 1.1:.1f} {cy + r * 0.85:.1f} L{cx - r * 1.1:.1f} {cy + r * 0.85:.1f} z" fill="{fill}"/>'
    if k == 2: return rect(cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, fill, 3)
    if k == 3:
        pts = " ".join(f"{cx + r * 1.1 * (1 if i % 2 == 0 else 0.45) * math.sin(i * math.pi / 5):.1f},"
                       f"{cy - r * 1.1 * (1 if i % 2 == 0 else 0.45) * math.cos(i * math.pi / 5):.1f}" for i in range(10))
        return f'<polygon points="{pts}" fill="{fill}"/>'
    if k == 4: return f'<path d="M{cx} {cy - r * 1.1:.1f} L{cx + r * 0.8:.1f} {cy} L{cx} {cy + r * 1.1:.1f} L{cx - r * 0.8:.1f} {cy} z" fill="{fill}"/>'
    if k == 5:
        a = r * 0.34
        return (f'<path d="M{cx - a:.1f} {cy - r} h{2 * a:.1f} v{r - a:.1f} h{r - a:.1f} v{2 * a:.1f} h{a - r:.1f} '
                f'v{r - a:.1f} h{-2 * a:.1f} v{a - r:.1f} h{a - r:.1f} v{-2 * a:.1f} h{r - a:.1f} z" fill="{fill}"/>')
    if k == 6:
        return (f'<path d="M{cx} {cy + r} C{cx - r * 1.6:.1f} {cy - r * 0.1:.1f} {cx - r * 0.7:.1f} {cy - r * 1.4:.1f} '
                f'{cx} {cy - r * 0.45:.1f} C{cx + r * 0.7:.1f} {cy - r * 1.4:.1f} {cx + r * 1.6:.1f} {cy - r * 0.1:.1f} '
                f'{cx} {cy + r} z" fill="{fill}"/>')
    # The crescent is the disc less a disc of 0.8 r set 0.5 r to the right; their circles meet at 0.61 r.
    tx, ty = cx + r * 0.61, r * 0.792
    return (f'<path d="M{tx:.1f} {cy - ty:.1f} A{r} {r} 0 1 0 {tx:.1f} {cy + ty:.1f} '
            f'A{r * 0.8:.1f} {r * 0.8:.1f} 0 1 1 {tx:.1f} {cy - ty:.1f} z" fill="{fill}"/>')


def face(k, x, y, s=TILE, shadow=True):
    fill, ink = COLOURS[k]
    extra = ' filter="url(#shadow)"' if shadow else ""
    # The white rim keeps the dark colours apart from the dark page.
    return rect(x, y, s, s, fill, 12, WHITE, 3, extra) + symbol(k, x + s / 2, y + s / 2, s * 0.26, ink)


def back(x, y, s=TILE, shadow=True):
    extra = ' filter="url(#shadow)"' if shadow else ""
    return rect(x, y, s, s, WHITE, 12, None if shadow else MUTED, 3, extra) + art.text(x + s / 2, y + s / 2, "?",
                                                                                        round(s * 0.5), FOCUS)


def add_tiles(g):
    groups = {f"colour{k + 1}": face(k, 0, 0) for k in range(8)}
    groups["back"] = back(0, 0)
    f_tiles = g["svg"]("colour_tile.svg", TILE, TILE, groups)
    g["pictures"]["S_colors"] = {"looks": [{"svg": f_tiles, "group": gid} for gid in groups]}


def pairs_page(add, controls):
    add("IntroText", "ExIntroText10L", 16, 168, [1])


def deal_again(cx, cy, r):
    # A round arrow, five sixths of a turn clockwise, its head at the end.
    start, end = -math.pi / 3, -2 * math.pi / 3
    sx, sy = cx + r * math.cos(start), cy + r * math.sin(start)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    dx, dy = -math.sin(end), math.cos(end)
    head = (f"M{ex - 12 * dx + 9 * dy:.1f} {ey - 12 * dy - 9 * dx:.1f} L{ex:.1f} {ey:.1f} "
            f"L{ex - 12 * dx - 9 * dy:.1f} {ey - 12 * dy + 9 * dx:.1f}")
    return path(f"M{sx:.1f} {sy:.1f} A{r} {r} 0 1 1 {ex:.1f} {ey:.1f}", ACC, 5) + path(head, ACC, 5)


def ex10_scene(p):
    order = [0, 3, 5, 1, 2, 7, 4, 6, 6, 1, 0, 2, 5, 3, 7, 4]
    shown = {1: {0, 10}, 2: {1, 6}}.get(p, set())

    def cell(c, r, x, y):
        k = r * 4 + c
        if p == 3: return rect(x, y, 56, 56, SOFT, 10, MUTED, 2, ' stroke-dasharray="6 6"')
        return face(order[k], x, y, 56, False) if k in shown else back(x, y, 56, False)
    out = art.grid(4, 4, 72, 20, 56, 8, cell)
    if p == 0: out += "".join(face(k, 368, 12 + 38 * k, 34, False) for k in range(8))
    if p == 1: out += hand(228, 184, 0.8) + tick(388, 150, 16, OK, 6)
    if p == 2: out += cross(392, 150, 16, BAD, 6)
    if p == 3: out += deal_again(392, 176, 28)
    return out


def add_pictures(g):
    """Adds the pieces of exercises 9 and 10 to the picture table; `g` holds generate.py's helpers."""
    add_boxes(g)
    add_tiles(g)


# The start button of exercise 9 stands lower: the tally row takes the line below the largest grid.
START_Y = {9: 720}
boards.PAGES.update({9: box_page, 10: pairs_page})
art.SCENES.update({9: ex9_scene, 10: ex10_scene})
