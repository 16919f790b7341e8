# generate.py: writes assets/screens/exercises.json, assets/pictures/exercises.json and the SVG files beside it
# from the texts (texts.py) and the illustrations (scenes.py). Run it after changing either: python3 generate.py
import json, math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svg_document import shadowed, write_svg
import scenes as art
from texts import *

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ARTDIR = f"{ROOT}/art/exercises"
os.makedirs(ARTDIR, exist_ok=True)

ROWS = {1: 2, 2: 3, 3: 1, 4: 5, 5: 3, 6: 4, 7: 6, 8: 6, 9: 3, 10: 4, 11: 7, 12: 2}
HOWLANG = {1: [["BUT_G1"]] * 2, 2: [["BUT_G1"]], 3: [["BUT_G1"]], 4: [["Panel_4"], [], [], ["Panel_4"]],
           5: [["BUT_G1", "BUT_G2"]] * 3, 6: [["Panel_6"]], 7: [["BUT_G7"], [], [], ["BUT_G7"]],
           8: [["BUT_G8", "BUT_G82"]] * 6, 9: [["BUT_G9"]] * 3, 10: [["BUT_G10"]] * 4,
           11: [["BUT_G1", "BUT_G2"]] * 7, 12: [["Panel_12"]] * 2}
INTROLANG = {1: ["BUT_G1"], 2: ["BUT_G1", "BUT_G2"], 3: ["Panel_3"], 4: ["Panel_4"], 5: ["BUT_G5"], 6: ["Panel_6"],
             7: ["BUT_G7"], 8: ["BUT_G8"], 9: ["BUT_G9"], 10: ["BUT_G10"], 11: ["BUT_G11", "Your_Turn", "Computer_Turn"],
             12: ["Panel_12"]}

def svg(name, w, h, groups, pad=(6, 4)):
    write_svg(f"{ARTDIR}/{name}", w, h, groups, pad, shadowed)
    return f"art/exercises/{name}"

AR_TITLE = {"font": "Noto Kufi Arabic", "size": 24, "bold": True, "color": "#1F2937", "align": "center"}
EN_TITLE = {"font": "Noto Sans", "size": 24, "bold": True, "color": "#1F2937", "align": "center"}
AR_BODY = {"font": "Noto Naskh Arabic", "size": 22, "color": "#1F2937", "align": "start", "lineSpacing": 1.1}
EN_BODY = {"font": "Noto Sans", "size": 20, "color": "#1F2937", "align": "start", "lineSpacing": 1.1}

def txt(s, style, x, y, width, **over):
    d = {"text": s, **style, "x": x, "y": y, "width": width}
    d.update(over)
    return d

pictures = {}

def bilingual(name, base_layers, ar, en, kind=None, control=False):
    looks = [{"layers": base_layers + ar}, {"layers": base_layers + en}]
    pic = {"looks": looks}
    if kind: pic["localised"] = True
    if control: pic["control"] = True
    pictures[name] = pic

# ---- shared frame pictures ----
f_back = svg("backdrop.svg", 480, 800, {"backdrop": '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#0F2C4C"/><stop offset="1" stop-color="#1D4E7A"/></linearGradient></defs>'
             '<rect width="480" height="800" fill="url(#sky)"/>'}, pad=(0, 0))
pictures["ExBackdrop"] = {"looks": [{"svg": f_back, "group": "backdrop"}]}
f_round = svg("round.svg", 56, 56, {
    "round": '<circle cx="28" cy="28" r="28" fill="#FFFFFF" filter="url(#shadow)"/>',
    "back": art.path("M40 28 h-22 m8 -8 l-8 8 l8 8"),
    "back-rtl": art.path("M16 28 h22 m-8 -8 l8 8 l-8 8"),
    "help": art.path("M21 22 a7 7 0 1 1 9.5 6.5 q-2.5 1 -2.5 4 v1.5", "#0072B2") + art.circle(28, 40, 2, "#0072B2")})
