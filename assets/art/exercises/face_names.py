# face_names.py: exercise 8's pieces (nine faces, nine names in Arabic and English), its play page and its
# how-to scenes. generate.py calls add_pictures() once; the page and the scenes register themselves.
import boards
import scenes as art
from scenes import INK, ACC, OK, MUTED, SOFT, rect, circle, path, hand
from colour_word import centred_svg

WHITE = "#FFFFFF"
# Common names that read easily in each language.
NAMES = [("آدم", "Adam"), ("سارة", "Sara"), ("عمر", "Omar"), ("ليلى", "Layla"), ("علي", "Ali"), ("مريم", "Maryam"),
         ("يوسف", "Yusuf"), ("نور", "Nour"), ("سامي", "Sami")]
SKIN = ["#F6C89F", "#E8B48A", "#D39B6A", "#C68B59", "#A86F45"]
FACE_R = 44
FRAME_R = 60
NAME_W, NAME_H = 128, 56


def eyes_and_smile(cx, cy, r, glasses=False):
    ex, ey = r * 0.36, cy - r * 0.05
    out = circle(cx - ex, ey, r * 0.09, INK) + circle(cx + ex, ey, r * 0.09, INK)
    if glasses:
        out += (circle(cx - ex, ey, r * 0.22, "none", INK, 3) + circle(cx + ex, ey, r * 0.22, "none", INK, 3) +
                path(f"M{cx - ex + r * 0.22} {ey} h{2 * ex - r * 0.44}", INK, 3))
    return out + path(f"M{cx - r * 0.38} {cy + r * 0.32} Q{cx} {cy + r * 0.75} {cx + r * 0.38} {cy + r * 0.32}", INK, 4)


def head(cx, cy, r, skin):
    return circle(cx, cy, r, skin, INK, 3)


def cap_hair(cx, cy, r, colour):
    # Short hair over the forehead.
    return (f'<path d="M{cx - r} {cy - r * 0.1} a{r} {r} 0 0 1 {2 * r} 0 q-{r * 0.5} -{r * 0.5} -{r} -{r * 0.4} '
            f'q-{r * 0.5} -{r * 0.1} -{r} {r * 0.4} z" fill="{colour}"/>')


def long_hair(cx, cy, r, colour):
    return (f'<path d="M{cx - r - 8} {cy + r + 6} V{cy - 6} a{r + 8} {r + 12} 0 0 1 {2 * r + 16} 0 V{cy + r + 6} '
            f'q0 6 -6 6 H{cx - r - 2} q-6 0 -6 -6 z" fill="{colour}"/>')


# Nine faces, each told apart by more than its colours: hair shape, glasses, beard, scarf, cap, freckles.
def face_1(cx, cy, r):  # a boy with short dark hair
    return head(cx, cy, r, SKIN[0]) + cap_hair(cx, cy, r, "#3B2A1A") + eyes_and_smile(cx, cy, r)


def face_2(cx, cy, r):  # a girl with long hair and a bow
    bx, by = cx + r * 0.6, cy - r * 0.8
    return (long_hair(cx, cy, r, "#6B4423") + head(cx, cy, r, SKIN[1]) + cap_hair(cx, cy, r, "#6B4423") +
            f'<path d="M{bx} {by} l-14 -10 v20 z M{bx} {by} l14 -10 v20 z" fill="{ACC}" stroke="{INK}" '
            f'stroke-width="2" stroke-linejoin="round"/>' + eyes_and_smile(cx, cy, r))


def face_3(cx, cy, r):  # a man with a short brown beard
    beard = (f'<path d="M{cx - r * 0.92} {cy + r * 0.2} Q{cx - r * 0.75} {cy + r * 1.05} {cx} {cy + r * 1.02} '
             f'Q{cx + r * 0.75} {cy + r * 1.05} {cx + r * 0.92} {cy + r * 0.2} Q{cx + r * 0.5} {cy + r * 0.7} '
             f'{cx} {cy + r * 0.72} Q{cx - r * 0.5} {cy + r * 0.7} {cx - r * 0.92} {cy + r * 0.2} z" fill="#6B4423"/>')
    return head(cx, cy, r, SKIN[2]) + cap_hair(cx, cy, r, "#6B4423") + beard + eyes_and_smile(cx, cy, r)


def face_4(cx, cy, r):  # a woman in a headscarf
    scarf = (f'<path d="M{cx - r - 8} {cy + r + 8} V{cy - 4} a{r + 8} {r + 10} 0 0 1 {2 * r + 16} 0 V{cy + r + 8} z" '
             f'fill="#0072B2" stroke="{INK}" stroke-width="3"/>')
    return scarf + circle(cx, cy + 4, r * 0.82, SKIN[1], INK, 3) + eyes_and_smile(cx, cy + 6, r * 0.82)


def face_5(cx, cy, r):  # a grandfather: grey sides, glasses and a moustache
    sides = path(f"M{cx - r + 2} {cy - r * 0.35} q-4 {r * 0.4} 0 {r * 0.6} M{cx + r - 2} {cy - r * 0.35} "
                 f"q4 {r * 0.4} 0 {r * 0.6}", "#9CA3AF", 9)
    moustache = path(f"M{cx - r * 0.35} {cy + r * 0.3} q{r * 0.35} -{r * 0.2} {r * 0.7} 0", "#9CA3AF", 7)
    return head(cx, cy, r, SKIN[3]) + sides + eyes_and_smile(cx, cy, r, glasses=True) + moustache


