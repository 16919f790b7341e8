# swipes.py: the pieces, keys, birds, page-1 boards and how-to scenes of the two swiping exercises, 6 (swipe
# sorting) and 7 (bird direction). generate.py calls add_pictures() once and PAGES[n] for page 1.
import boards
import scenes as art
from scenes import INK, ACC, OK, BAD, MUTED, SOFT, rect, circle, path, text, hand

WHITE = "#FFFFFF"
PANEL = "#16395F"

# ---- texts ----
BIRD_RULES = {0: ("اسحب باتجاه طيرانه", "Swipe where it flies"),
              1: ("اسحب باتجاه نظره", "Swipe where it looks")}


# ---- exercise 6: four kinds of piece, told apart by colour and by the symbol inside ----

PIECE_R = 28
# Light fills take a dark symbol, the vermillion a white one.
PIECES = {1: ("#56B4E9", INK, "ring"), 2: ("#D55E00", WHITE, "square"), 3: ("#F0E442", INK, "triangle"),
          4: ("#CC79A7", INK, "diamond")}


def symbol(kind, cx, cy, s, colour):
    if kind == "ring":
        return circle(cx, cy, s * 0.55, "none", colour, 4)
    if kind == "square":
        return rect(cx - s * 0.5, cy - s * 0.5, s, s, colour, 3)
    if kind == "triangle":
        return f'<path d="M{cx} {cy - s * 0.62} L{cx + s * 0.62} {cy + s * 0.45} L{cx - s * 0.62} {cy + s * 0.45} z" fill="{colour}"/>'
    return f'<path d="M{cx} {cy - s * 0.66} L{cx + s * 0.6} {cy} L{cx} {cy + s * 0.66} L{cx - s * 0.6} {cy} z" fill="{colour}"/>'


def piece(number, cx=0, cy=0, r=PIECE_R, shadow=True):
    fill, ink, kind = PIECES[number]
    f = ' filter="url(#shadow)"' if shadow else ""
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{WHITE}" stroke-width="3"{f}/>' +
            symbol(kind, cx, cy, r * 0.9, ink))


def side_panel(outward):
    # A tall panel at the page's edge with two places for keys and an arrow pointing off the page.
    d = -1 if outward == "left" else 1
    slots = "".join(circle(48, y, PIECE_R + 6, "none", MUTED, 3).replace("/>", ' stroke-dasharray="8 8"/>')
                    for y in (80, 208))
    arrow = path(f"M{48 - 22 * d} 272 h{44 * d} m{-14 * d} -12 l{14 * d} 12 l{-14 * d} 12", ACC, 5)
    return f'<rect width="96" height="304" rx="16" fill="{PANEL}"/>' + slots + arrow


def two_way_hint(cx, cy):
    return (path(f"M{cx - 96} {cy} H{cx + 96} m-14 -12 l14 12 l-14 12 M{cx - 82} {cy - 12} l-14 12 l14 12", MUTED, 5)
            + hand(cx, cy + 8, 0.8))


def add_sorting(g):
    svg, pictures = g["svg"], g["pictures"]
    groups = {f"ball_{n}": piece(n) for n in PIECES}
    # Drawn round their centre, so the code places a piece by its middle.
    f_pieces = svg("sort_pieces.svg", 0, 0, groups, pad=(PIECE_R + 8, PIECE_R + 8))
    for name in groups:
        pictures[name] = {"looks": [{"svg": f_pieces, "group": name}]}
    f_sides = svg("sort_sides.svg", 96, 304, {"left": side_panel("left"), "right": side_panel("right")}, pad=(0, 0))
    pictures["ExSortSide_L"] = {"looks": [{"svg": f_sides, "group": "left"}]}
    pictures["ExSortSide_R"] = {"looks": [{"svg": f_sides, "group": "right"}]}
    f_hint = svg("sort_hint.svg", 224, 72, {"hint": two_way_hint(112, 24)}, pad=(0, 0))
    pictures["ExSwipeHint6"] = {"looks": [{"svg": f_hint, "group": "hint"}]}