# Back points the way the page reads: right in Arabic, left in English.
pictures["ExReturn"] = {"control": True, "kind": "localised", "looks": [
    {"layers": [{"svg": f_round, "group": "round"}, {"svg": f_round, "group": "back-rtl"}]},
    {"layers": [{"svg": f_round, "group": "round"}, {"svg": f_round, "group": "back"}]}]}
pictures["ExHelp"] = {"control": True, "looks": [{"layers": [{"svg": f_round, "group": "round"}, {"svg": f_round, "group": "help"}]}]}
f_pill = svg("pill.svg", 304, 56, {"pill": '<rect width="304" height="56" rx="28" fill="#FFFFFF" filter="url(#shadow)"/>'})
f_wide_pill = svg("wide_pill.svg", 448, 56, {"pill": '<rect width="448" height="56" rx="28" fill="#FFFFFF" filter="url(#shadow)"/>'})
f_panel = svg("panel.svg", 216, 64, {
    "panel": '<rect width="216" height="64" rx="16" fill="#FFFFFF" filter="url(#shadow)"/>',
    "star": '<path d="M36 14 l5.3 10.8 l11.9 1.7 l-8.6 8.4 l2 11.8 l-10.6 -5.6 l-10.6 5.6 l2 -11.8 l-8.6 -8.4 l11.9 -1.7 z" fill="#F5A623"/>',
    "clock": art.circle(36, 32, 16, "none", "#0072B2") + art.path("M36 32 v-9 M36 32 l7 4", "#0072B2")})
pictures["ExScorePanel"] = {"looks": [{"layers": [{"svg": f_panel, "group": "panel"}, {"svg": f_panel, "group": "star"}]}]}
pictures["ExClockPanel"] = {"looks": [{"layers": [{"svg": f_panel, "group": "panel"}, {"svg": f_panel, "group": "clock"}]}]}
# Dark ink on the accent and on the green: white on them does not read.
f_wide = svg("wide.svg", 448, 64, {"start": '<rect width="448" height="64" rx="12" fill="#F5A623" filter="url(#shadow)"/>'
                                   '<path d="M150 20 l20 12 l-20 12 z" fill="#1F2937"/>'})
bilingual("ExStart", [{"svg": f_wide, "group": "start"}], [txt(START[0], {**AR_TITLE, "size": 26}, 0, 10, 448)],
          [txt(START[1], {**EN_TITLE, "size": 26}, 0, 14, 448)], kind=True, control=True)
f_small = svg("small.svg", 136, 64, {
    "ok": '<rect width="136" height="64" rx="12" fill="#2BB673" filter="url(#shadow)"/>',
    "next": '<rect width="136" height="64" rx="12" fill="#F5A623" filter="url(#shadow)"/>',
    "back": '<rect width="136" height="64" rx="12" fill="#FFFFFF" filter="url(#shadow)"/>'})
bilingual("ExOk", [{"svg": f_small, "group": "ok"}], [txt(OK[0], AR_TITLE, 0, 10, 136)],
          [txt(OK[1], EN_TITLE, 0, 14, 136)], kind=True, control=True)
bilingual("ExNext", [{"svg": f_small, "group": "next"}], [txt(NEXT[0], AR_TITLE, 0, 10, 136)],
          [txt(NEXT[1], EN_TITLE, 0, 14, 136)], kind=True, control=True)
bilingual("ExBack", [{"svg": f_small, "group": "back"}], [txt(BACK[0], AR_TITLE, 0, 10, 136)],
          [txt(BACK[1], EN_TITLE, 0, 14, 136)], kind=True, control=True)

