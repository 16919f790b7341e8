# boards.py: the play pieces and intro-page boards of exercises 2 to 4 (number comparison, number order, face
# rules), their texts and their how-to scenes. generate.py calls add_pictures() once and PAGES[n] for page 1.
import scenes as art
from scenes import INK, ACC, OK, BAD, MUTED, SOFT, rect, circle, path, text, hand

WHITE = "#FFFFFF"
FOCUS = "#0072B2"

# ---- texts ----
# Exercise 2's answers say what the upper value is against the lower one.
COMPARE_ANSWERS = {"yes": ("أكبر", "Greater"), "eq": ("يساوي", "Equal"), "no": ("أصغر", "Smaller")}
LAST_FOUND = ("آخر عدد وجدته", "Last number found")
PLACE_CAPTIONS = {"up": ("هل يبتسم؟", "Smiling?"), "down": ("هل هو ولد؟", "A boy?")}
YES_NO = {"yes": ("نعم", "Yes"), "no": ("لا", "No")}


# ---- exercise 2: value cards, answer buttons, hint arrows ----

def stacked(kind, cx, top, colour=INK):
    # Two bars, the upper value over the lower one: which is longer tells the answer without words or symbols
    # that would read differently in each direction.
    upper, lower = {"yes": (64, 28), "eq": (48, 48), "no": (28, 64)}[kind]
    return (rect(cx - upper / 2, top, upper, 12, colour, 6) + rect(cx - lower / 2, top + 20, lower, 12, colour, 6))


def hint_arrow(width):
    cx = width / 2
    return (f'<path d="M{cx - 12} 0 h24 v28 h14 l-26 26 l-26 -26 h14 z" fill="{OK}" stroke="{WHITE}" '
            f'stroke-width="3" stroke-linejoin="round" filter="url(#shadow)"/>')


def add_hint_arrow(g, name, width):
    f = g["svg"](f"hint_{width}.svg", width, 56, {"arrow": hint_arrow(width)})
    g["pictures"][name] = {"looks": [{"svg": f, "group": "arrow"}]}


def add_comparison(g):
    svg, txt, bilingual, pictures = g["svg"], g["txt"], g["bilingual"], g["pictures"]
    f_value = svg("value_card.svg", 448, 112, {"card": f'<rect width="448" height="112" rx="16" fill="{WHITE}" '
                                                       f'filter="url(#shadow)"/>'})
    pictures["ExValueCard"] = {"looks": [{"svg": f_value, "group": "card"}],
                               "parts": [{"name": "Num", "text": "?", "font": "Noto Sans", "size": 56, "bold": True,
                                          "color": INK, "align": "center", "width": 448, "x": 0, "y": 20}]}
    groups = {"button": f'<rect width="136" height="96" rx="12" fill="{WHITE}" filter="url(#shadow)"/>'}
    for kind in COMPARE_ANSWERS:
        groups[kind] = stacked(kind, 68, 14)
    f_buttons = svg("compare_buttons.svg", 136, 96, groups)
    for kind, (ar, en) in COMPARE_ANSWERS.items():
        base = [{"svg": f_buttons, "group": "button"}, {"svg": f_buttons, "group": kind}]
        bilingual(f"ExCompare_{kind}", base, [txt(ar, {**g["AR_TITLE"], "size": 22}, 0, 46, 136)],
                  [txt(en, {**g["EN_TITLE"], "size": 22}, 0, 52, 136)], kind=True, control=True)
    add_hint_arrow(g, "ExHintArrow136", 136)


def comparison_page(add, controls):
    add("BUT_G2", "ExIntroText2", 16, 168, [1])
    add("N1", "ExValueCard", 16, 216, [1])
    add("N2", "ExValueCard", 16, 344, [1])
    # The hint is placed by the code over the right answer; it does not mirror itself.
    add("green_Arow", "ExHintArrow136", 172, 472, [1], visible=False)
    # Greater, equal, smaller read the way the page reads.
    for x, kind in ((16, "yes"), (172, "eq"), (328, "no")):
        add(f"Check_T2_{kind}", f"ExCompare_{kind}", x, 536, [1], mirror=True)