def sorting_page(add, controls):
    add("IntroText", "ExIntroText6L", 16, 168, [1])
    add("SideLeft", "ExSortSide_L", 16, 216, [1], pointer=False)
    add("SideRight", "ExSortSide_R", 368, 216, [1], pointer=False)
    # The key places: the code puts each key's centre on its marker.
    for name, x, y in (("R_S", 416, 296), ("R_S2", 416, 424), ("L_S", 64, 296), ("L_S2", 64, 424)):
        add(name, "ball_1", x, y, [1], visible=False, pointer=False)
    # The four kinds, shown before the start where the column will stand.
    for k, x in enumerate((147, 209, 271, 333)):
        add(f"BB{k + 1}", f"ball_{k + 1}", x, 300, [1], pointer=False)
    add("SwipeHint", "ExSwipeHint6", 128, 448, [1], pointer=False)


def ex6_scene(p):
    column = [1, 2, 1, 1, 2, 1, 2, 2]
    pieces = "".join(piece(k, 224, 40 + 16 * i, 20, False) for i, k in enumerate(column))
    keys = (rect(24, 60, 72, 160, PANEL, 16) + piece(1, 60, 100, 22, False) +
            rect(352, 60, 72, 160, PANEL, 16) + piece(2, 388, 100, 22, False))
    if p == 0: return pieces + keys
    # The bottom piece is of the right key's kind: a swipe to the right sends it there.
    if p == 1: return pieces + keys + art.swipe(250, 264, 340) + hand(300, 270)
    if p == 2: return (pieces.replace(piece(2, 224, 152, 20, False), "") + keys + piece(2, 320, 152, 20, False) +
                       path("M252 152 h40 M256 140 h28 M256 164 h28", ACC, 4) + piece(1, 224, 24, 20, False))
    # The third kind goes right, the fourth left.
    return (pieces + keys + piece(3, 388, 172, 22, False) + piece(4, 60, 172, 22, False) +
            text(388, 252, "3000", 22) + text(60, 252, "5000", 22))


# ---- exercise 7: two kinds of bird, told apart by outline as well as colour ----

def bird(kind):
    # Drawn facing right round its centre. The first kind, which follows its flight, is slim with a raised wing
    # and a forked tail; the second, which follows its gaze, is round with a crest, a big eye and a long beak.
    if kind == 0:
        return (f'<path d="M-28 2 L-48 -10 L-42 6 L-48 20 z" fill="#0072B2" stroke="{INK}" stroke-width="3" '
                f'stroke-linejoin="round"/>'
                f'<ellipse cx="-2" cy="6" rx="30" ry="17" fill="#56B4E9" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="24" cy="-6" r="14" fill="#56B4E9" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M36 -10 L50 -5 L36 0 z" fill="{ACC}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                + circle(28, -9, 3, INK) +
                f'<path d="M-14 0 Q-30 -30 -22 -42 Q2 -30 10 0 z" fill="#0072B2" stroke="{INK}" stroke-width="3" '
                f'stroke-linejoin="round"/>')
    return (f'<path d="M-26 4 L-44 -6 L-42 14 z" fill="#D55E00" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M2 -26 L-4 -42 L8 -30 L10 -46 L16 -28 L24 -38 L22 -22 z" fill="#D55E00" stroke="{INK}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="0" cy="2" r="27" fill="#E69F00" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M22 -10 L50 0 L22 8 z" fill="#F0E442" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            + circle(10, -6, 11, WHITE, INK, 3) + circle(15, -6, 5, INK) +
            f'<path d="M-20 4 Q-6 22 12 16 Q-2 4 -20 4 z" fill="#D55E00" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/>')


def placed(content, x, y, s=1.0, mirror=False, turn=0):
    return (f'<g transform="translate({x} {y}) rotate({turn}) scale({-s if mirror else s} {s})">{content}</g>')


def flight_icon(cx, cy, colour=INK):
    # Speed lines and an arrow: the way it flies.
    return path(f"M{cx - 34} {cy} h56 m-14 -12 l14 12 l-14 12 M{cx - 40} {cy - 14} h18 M{cx - 40} {cy + 14} h18",
                colour, 4)


def gaze_icon(cx, cy, colour=INK):
    # An eye and an arrow: the way it faces.
    return (path(f"M{cx - 36} {cy} q14 -14 28 0 q-14 14 -28 0 z", colour, 3) + circle(cx - 22, cy, 4, colour) +
            path(f"M{cx - 2} {cy} h34 m-12 -10 l12 10 l-12 10", colour, 4))


