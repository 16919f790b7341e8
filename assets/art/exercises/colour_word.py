# colour_word.py: exercise 5's pieces (the ten colour words, their cards, the hint arrow), its play page and its
# how-to scenes. generate.py calls add_pictures() once; the page and the scenes register themselves.
import boards
import scenes as art
from scenes import INK, OK, BAD, MUTED, rect, path, hand
from svg_document import SHADOW

WHITE = "#FFFFFF"
# The ten colours in table order: the word picture, its ink, and its word in Arabic and English.
COLOURS = [
    ("WORLD_Gray", "#888888", "رمادي", "Grey"),
    ("WORLD_Orange", "#FF9732", "برتقالي", "Orange"),
    ("WORLD_Red", "#FF0000", "أحمر", "Red"),
    ("WORLD_Brown", "#995A2A", "بني", "Brown"),
    ("WORLD_Yellow", "#F1E321", "أصفر", "Yellow"),
    ("WORLD_Green", "#008C00", "أخضر", "Green"),
    ("WORLD_Blue", "#0B8DFF", "أزرق", "Blue"),
    ("WORLD_Black", "#000000", "أسود", "Black"),
    ("WORLD_Purple", "#8800FF", "بنفسجي", "Purple"),
    ("WORLD_Fuchsia", "#F86BFF", "وردي", "Pink"),
]
FONTS = ("Noto Kufi Arabic", "Noto Sans")
WORD_SIZE = 32
# Answers sit in a row of three cards; the question card is wide, and its word is drawn larger by the code.
ANSWER_W, ANSWER_H = 144, 96
QUESTION_W, QUESTION_H = 448, 160
QUESTION_Y, HINT_Y, ANSWER_Y = 296, 400, 520
ANSWER_XS = (88, 240, 392)
# The card behind every word is white; each word has a thin dark edge of its own, so the light inks (yellow,
# pink, orange) read on the white card as well as the dark ones (black, purple, brown) do.
CARD = WHITE
EDGE = INK
EDGE_W = 2


def word(s, lang, fill, stroke=None, size=WORD_SIZE, x=0, y=0):
    # Centred on (x, y); the edge is drawn over the letters' outline.
    paint = f'fill="{fill}"' + (f' stroke="{stroke}" stroke-width="{EDGE_W}" stroke-linejoin="round"' if stroke else "")
    baseline = y + size * (0.45 if lang == 0 else 0.36)
    return (f'<text x="{x}" y="{baseline:.1f}" font-family="{FONTS[lang]}" font-size="{size}" font-weight="bold" '
            f'text-anchor="middle" {paint}>{s}</text>')


def centred_svg(g, name, w, h, groups, pad=12):
    # Drawn around (0, 0), so a piece placed at a card's centre stands in its middle.
    x, y = -w / 2 - pad, -h / 2 - pad
    body = "".join(f'\n  <g id="{gid}">{g["shadowed"](content)}</g>' for gid, content in groups.items())
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w + 2 * pad}" height="{h + 2 * pad + 4}" '
           f'viewBox="{x} {y} {w + 2 * pad} {h + 2 * pad + 4}">\n  {SHADOW}{body}\n</svg>\n')
    with open(f"{g['ARTDIR']}/{name}", "w") as out:
        out.write(doc)
    return f"art/exercises/{name}"


def card(w, h, rx):
    return f'<rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="{rx}" fill="{CARD}" filter="url(#shadow)"/>'