def ex2_scene(p):
    card = lambda y, s: rect(104, y, 240, 72, SOFT) + text(224, y + 36, s, 36)
    cards = card(16, "(7+5)") + card(100, "13")
    buttons = "".join(rect(x, 196, 96, 88, OK if (p == 1 and kind == "no") else WHITE, 12, MUTED) +
                      stacked(kind, x + 48, 226) for x, kind in ((64, "yes"), (176, "eq"), (288, "no")))
    if p == 0: return cards + buttons
    if p == 1: return cards + buttons + hand(372, 262)
    return "".join(rect(72 + 48 * k, 236 - 26 * k, 32, 20 + 26 * k, FOCUS if k < 4 else ACC, 6) for k in range(7)) + \
        path("M80 120 L330 40 m-18 -2 l18 2 l-8 16", OK, 5)



# ---- exercise 3: the board's tiles, one look per board of a run, and the last number found ----

# Board colours for dark numbers: each keeps a contrast of at least 4.5:1 with #1F2937.
TILE_LOOKS = [WHITE, "#56B4E9", "#F0E442", "#E69F00", "#CC79A7", "#7FD3B5"]
TILE = 80


def add_order(g):
    svg, pictures = g["svg"], g["pictures"]
    groups = {}
    for k, fill in enumerate(TILE_LOOKS):
        # A corner mark per board adds a cue beside the colour: board 2 has two dots, and so on.
        dots = "".join(circle(12 + 9 * d, 12, 3, INK) for d in range(k))
        groups[f"board{k + 1}"] = (f'<rect width="{TILE}" height="{TILE}" rx="12" fill="{fill}" filter="url(#shadow)"/>'
                                   + dots)
    f_tile = svg("order_tile.svg", TILE, TILE, groups)
    pictures["Tile_A3"] = {"whole": True, "looks": [{"svg": f_tile, "group": g_} for g_ in groups],
                           "parts": [{"name": "Num", "text": "", "font": "Noto Sans", "size": 40, "bold": True,
                                      "color": INK, "align": "center", "width": TILE, "x": 0, "y": 12}]}
    f_found = svg("last_found.svg", 448, 64, {
        "panel": f'<rect width="448" height="64" rx="16" fill="{WHITE}" filter="url(#shadow)"/>',
        "box-ltr": rect(368, 8, 72, 48, SOFT, 12, MUTED),
        "box-rtl": rect(8, 8, 72, 48, SOFT, 12, MUTED)})
    ar, en = LAST_FOUND
    pictures["ExLastFound"] = {"localised": True, "layout": "ltr", "looks": [
        {"layers": [{"svg": f_found, "group": "panel"}, {"svg": f_found, "group": "box-rtl"},
                    g["txt"](ar, {**g["AR_BODY"], "bold": True, "align": "right"}, 96, 12, 336)]},
        {"layers": [{"svg": f_found, "group": "panel"}, {"svg": f_found, "group": "box-ltr"},
                    g["txt"](en, {**g["EN_BODY"], "bold": True, "align": "left"}, 16, 18, 336)]}],
        "parts": [{"name": "NUM", "text": "", "font": "Noto Sans", "size": 32, "bold": True, "color": INK,
                   "align": "center", "width": 72, "x": 368, "y": 12, "mirrored": {"x": 8}}]}


def order_page(add, controls):
    add("IntroText", "ExIntroText3L", 16, 168, [1])
    add("Current_Number", "ExLastFound", 16, 216, [1])


def ex3_scene(p):
    # The last number found reads 3; the hand presses 4, the next in order.
    nums = [7, 13, 2, 10, 16, 1, 11, 4, 5, 14, 8, 15, 9, 3, 12, 6]
    found = rect(112, 8, 224, 48, SOFT, 12, MUTED) + text(224, 32, "3", 28)
    return found + art.grid(4, 4, 104, 68, 52, 8, lambda c, r, x, y: art.tile(x, y, 52, nums[r * 4 + c], size=22)) + \
        hand(104 + 3 * 60 + 42, 68 + 60 + 44)


def add_pictures(g):
    """Adds the pieces of exercises 2 to 4 to the picture table; `g` holds generate.py's helpers."""
    add_comparison(g)
    add_order(g)


# The controls of page 1, the play area, per exercise.
PAGES = {2: comparison_page, 3: order_page}
art.SCENES.update({2: ex2_scene, 3: ex3_scene})