# The instruction panel of exercise 1: an icon for each phase; its words, in the page's language, are the inner
# picture WORDS, whose looks run in pairs (Arabic, English) by phase.
f_dek = svg("dekkat.svg", 448, 72, {
    "panel": '<rect width="448" height="72" rx="16" fill="#FFFFFF" filter="url(#shadow)"/>',
    "question": art.rect(16, 16, 40, 40, "#EEF3F9", 8, "#C9D6E8") + art.text(36, 36, "?", 26),
    "eye": art.path("M8 36 q28 -26 56 0 q-28 26 -56 0 z") + art.circle(36, 36, 9, "#1F2937"),
    "tap": art.hand(30, 14, 0.8)})
words = []
for look in (1, 2, 3):
    ar, en = DEKKAT[look]
    words += [txt(ar, {**AR_BODY, "size": 20, "bold": True, "align": "center"}, 0, 17, 360),
              txt(en, {**EN_BODY, "size": 18, "bold": True, "align": "center"}, 0, 23, 360)]
pictures["DekkatWords1"] = {"looks": words}
pictures["DekkatPanel1"] = {"kind": "localised-words",
                            "looks": [{"layers": [{"svg": f_dek, "group": "panel"}, {"svg": f_dek, "group": icon}]}
                                      for icon in ("question", "eye", "tap")],
                            "parts": [{"name": "WORDS", "picture": "DekkatWords1", "x": 72, "y": 0}]}

f_tile = svg("tile.svg", 88, 88, {
    "plain": '<rect width="88" height="88" rx="12" fill="#FFFFFF" filter="url(#shadow)"/>',
    "right": '<rect width="88" height="88" rx="12" fill="#2BB673" filter="url(#shadow)"/>' + art.path("M62 12 l6 6 l12 -12", "#FFFFFF", 3),
    "wrong": '<rect width="88" height="88" rx="12" fill="#E5484D" filter="url(#shadow)"/>' + art.path("M66 8 l12 12 m0 -12 l-12 12", "#FFFFFF", 3)})
pictures["Tile_A"] = {"whole": True, "looks": [{"svg": f_tile, "group": g} for g in ("plain", "right", "wrong")],
                      "parts": [{"name": "Num", "text": "", "font": "Noto Sans", "size": 44, "bold": True,
                                 "color": "#1F2937", "align": "center", "width": 88, "x": 0, "y": 14}]}

# The first-use arrow: points down at the start button and bounces twice, one look a frame.
f_arrow = svg("arrow.svg", 60, 110, {"arrow": '<path d="M17 0 h26 v64 h17 l-30 40 l-30 -40 h17 z" fill="#F5A623" '
                                     'stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round" filter="url(#shadow)"/>'},
              pad=(8, 8))
pictures["iki_Arrow"] = {"looks": [{"svg": f_arrow, "group": "arrow", "x": -25,
                                    "y": round(14 * abs(math.sin(k / 31 * 2 * math.pi)))} for k in range(32)]}

turn_pill = svg("turn.svg", 216, 48, {"pill": '<rect width="216" height="48" rx="24" fill="#FFFFFF" filter="url(#shadow)"/>'})
for name, (ar, en) in TURNS.items():
    bilingual("Ex" + name, [{"svg": turn_pill, "group": "pill"}], [txt(ar, {**AR_TITLE, "size": 20}, 0, 6, 216)],
              [txt(en, {**EN_TITLE, "size": 20}, 0, 10, 216)])

f_card = svg("card.svg", 448, 320, {"card": '<rect width="448" height="320" rx="16" fill="#FFFFFF" filter="url(#shadow)"/>'})
f_textcard = svg("text_card.svg", 448, 216, {"card": '<rect width="448" height="216" rx="16" fill="#FFFFFF" filter="url(#shadow)"/>'})

def dots_layer(page, pages):
    shapes = []
    x0 = 224 - (pages - 1) * 12
    for k in range(pages):
        x = x0 + 24 * k
        # The page shown is a dark dot, the others grey rings: both read on the white card.
        if k == page:
            shapes.append({"kind": "ellipse", "points": [[x - 6, 190], [x + 6, 202]], "fill": "#1F2937"})
        else:
            shapes.append({"kind": "ellipse", "points": [[x - 5, 191], [x + 5, 201]], "stroke": "#6B7280", "width": 2})
    return {"shapes": shapes}