def rules_card(lang):
    # The first kind reads first: on the right in Arabic, on the left in English.
    first, second = (336, 112) if lang == 0 else (112, 336)
    out = '<rect width="448" height="224" rx="16" fill="#FFFFFF" filter="url(#shadow)"/>'
    out += f'<path d="M224 24 V200" stroke="{MUTED}" stroke-width="3" stroke-linecap="round"/>'
    for kind, cx in ((0, first), (1, second)):
        out += placed(bird(kind), cx, 70, 1.3) + (flight_icon if kind == 0 else gaze_icon)(cx + 4, 140)
    return out


def four_way_hint(cx, cy):
    arm = lambda dx, dy: path(f"M{cx + dx * 16} {cy + dy * 16} L{cx + dx * 42} {cy + dy * 42} "
                              f"m{-dx * 14 - dy * 12} {-dy * 14 + dx * 12} l{dx * 14 + dy * 12} {dy * 14 - dx * 12} "
                              f"l{-dx * 14 + dy * 12} {-dy * 14 - dx * 12}", MUTED, 5)
    return arm(1, 0) + arm(-1, 0) + arm(0, 1) + arm(0, -1) + circle(cx, cy, 8, MUTED)


def add_birds(g):
    svg, pictures, txt = g["svg"], g["pictures"], g["txt"]
    f_birds = svg("birds.svg", 0, 0, {"bird1": bird(0), "bird2": bird(1)}, pad=(52, 52))
    pictures["BIRD_1"] = {"looks": [{"svg": f_birds, "group": "bird1"}]}
    pictures["BIRD_2"] = {"looks": [{"svg": f_birds, "group": "bird2"}]}
    f_rules = svg("bird_rules.svg", 448, 224, {"ar": rules_card(0), "en": rules_card(1)})
    looks = []
    for lang, group in ((0, "ar"), (1, "en")):
        style = {**(g["AR_TITLE"] if lang == 0 else g["EN_TITLE"]), "size": 20 if lang == 0 else 18}
        layers = [{"svg": f_rules, "group": group}]
        for kind in (0, 1):
            x = (232 if kind == 0 else 8) if lang == 0 else (8 if kind == 0 else 232)
            layers.append(txt(BIRD_RULES[kind][lang], style, x, 164 if lang == 0 else 170, 208))
        looks.append({"layers": layers})
    pictures["ExBirdRules7"] = {"localised": True, "looks": looks}
    f_hint = svg("bird_hint.svg", 96, 96, {"hint": four_way_hint(48, 48)}, pad=(0, 0))
    pictures["ExSwipeHint7"] = {"looks": [{"svg": f_hint, "group": "hint"}]}


def birds_page(add, controls):
    add("IntroText", "ExIntroText7L", 16, 168, [1])
    add("IntroArt", "ExBirdRules7", 16, 216, [1], pointer=False)
    # Above the place where the first-use arrow points at the start button.
    add("Arrow_start", "ExSwipeHint7", 192, 448, [1], pointer=False)


def flock(kind, facing_left, x0=130, y0=56, s=0.75):
    return "".join(placed(bird(kind), x0 + 94 * (k % 3), y0 + 64 * (k // 3), s, facing_left) for k in range(9))


def headings(colour=MUTED):
    # Under the flock: it faces left (the eye looks left) and flies right (the speed lines).
    return placed(gaze_icon(0, 0, colour), 132, 250, 1, True) + flight_icon(316, 250, colour)


CHECK = path("M392 36 l10 10 l20 -22", OK, 5)


def ex7_scene(p):
    if p == 0: return flock(0, False) + flight_icon(316, 250)
    if p == 1: return flock(0, True) + headings(INK)
    if p == 2: return flock(0, True) + headings() + art.swipe(170, 296, 330) + CHECK
    if p == 3: return flock(1, True) + headings() + art.swipe(280, 296, 120) + CHECK
    if p == 4: return (flock(1, False, 130, 40, 0.6) + path("M120 200 h200", MUTED, 3) + text(150, 256, "+100", 28, OK) +
                       text(300, 256, "−35", 28, BAD))
    return (placed(bird(0), 120, 110, 1.6) + flight_icon(124, 220) + placed(bird(1), 328, 110, 1.6) +
            gaze_icon(332, 220))


def add_pictures(g):
    """Adds the pieces of exercises 6 and 7 to the picture table; `g` holds generate.py's helpers."""
    add_sorting(g)
    add_birds(g)


boards.PAGES.update({6: sorting_page, 7: birds_page})
art.SCENES.update({6: ex6_scene, 7: ex7_scene})
