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
        # Corner dots add a cue beside the colour: one on the second board, two on the third, and so on.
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


# ---- exercise 4: sixteen faces, the two places, the answer buttons ----

SKIN = ["#F6C89F", "#E8B48A", "#D39B6A", "#C68B59"]
HAIR = {True: ["#3B2A1A", "#6B4423", "#1F2937", "#8C4A2F"], False: ["#5A3B22", "#8C4A2F", "#1F2937", "#6B4423"]}
# The kinds in draw order: the kind number is the drawn face number divided by 4.
FACE_KINDS = [("Smiley_Boy", True, True), ("Sad_Boy", False, True), ("Smiley_Girl", True, False),
              ("Sad_Girl", False, False)]
PLACE_W, PLACE_H = 448, 160
FACE_R = 52
# A face is drawn around its picture's origin; the place markers stand where faces show, in the middle of the
# part of each place that its caption leaves free.
FACE_BOX = (-FACE_R - 24, -PLACE_H // 2, 2 * (FACE_R + 24), PLACE_H)


def child_face(cx, cy, r, smiling, boy, variant=0):
    # Told apart by shape, not colour: long hair with a bow for a girl, short hair for a boy; a mouth curving up
    # and relaxed brows for a smile, a mouth curving down and raised inner brows for a sad face.
    hair = HAIR[boy][variant]
    out = ""
    if not boy:
        out += (f'<path d="M{cx - r - 10} {cy + r + 10} V{cy - 8} a{r + 10} {r + 14} 0 0 1 {2 * r + 20} 0 '
                f'V{cy + r + 10} q0 8 -8 8 H{cx - r - 2} q-8 0 -8 -8 z" fill="{hair}"/>')
    out += circle(cx, cy, r, SKIN[variant], INK, 3)
    if boy:
        out += (f'<path d="M{cx - r - 1} {cy - r * 0.15} a{r + 1} {r + 1} 0 0 1 {2 * r + 2} 0 '
                f'q-{r * 0.5} -{r * 0.55} -{r + 1} -{r * 0.5} q-{r * 0.5} -{r * 0.05} -{r + 1} {r * 0.5} z" '
                f'fill="{hair}"/>')
    else:
        out += (f'<path d="M{cx - r} {cy - r * 0.1} a{r} {r} 0 0 1 {2 * r} 0 q-{r * 0.55} -{r * 0.5} -{r} -{r * 0.35} '
                f'q-{r * 0.45} -{r * 0.15} -{r} {r * 0.35} z" fill="{hair}"/>')
        bx, by = cx + r * 0.62, cy - r * 0.78
        out += (f'<path d="M{bx} {by} l-16 -11 v22 z M{bx} {by} l16 -11 v22 z" fill="{OK if variant % 2 else ACC}" '
                f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>' + circle(bx, by, 4, INK))
    ex, ey = r * 0.36, cy - r * 0.05
    out += circle(cx - ex, ey, r * 0.09, INK) + circle(cx + ex, ey, r * 0.09, INK)
    if smiling:
        out += path(f"M{cx - ex - 6} {ey - r * 0.3} q6 -5 12 0 M{cx + ex - 6} {ey - r * 0.3} q6 -5 12 0", INK, 3)
        out += path(f"M{cx - r * 0.42} {cy + r * 0.3} Q{cx} {cy + r * 0.85} {cx + r * 0.42} {cy + r * 0.3}", INK, 5)
    else:
        out += path(f"M{cx - ex - 7} {ey - r * 0.22} l12 -7 M{cx + ex + 7} {ey - r * 0.22} l-12 -7", INK, 3)
        out += path(f"M{cx - r * 0.36} {cy + r * 0.62} Q{cx} {cy + r * 0.22} {cx + r * 0.36} {cy + r * 0.62}", INK, 5)
    if variant == 1:
        out += "".join(circle(cx + sx * r * 0.45 + dx, cy + r * 0.22 + dy, 2, "#A0522D")
                       for sx in (-1, 1) for dx, dy in ((-5, 0), (0, 4), (5, 0)))
    if variant == 2:
        out += (circle(cx - ex, ey, r * 0.22, "none", INK, 3) + circle(cx + ex, ey, r * 0.22, "none", INK, 3) +
                path(f"M{cx - ex + r * 0.22} {ey} h{2 * ex - r * 0.44}", INK, 3))
    return out


def add_face_svg(g, name, groups):
    x, y, w, h = FACE_BOX
    body = "".join(f'\n  <g id="{gid}">{content}</g>' for gid, content in groups.items())
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">{body}\n'
           f'</svg>\n')
    open(f"{g['ARTDIR']}/{name}", "w").write(doc)
    return f"art/exercises/{name}"


def place_caption(g, kind, lang):
    ar, en = PLACE_CAPTIONS[kind]
    style = {**(g["AR_TITLE"] if lang == 0 else g["EN_TITLE"]), "size": 22}
    x = 292 if lang == 0 else 12
    return g["txt"]((ar, en)[lang], style, x, 24 if lang == 0 else 28, 144)


def add_faces(g):
    svg, pictures, bilingual, txt = g["svg"], g["pictures"], g["bilingual"], g["txt"]
    groups = {}
    for kind, smiling, boy in FACE_KINDS:
        for v in range(4):
            groups[f"P{v + 1}_{kind}"] = child_face(0, 0, FACE_R, smiling, boy, v)
    # An empty slot marks where a face shows.
    groups["slot"] = (f'<circle r="{FACE_R + 4}" fill="{SOFT}" stroke="{MUTED}" stroke-width="3" '
                      f'stroke-dasharray="8 8"/>')
    f_faces = add_face_svg(g, "faces.svg", groups)
    for name in groups:
        pictures[name] = {"looks": [{"svg": f_faces, "group": name}]}
    pictures["ExFaceSlot"] = pictures.pop("slot")
    # The two places differ by position, by their caption's words and by its colour band.
    bands = {"up": ACC, "down": "#56B4E9"}
    place_groups = {}
    for kind, band in bands.items():
        place_groups[kind] = (f'<rect width="{PLACE_W}" height="{PLACE_H}" rx="16" fill="{WHITE}" filter="url(#shadow)"/>')
        place_groups[f"{kind}-ltr"] = rect(8, 8, 152, 144, band, 12) + place_icon(kind, 84, 112)
        place_groups[f"{kind}-rtl"] = rect(288, 8, 152, 144, band, 12) + place_icon(kind, 364, 112)
    f_places = svg("places.svg", PLACE_W, PLACE_H, place_groups)
    for kind in bands:
        looks = []
        for lang, side in ((0, "rtl"), (1, "ltr")):
            looks.append({"layers": [{"svg": f_places, "group": kind}, {"svg": f_places, "group": f"{kind}-{side}"},
                                     place_caption(g, kind, lang)]})
        pictures[f"ExPlace_{kind}"] = {"localised": True, "looks": looks}
    f_answers = svg("yes_no.svg", 200, 72, {
        "yes": f'<rect width="200" height="72" rx="12" fill="{OK}" filter="url(#shadow)"/>' +
               path("M28 36 l12 12 l24 -24", INK, 5),
        "no": f'<rect width="200" height="72" rx="12" fill="{BAD}" filter="url(#shadow)"/>' +
              path("M32 24 l24 24 m0 -24 l-24 24", WHITE, 5)})
    for kind, (ar, en) in YES_NO.items():
        colour = INK if kind == "yes" else WHITE
        bilingual(f"ExAnswer_{kind}", [{"svg": f_answers, "group": kind}],
                  [txt(ar, {**g["AR_TITLE"], "color": colour, "size": 26}, 64, 8, 120)],
                  [txt(en, {**g["EN_TITLE"], "color": colour, "size": 26}, 64, 14, 120)], kind=True, control=True)
    add_hint_arrow(g, "ExHintArrow200", 200)


def place_icon(kind, cx, cy):
    # A small smile for the smile question, a short-haired head for the boy question.
    if kind == "up":
        return circle(cx, cy, 18, WHITE, INK, 3) + path(f"M{cx - 8} {cy + 4} q8 8 16 0", INK, 3)
    return (circle(cx, cy, 18, WHITE, INK, 3) +
            f'<path d="M{cx - 18} {cy - 2} a18 18 0 0 1 36 0 q-10 -10 -18 -8 q-8 -2 -18 8 z" fill="{INK}"/>')


def faces_page(add, controls):
    add("UpperPlace", "ExPlace_up", 16, 168, [1])
    add("LowerPlace", "ExPlace_down", 16, 336, [1])
    # English captions stand at the left and the faces to their right; Arabic mirrors both.
    add("b1", "ExFaceSlot", 320, 248, [1], mirror=True)
    add("b2", "ExFaceSlot", 320, 416, [1], mirror=True)
    add("Girl_Start", "P1_Smiley_Girl", 320, 248, [1], mirror=True, pointer=False)
    add("green_Arow", "ExHintArrow200", 32, 504, [1], visible=False)
    # Yes and no swap sides with the page's direction.
    add("Check_T4_yes", "ExAnswer_yes", 32, 568, [1], mirror=True, visible=False)
    add("Check_T4_no", "ExAnswer_no", 248, 568, [1], mirror=True, visible=False)


def yes_no(y=200, pick=None):
    yes = rect(112, y, 96, 64, OK if pick == "yes" else WHITE, 12, MUTED) + \
        path(f"M140 {y + 32} l12 12 l24 -24", WHITE if pick == "yes" else OK, 5)
    no = rect(240, y, 96, 64, BAD if pick == "no" else WHITE, 12, MUTED) + \
        path(f"M272 {y + 16} l32 32 m0 -32 l-32 32", WHITE if pick == "no" else BAD, 5)
    return yes + no


def ex4_scene(p):
    frame = rect(40, 16, 368, 132, SOFT, 16) + rect(40, 164, 368, 132, SOFT, 16) + \
        rect(48, 24, 56, 116, ACC, 10) + place_icon("up", 76, 82) + rect(48, 172, 56, 116, "#56B4E9", 10) + \
        place_icon("down", 76, 230)
    if p == 0: return frame + child_face(240, 82, 44, True, True) + text(240, 230, "?", 40, MUTED)
    if p == 1: return frame + child_face(240, 82, 44, True, False, 1) + path("M320 60 q20 -30 40 0", ACC, 4)
    if p == 2: return frame + child_face(240, 230, 44, False, True, 2)
    if p == 3: return child_face(224, 76, 48, True, True) + yes_no(180, "yes") + hand(176, 236)
    return (child_face(120, 90, 40, True, True) + path("M190 90 h60 m-14 -12 l14 12 l-14 12", ACC, 5) +
            child_face(330, 90, 40, False, False, 3) + yes_no(196))


def add_pictures(g):
    """Adds the pieces of exercises 2 to 4 to the picture table; `g` holds generate.py's helpers."""
    add_comparison(g)
    add_order(g)
    add_faces(g)


# The controls of page 1, the play area, per exercise.
PAGES = {2: comparison_page, 3: order_page, 4: faces_page}
art.SCENES.update({2: ex2_scene, 3: ex3_scene, 4: ex4_scene})