# ---- exercises 2 to 4: their play pieces, intro-page boards and how-to scenes live in boards.py ----
import boards
boards.add_pictures(globals())
# ---- exercises 11 and 12: the note pads and the falling shapes ----
import note_pads, falling_shapes
for module in (note_pads, falling_shapes):
    module.add_pictures(globals())
    boards.PAGES.update(module.PAGES)
import memory_boards
memory_boards.add_pictures(globals())
import swipes
swipes.add_pictures(globals())
import colour_word, face_names
colour_word.add_pictures(globals())
face_names.add_pictures(globals())

# ---- per exercise ----
screens = []
for n in range(1, 13):
    k = ROWS[n]
    name_ar, name_en = NAMES[n]
    art_groups = {}
    for p in range(k):
        if n == 5:
            art_groups[f"p{p+1}_ar"] = art.ex5(p, 0)
            art_groups[f"p{p+1}_en"] = art.ex5(p, 1)
        else:
            art_groups[f"p{p+1}"] = art.SCENES[n](p)
    f_how = svg(f"howto_{n:02d}.svg", 448, 320, art_groups, pad=(0, 0))
    for p in range(k):
        layers = [{"svg": f_card, "group": "card"}]
        if n == 5:
            pictures[f"ExHowArt{n}_{p+1}"] = {"localised": True, "looks": [
                {"layers": layers + [{"svg": f_how, "group": f"p{p+1}_ar"}]},
                {"layers": layers + [{"svg": f_how, "group": f"p{p+1}_en"}]}]}
        else:
            pictures[f"ExHowArt{n}_{p+1}"] = {"looks": [{"layers": layers + [{"svg": f_how, "group": f"p{p+1}"}]}]}
        ar, en = HOWTO[n][p]
        for suffix, loc in (("", False), ("L", True)):
            # The page dots fill the way the page reads: from the right in Arabic.
            bilingual(f"ExHowText{n}_{p+1}{suffix}", [{"svg": f_textcard, "group": "card"}],
                      [txt(ar, AR_BODY, 16, 16, 416), dots_layer(k - 1 - p, k)],
                      [txt(en, EN_BODY, 16, 16, 416), dots_layer(p, k)], kind=loc)
    for suffix, loc in (("", False), ("L", True)):
        bilingual(f"ExHowTitle{n}{suffix}", [{"svg": f_wide_pill, "group": "pill"}],
                  [txt(f"{HOW_TITLE[0]}: {name_ar}", {**AR_TITLE, "size": 22}, 0, 8, 448)],
                  [txt(f"{HOW_TITLE[1]}: {name_en}", {**EN_TITLE, "size": 22}, 0, 12, 448)], kind=loc)
    bilingual(f"ExTitle{n}", [{"svg": f_pill, "group": "pill"}], [txt(name_ar, AR_TITLE, 0, 6, 304)],
              [txt(name_en, EN_TITLE, 0, 10, 304)])
    if n != 1:
        ia, ie = INTRO[n]
        white = {"color": "#FFFFFF", "align": "center"}
        for suffix, loc in (("", False), ("L", True)):
            bilingual(f"ExIntroText{n}{suffix}", [], [txt(ia, {**AR_TITLE, **white, "size": 22}, 0, 8, 448)],
                      [txt(ie, {**EN_TITLE, **white, "size": 22}, 0, 12, 448)], kind=loc)

    last = 1 + k
    pages = [1, {"number": 2, "label": "HowToPlay" if n == 11 else f"HowToPlay{n}"}] + list(range(3, last + 2))
    c = []
    add = lambda name, pic, x, y, pg, **extra: c.append({"name": name, "picture": pic, "x": x, "y": y, "pages": pg, **extra})
    add("background", "ExBackdrop", 0, 0, [1, last])
    # The intro page, which is also the play area.
    # The layout is written left to right; the way in and out of a page and the way through it mirror in Arabic.
    add(f"Ret_{n}", "ExReturn", 16, 16, [1], mirror=True)
    intro = INTROLANG[n]
    add(intro[0], f"ExTitle{n}", 88, 16, [1])
    add("btn_help" if n == 11 else f"btn_help{n}", "ExHelp", 408, 16, [1], mirror=True)
    add("ScorePanel", "ExScorePanel", 16, 88, [1])
    c.append({"name": "TEXT_MARK", "text": "0", "font": "Noto Sans", "size": 28, "bold": True, "color": "#1F2937",
              "align": "center", "width": 144, "x": 72, "y": 100, "pages": [1]})
    add("ClockPanel", "ExClockPanel", 248, 88, [1])
    c.append({"name": "TEXT_CLOCK", "text": "01:00", "font": "Noto Sans", "size": 28, "bold": True, "color": "#1F2937",
              "align": "center", "width": 144, "x": 304, "y": 100, "pages": [1]})
    if n == 1:
        add("DekkatPanel", "DekkatPanel1", 16, 168, [1])
        add("Ok_1", "ExOk", 172, 568, [1])
    elif n in boards.PAGES:
        boards.PAGES[n](add, c)
    else:
        add("BUT_G2" if n == 2 else "IntroText", f"ExIntroText{n}" if n == 2 else f"ExIntroText{n}L", 16, 168, [1])
        add("IntroArt", f"ExHowArt{n}_1", 44, 256, [1], scale=0.875)
    if n == 11:
        add("Your_Turn", "ExYour_Turn", 132, 592, [1], visible=False)
        add("Computer_Turn", "ExComputer_Turn", 132, 592, [1], visible=False)
    add(f"btnStartGame{n}", "ExStart", 16, memory_boards.START_Y.get(n, 656), [1])
    # The how-to pages.
    for p in range(k):
        page = 2 + p
        names = HOWLANG[n][p] if p < len(HOWLANG[n]) else []
        if len(names) == 2:
            title, title_pic, body, body_pic = names[0], f"ExHowTitle{n}", names[1], f"ExHowText{n}_{p+1}"
        elif len(names) == 1:
            title, title_pic, body, body_pic = "HowTitle", f"ExHowTitle{n}L", names[0], f"ExHowText{n}_{p+1}"
        else:
            title, title_pic, body, body_pic = "HowTitle", f"ExHowTitle{n}L", "HowText", f"ExHowText{n}_{p+1}L"
        add(title, title_pic, 16, 16, [page])
        add("HowArt", f"ExHowArt{n}_{p+1}", 16, 88, [page])
        add(body, body_pic, 16, 424, [page])
    add("btnPrevious", "ExBack", 16, 656, [2, last], mirror=True)
    add("btnNext", "ExNext", 328, 656, [2, last], mirror=True)
    screens.append({"id": f"T_{n}", "layout": "ltr", "pages": pages, "controls": c})

one = lambda v: json.dumps(v, ensure_ascii=False)
with open(f"{ROOT}/pictures/exercises.json", "w") as out:
    out.write('{"pictures": {\n' + ",\n".join(f' {one(k)}: {one(v)}' for k, v in pictures.items()) + '\n}}\n')
with open(f"{ROOT}/screens/exercises.json", "w") as out:
    parts = []
    for s in screens:
        controls = ",\n".join(f'   {one(c)}' for c in s["controls"])
        parts.append(f' {{"id": {one(s["id"])}, "layout": {one(s["layout"])}, "pages": {one(s["pages"])}, '
                     f'"controls": [\n{controls}\n ]}}')
    out.write('{"screens": [\n' + ",\n".join(parts) + '\n]}\n')
print(len(pictures), "pictures,", len(screens), "screens")