def add_pictures(g):
    pictures = g["pictures"]
    groups = {}
    for picture, _, ar, en in COLOURS:
        key = picture.split("_")[1].lower()
        for lang, s in enumerate((ar, en)):
            # The word is drawn white: the code tints it with its ink.
            groups[f"{key}-{lang}"] = word(s, lang, WHITE)
            groups[f"{key}-{lang}-edge"] = word(s, lang, "none", EDGE)
    f_words = centred_svg(g, "colour_words.svg", ANSWER_W, ANSWER_H, groups, pad=0)
    for picture, _, _, _ in COLOURS:
        key = picture.split("_")[1].lower()
        edge = "ExWordEdge_" + picture.split("_")[1]
        pictures[edge] = {"looks": [{"svg": f_words, "group": f"{key}-{lang}-edge"} for lang in (0, 1)]}
        pictures[picture] = {"whole": True, "looks": [{"svg": f_words, "group": f"{key}-{lang}"} for lang in (0, 1)],
                             "parts": [{"name": "EDGE", "picture": edge, "x": 0, "y": 0}]}
    # One file each, so each piece's box is its own drawing.
    f_question = centred_svg(g, "colour_question.svg", QUESTION_W, QUESTION_H,
                             {"card": card(QUESTION_W, QUESTION_H, 16)})
    f_answer = centred_svg(g, "colour_answer.svg", ANSWER_W, ANSWER_H, {"card": card(ANSWER_W, ANSWER_H, 12)})
    f_hint = centred_svg(g, "colour_hint.svg", 56, 56, {
        "arrow": (f'<path d="M-12 -28 h24 v28 h14 l-26 26 l-26 -26 h14 z" fill="{OK}" stroke="{WHITE}" '
                  f'stroke-width="3" stroke-linejoin="round" filter="url(#shadow)"/>')})
    pictures["ExQuestionCard5"] = {"looks": [{"svg": f_question, "group": "card"}]}
    pictures["ExAnswerCard5"] = {"looks": [{"svg": f_answer, "group": "card"}]}
    pictures["ExHintArrow5"] = {"looks": [{"svg": f_hint, "group": "arrow"}]}


def colour_word_page(add, controls):
    add("IntroText", "ExIntroText5L", 16, 168, [1])
    add("b0", "ExQuestionCard5", 240, QUESTION_Y, [1])
    # The three answer places change places before every question, so they need no mirroring.
    for k, x in enumerate(ANSWER_XS):
        add(f"b{k + 1}", "ExAnswerCard5", x, ANSWER_Y, [1])
    add("green_Arow", "ExHintArrow5", ANSWER_XS[0], HINT_Y, [1], visible=False)


# ---- how-to scenes, in the 448 x 320 card: words as the page shows them, on white cards with their edge ----

def scene_word(key, ink, lang, x, y, size):
    s = next(c[2 + lang] for c in COLOURS if c[0] == f"WORLD_{key}")
    return word(s, lang, ink, EDGE, size, x, y)


def ink_of(key):
    return next(c[1] for c in COLOURS if c[0] == f"WORLD_{key}")


def ex5_scene(p, lang):
    # The question: "Red" in blue ink. Right: "Blue" (in green); the ink it names: "Green" in red; its own word:
    # "Red" in yellow.
    out = rect(64, 12, 320, 104, WHITE, 16, MUTED) + scene_word("Red", ink_of("Blue"), lang, 224, 64, 48)
    if p == 0:
        return out + path("M300 150 q40 20 20 60", MUTED, 4) + art.eye(224, 200)
    answers = [("Blue", ink_of("Green")), ("Green", ink_of("Red")), ("Red", ink_of("Yellow"))]
    xs = [368, 224, 80] if lang == 0 else [80, 224, 368]
    for k, (key, ink) in enumerate(answers):
        x = xs[k]
        good = p == 1 and k == 0
        out += rect(x - 64, 188, 128, 80, WHITE, 12, OK if good else MUTED, 5 if good else 3)
        out += scene_word(key, ink, lang, x, 228, 26)
    if p == 1:
        return out + f'<path d="M{xs[0] - 12} 136 h24 v22 h12 l-24 24 l-24 -24 h12 z" fill="{OK}"/>' + \
            hand(xs[0] + 20, 250)
    # The points of each pick: digits read the same in both languages.
    points = [("+100", "#1F7A4D"), ("−50", BAD), ("−150", BAD)]
    for k, (s, colour) in enumerate(points):
        out += art.text(xs[k], 298, s, 24, colour)
    return out


boards.PAGES[5] = colour_word_page
# Exercise 5's scenes show words, so generate.py draws them through art.ex5, once per language.
art.ex5 = ex5_scene