def face_6(cx, cy, r):  # a grandmother: a grey bun and glasses
    return (circle(cx, cy - r + 2, r * 0.36, "#D1D5DB", INK, 3) + head(cx, cy, r, SKIN[0]) +
            cap_hair(cx, cy, r, "#D1D5DB") + eyes_and_smile(cx, cy, r, glasses=True))


def face_7(cx, cy, r):  # a girl with two round puffs of curly hair
    puffs = circle(cx - r * 0.9, cy - r * 0.75, r * 0.42, "#3B2A1A") + circle(cx + r * 0.9, cy - r * 0.75, r * 0.42,
                                                                              "#3B2A1A")
    return puffs + head(cx, cy, r, SKIN[4]) + cap_hair(cx, cy, r, "#3B2A1A") + eyes_and_smile(cx, cy, r)


def face_8(cx, cy, r):  # a boy in a cap
    cap = (f'<path d="M{cx - r} {cy - r * 0.2} a{r} {r * 0.95} 0 0 1 {2 * r} 0 z" fill="#D55E00" stroke="{INK}" '
           f'stroke-width="3"/>' + rect(cx - 4, cy - r * 0.32, r * 1.3, 12, "#D55E00", 6, INK, 3))
    return head(cx, cy, r, SKIN[2]) + cap + eyes_and_smile(cx, cy + 4, r)


def face_9(cx, cy, r):  # a young man with spiky red hair and freckles
    spikes = (f'<path d="M{cx - r} {cy - r * 0.15} l{r * 0.2} -{r * 0.95} l{r * 0.3} {r * 0.35} l{r * 0.25} -{r * 0.55} '
              f'l{r * 0.25} {r * 0.5} l{r * 0.3} -{r * 0.5} l{r * 0.2} {r * 0.55} l{r * 0.3} -{r * 0.3} '
              f'l{r * 0.2} {r * 1.05} z" fill="#B4532A"/>')
    freckles = "".join(circle(cx + sx * r * 0.45 + dx, cy + r * 0.2 + dy, 2, "#8C4A2F")
                       for sx in (-1, 1) for dx, dy in ((-5, 0), (0, 4), (5, 0)))
    return head(cx, cy, r, SKIN[0]) + spikes + freckles + eyes_and_smile(cx, cy, r)


FACES = [face_1, face_2, face_3, face_4, face_5, face_6, face_7, face_8, face_9]


def add_pictures(g):
    pictures = g["pictures"]
    frame = f'<circle r="{FRAME_R}" fill="{SOFT}" stroke="{WHITE}" stroke-width="3" filter="url(#shadow)"/>'
    # Long hair and the scarf stop at the frame's edge.
    groups = {f"face_{k + 1}": frame + f'<clipPath id="inside{k + 1}"><circle r="{FRAME_R - 1.5}"/></clipPath>'
              f'<g clip-path="url(#inside{k + 1})">{draw(0, 4, FACE_R)}</g>' for k, draw in enumerate(FACES)}
    f_faces = centred_svg(g, "name_faces.svg", 2 * FRAME_R, 2 * FRAME_R, groups)
    for name in groups:
        pictures[name] = {"looks": [{"svg": f_faces, "group": name}]}
    f_pill = centred_svg(g, "name_pill.svg", NAME_W, NAME_H, {
        "pill": f'<rect x="{-NAME_W / 2}" y="{-NAME_H / 2}" width="{NAME_W}" height="{NAME_H}" rx="12" '
                f'fill="{WHITE}" filter="url(#shadow)"/>'})
    for k, (ar, en) in enumerate(NAMES):
        base = [{"svg": f_pill, "group": "pill"}]
        pictures[f"Name_{k + 1}"] = {"control": True, "whole": True, "looks": [
            {"layers": base + [g["txt"](ar, {**g["AR_TITLE"], "size": 26}, -NAME_W / 2, -24, NAME_W)]},
            {"layers": base + [g["txt"](en, {**g["EN_TITLE"], "size": 26}, -NAME_W / 2, -19, NAME_W)]}]}


def face_names_page(add, controls):
    add("IntroText", "ExIntroText8L", 16, 168, [1])


def name_bar(x, y, w=104, fill=WHITE, stroke=MUTED):
    return rect(x, y, w, 36, fill, 12, stroke) + path(f"M{x + 20} {y + 18} h{w - 40}", MUTED, 6)


def ex8_scene(p):
    three = FACES[0](96, 90, 40) + FACES[1](224, 90, 40) + FACES[2](352, 90, 40)
    bars = name_bar(44, 150) + name_bar(172, 150) + name_bar(300, 150)
    if p == 0: return three + bars
    if p == 1: return three + bars + art.stopwatch(224, 256, "3")
    if p == 2: return FACES[1](224, 110, 50) + "".join(circle(x, 110, 40, SOFT, MUTED) for x in (80, 368))
    if p == 3:
        return FACES[1](224, 90, 48) + name_bar(44, 180) + name_bar(172, 180, fill=OK, stroke=OK) + name_bar(300, 180) + \
            hand(236, 210)
    if p == 4: return three + path("M60 210 q164 60 328 0 m-14 -4 l14 4 l-6 14", ACC, 4)
    return FACES[1](224, 100, 56) + art.text(224, 220, "+250", 36, "#1F7A4D") + path("M300 40 l10 10 l20 -22", OK, 5)


boards.PAGES[8] = face_names_page
art.SCENES[8] = ex8_scene
