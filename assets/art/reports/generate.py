# generate.py: writes assets/screens/reports.json, assets/pictures/reports.json and the SVG files beside it from
# the texts (texts.py, help_pages.py). Run it after changing either: python3 generate.py
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svg_document import write_svg, write_table
from texts import *
import help_pages

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = "art/reports"
INK, MUTED, SOFT, ACCENT, LIGHT = "#1F2937", "#C9D6E8", "#5B6B7F", "#F5A623", "#EEF3F9"
LANGS = (0, 1)  # 0 Arabic (look 1), 1 English (look 2)


def svg_file(name, w, h, groups, pad=(6, 4)):
    write_svg(f"{ROOT}/{ART}/{name}", w, h, groups, pad)
    return f"{ART}/{name}"


def card(w, h, r=16, fill="#FFFFFF", extra=""):
    return (f'<rect width="{w}" height="{h}" rx="{r}" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" '
            f'transform="translate(0 4)"/><rect width="{w}" height="{h}" rx="{r}" fill="{fill}"{extra}/>')


def stroke(colour, body):
    return (f'<g fill="none" stroke="{colour}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">'
            f'{body}</g>')


# ---- artwork ----
SKILL_ICON = {
    "speed": '<path d="M27 5 L11 27 H23 L20 43 L37 19 H25 Z"/>',
    "focus": '<circle cx="24" cy="24" r="17"/><circle cx="24" cy="24" r="9"/><circle cx="24" cy="24" r="1.5"/>',
    "thinking": '<path d="M17 33 a13 13 0 1 1 14 0 v4 h-14 z"/><path d="M19 43 h10"/><path d="M24 20 v7 M20 24 h8"/>',
    "flexibility": '<path d="M8 18 h26 m-6 -6 l6 6 l-6 6"/><path d="M40 32 h-26 m6 -6 l-6 6 l6 6"/>',
    "memory": '<rect x="6" y="12" width="22" height="28" rx="4"/><path d="M20 8 h18 a4 4 0 0 1 4 4 v24"/>'
              '<path d="M12 26 l4 4 l8 -8"/>',
    "average": '<path d="M8 40 h32"/><path d="M14 34 v-10 M22 34 v-18 M30 34 v-6 M38 34 v-22"/>',
}
icons = {}
for key, _, colour, *rest in SKILLS:
    icons[key] = stroke(colour, SKILL_ICON[key])
icons["average"] = stroke(INK, SKILL_ICON["average"])
icons["chev-ltr"] = stroke(SOFT, '<path d="M18 12 l12 12 l-12 12"/>')
icons["chev-rtl"] = stroke(SOFT, '<path d="M30 12 l-12 12 l12 12"/>')
icons["graph"] = stroke(SOFT, '<path d="M10 38 h28"/><path d="M15 32 v-8 M22 32 v-14 M29 32 v-5 M36 32 v-18"/>')
ICONS = svg_file("icons.svg", 48, 48, icons, pad=(0, 0))

ROWS = svg_file("rows.svg", 448, 80, {
    "row": card(448, 80, 12),
    "row-short": card(448, 72, 12),
    "row-average": card(448, 80, 12, extra=f' stroke="{ACCENT}" stroke-width="3"'),
    "disc": f'<circle cx="30" cy="30" r="27" fill="{LIGHT}"/>',
    "disc-accent": f'<circle cx="30" cy="30" r="27" fill="#FDEBCB"/>',
})
# Pictures that move between the two directions each have a document of their own size.
BADGES = svg_file("badges.svg", 56, 56, {
    "slot": f'<circle cx="28" cy="28" r="28" fill="{LIGHT}"/>',
    "badge": f'<circle cx="28" cy="28" r="28" fill="#FFFFFF"/>',
}, pad=(0, 0))
NAV = svg_file("nav.svg", 136, 64, {"nav": card(136, 64, 12), "nav-accent": card(136, 64, 12, fill=ACCENT)})
CARDS = svg_file("cards.svg", 448, 432, {
    "skill": card(448, 168),
    "chart": card(448, 432),
    "result": card(448, 120),
    "help-art": card(448, 272),
    "help-text": card(448, 280),
    "wide": card(448, 64, 12, fill=ACCENT),
})
BACKDROP = {"svg": "art/home/backdrop.svg", "group": "backdrop"}


# ---- pictures ----
pictures = {}


def layer_svg(path, group, x=0, y=0):
    return {"svg": path, "group": group, "x": x, "y": y}


def text(s, style, x, y, width, **over):
    return {"text": s, "style": style + "-" + ("ar" if over.pop("lang") == 0 else "en"), "x": x, "y": y,
            "width": width, **over}


def localised(name, make, control=False, **fields):
    """A picture whose look 1 is Arabic and look 2 English; make(lang) returns the layers of one look."""
    pic = {"kind": "localised", "looks": [{"layers": make(lang)} for lang in LANGS], **fields}
    if control:
        pic.update(control=True, whole=True)
    pictures[name] = pic


def mirror_x(x, w):
    return 480 - x - w


def place(lang, x, w, width=448):
    """Where a box written for English pages goes on a page of that language, inside a card of that width."""
    return x if lang == 1 else width - x - w


def heading(name, words, width=304, size=32):
    localised(name, lambda lang: [text(words[lang], "title", 0, 0, width, lang=lang, size=size)])


def note(name, words, width=448, colour=MUTED, align="center"):
    localised(name, lambda lang: [text(words[lang], "small", 0, 0, width, lang=lang, color=colour, align=align)])


# Skill report rows: the skill's icon sits inside the ring that MARK_BL lays over it.
def skill_row(name, icon, words, line, back="row", disc=None):
    def make(lang):
        layers = [layer_svg(ROWS, back)]
        if disc:
            layers.append(layer_svg(ROWS, disc, place(lang, 16, 60), 10))
        layers += [layer_svg(ICONS, icon, place(lang, 22, 48), 16),
                   text(words[lang], "button", place(lang, 92, 220), 8, 220, lang=lang, align="start"),
                   text(line[lang], "small", place(lang, 92, 220), 46, 220, lang=lang, color=SOFT, align="start"),
                   layer_svg(ICONS, "chev-ltr" if lang else "chev-rtl", place(lang, 400, 48), 16)]
        return layers
    localised(name, make, control=True)


for key, exercises, colour, display, button, ring, home_ring, words, line, _ in SKILLS:
    skill_row(button, key, words, line)
skill_row("BUT_Avr", "average", AVERAGE_NAME, AVERAGE_LINE, back="row-average", disc="disc-accent")

ROW_Y = [112 + 88 * i for i in range(6)]
PERCENT = {"font": "Noto Sans", "size": 32, "bold": True, "color": INK, "align": "center"}
mark_parts = []
for i, (key, exercises, colour, display, button, ring, home_ring, *_) in enumerate(SKILLS):
    mark_parts.append({"name": ring, "picture": home_ring, "x": 32, "y": ROW_Y[i] + 10,
                       "mirrored": {"x": mirror_x(32, 60)}})
for i, display in enumerate([s[3] for s in SKILLS] + ["MarkAv"]):
    mark_parts.append({"name": display, "text": "0%", **PERCENT, "width": 104, "x": 316, "y": ROW_Y[i] + 18,
                       "mirrored": {"x": mirror_x(316, 104)}})
pictures["MARK_BL"] = {"layout": "ltr", "looks": [{"shapes": [{"kind": "rect", "points": [[0, 0], [1, 1]],
                                                               "fill": "#00000000"}]}], "parts": mark_parts}
heading("ReportTitle", REPORT_TITLE)
note("ReportNote", REPORT_NOTE)


def wide_button(name, words):
    localised(name, lambda lang: [layer_svg(CARDS, "wide"), text(words[lang], "button", 0, 12, 448, lang=lang)],
              control=True)


wide_button("details", DETAILS_BUTTON)

# Details screens.
for n, (key, exercises, colour, display, button, ring, home_ring, words, line, explain) in enumerate(SKILLS, 1):
    def title(lang, n=n, words=words):
        layers = [text(words[lang], "title", 0, 0, 304, lang=lang)]
        # Five dots, one per skill in its colour, the way the pages follow each other; this one is the large one.
        for k, skill in enumerate(SKILLS, 1):
            slot = k - 1 if lang == 1 else 5 - k
            r = 7 if k == n else 4
            cx = 152 - 48 + slot * 24
            dot = {"kind": "ellipse", "points": [[cx - r, 60 - r], [cx + r, 60 + r]], "fill": skill[2]}
            if k == n:
                dot.update(stroke="#FFFFFF", width=2)
            layers.append({"shapes": [dot]})
        return layers
    localised(f"DetailsTitle{n}", title)

    def skill_card(lang, key=key, explain=explain):
        return [layer_svg(CARDS, "skill"), layer_svg(ROWS, "disc", place(lang, 16, 60), 16),
                layer_svg(ICONS, key, place(lang, 22, 48), 22),
                text(explain[lang], "body", 16, 88, 416, lang=lang, size=18, align="start")]
    localised(f"SkillCard{n}", skill_card)
    following = BACK_TO_REPORT if n == 5 else tuple(NEXT_SKILL[l].format(SKILLS[n][7][l]) for l in LANGS)
    wide_button(f"details_{n}", following)
note("DetailsCaption", DETAILS_CAPTION)

for e, names in EXERCISE_NAMES.items():
    def exercise_row(lang, e=e, names=names):
        return [layer_svg(ROWS, "row-short"), layer_svg(BADGES, "slot", place(lang, 16, 56), 8),
                layer_svg("art/home/exercise_icons.svg", f"ex{e}", place(lang, 20, 48), 12),
                text(names[lang], "button", place(lang, 84, 220), 18, 220, lang=lang, size=22, align="start"),
                layer_svg(ICONS, "graph", place(lang, 400, 48), 12)]
    localised(f"BUT_G{e}", exercise_row, control=True)


def labelled_names(name, **style):
    looks = []
    for e, names in EXERCISE_NAMES.items():
        for lang in LANGS:
            looks.append({"label": ("Ar:" if lang == 0 else "En:") + str(e),
                          "layers": [text(names[lang], "button", 0, 0, style["width"], lang=lang, align="start",
                                          **{k: v for k, v in style.items() if k != "width"})]})
    pictures[name] = {"looks": looks}


labelled_names("GraphName", width=304, color="#FFFFFF")
labelled_names("ResultName", width=224, size=22)
pictures["PANEL"] = {"looks": [{"layers": [layer_svg(BADGES, "badge"), layer_svg("art/home/exercise_icons.svg",
                                                                                  f"ex{e}", 4, 4)]}
                               for e in EXERCISE_NAMES]}
pictures["ResultPanel"] = {"looks": [{"layers": [layer_svg(BADGES, "slot"), layer_svg("art/home/exercise_icons.svg",
                                                                                     f"ex{e}", 4, 4)]}
                                     for e in EXERCISE_NAMES]}

# ---- graphs ----
PLOT_TOP, PLOT_HEIGHT, BAR_WIDTH, SLOT, FIRST_SLOT = 176, 288, 36, 56, 40
CARD_Y = 120


def slot_x(slot):
    return FIRST_SLOT + SLOT * slot


def bar_looks(colour):
    looks = [{"shapes": [{"kind": "rect", "points": [[0, PLOT_HEIGHT - 6], [BAR_WIDTH, PLOT_HEIGHT]],
                          "fill": "#C9D6E8", "radius": 3}]}]
    for look in range(2, 21):
        h = PLOT_HEIGHT * look / 20
        looks.append({"shapes": [{"kind": "rect", "points": [[0, PLOT_HEIGHT - h], [BAR_WIDTH, PLOT_HEIGHT]],
                                  "fill": colour, "radius": 8}]})
    return looks


pictures["GraphBar"] = {"looks": bar_looks("#0072B2")}
pictures["GraphBarNewest"] = {"looks": bar_looks(ACCENT)}
LABEL = {"font": "Noto Sans", "size": 20, "bold": True, "color": INK, "align": "center", "width": SLOT}
label_looks = [{"text": str(k), **LABEL} for k in range(0, 101)]
label_looks.append({"label": "over", "layers": [{"shapes": [{"kind": "rect", "points": [[0, 0], [SLOT, 30]],
                                                              "fill": ACCENT, "radius": 15}]}]})
pictures["GraphLabel"] = {"looks": label_looks,
                          "parts": [{"name": "Value", "text": "", **LABEL, "size": 18, "x": 0, "y": 3,
                                     "visible": False}]}


def chart_card(name, newest):
    def centre(lang, slot):
        # Time runs the way the page reads: the newest value is the last, at the right in English, left in Arabic.
        x = slot_x(slot) + BAR_WIDTH / 2
        return (x if lang == 1 else 480 - x) - 16

    def make(lang):
        base, caption = PLOT_TOP - CARD_Y, 392
        old, new = centre(lang, 0), centre(lang, 6)
        towards = 1 if new > old else -1
        tip = new - towards * 48
        return [layer_svg(CARDS, "chart"),
                {"shapes": [{"kind": "line", "points": [[24, base], [424, base]], "stroke": ACCENT, "width": 2},
                            {"kind": "line", "points": [[24, base + PLOT_HEIGHT / 2], [424, base + PLOT_HEIGHT / 2]],
                             "stroke": LIGHT, "width": 2},
                            {"kind": "line", "points": [[24, base + PLOT_HEIGHT], [424, base + PLOT_HEIGHT]],
                             "stroke": "#C9D6E8", "width": 2},
                            {"kind": "line", "points": [[old + towards * 40, caption + 14], [tip, caption + 14]],
                             "stroke": "#C9D6E8", "width": 3},
                            {"kind": "line", "points": [[tip - towards * 8, caption + 8], [tip, caption + 14],
                                                        [tip - towards * 8, caption + 20]],
                             "stroke": "#C9D6E8", "width": 3},
                            {"kind": "rect", "points": [[new - 40, caption - 2], [new + 40, caption + 28]],
                             "fill": ACCENT, "radius": 15}]},
                text(TARGET[lang], "small", 24, base - 28, 400, lang=lang, color=SOFT, align="start"),
                text(OLDER[lang], "small", old - 40, caption + 2, 80, lang=lang, color=SOFT, align="center"),
                text(newest[lang], "small", new - 40, caption + 2, 80, lang=lang, color=INK, align="center",
                     bold=True)]
    localised(name, make)


chart_card("GraphCard", LATEST)
chart_card("DayGraphCard", TODAY)
note("GraphNote", GRAPH_NOTE)
note("GraphExplain", GRAPH_EXPLAIN, colour=MUTED, align="start")
heading("DayTitle", DAY_TITLE, width=304, size=26)
note("DayNote", DAY_NOTE)
note("DayExplain", DAY_EXPLAIN, align="start")
wide_button("details_D", TODAY_BUTTON)

# Today's results.
heading("ResultsTitle", RESULTS_TITLE)
note("ResultsNote", RESULTS_NOTE)
note("ResultsExplain", RESULTS_EXPLAIN, align="start")
for k, slot in enumerate(SLOT_NAMES, 1):
    localised(f"ResultCard{k}", lambda lang, slot=slot: [
        layer_svg(CARDS, "result"),
        text(slot[lang], "small", place(lang, 88, 224), 74, 224, lang=lang, color=SOFT, align="start")])


# ---- screens ----
def control(name, picture=None, x=0, y=0, pages=(1,), **more):
    c = {"name": name, "x": x, "y": y, "pages": list(pages)}
    if picture:
        c["picture"] = picture
    c.update(more)
    return c


def back(name, pages=(1,)):
    return control(name, "ShellReturn", 16, 16, pages, mirror=True)


def backdrop(pages=(1,)):
    return control("ReportBackdrop", "ReportBackdrop", 0, 0, pages)


pictures["ReportBackdrop"] = {"looks": [BACKDROP]}
TEXT_PERCENT = {"font": "Noto Sans", "bold": True, "color": INK, "align": "center"}


def graph_controls(pages):
    cs = []
    for i in range(7):
        slot = 6 - i
        x = slot_x(slot)
        cs.append(control(f"G{i}", "GraphBarNewest" if i == 0 else "GraphBar", x, PLOT_TOP, pages,
                          mirrored={"x": mirror_x(x, BAR_WIDTH)}))
    for i in range(7):
        x = slot_x(6 - i) + BAR_WIDTH / 2 - SLOT / 2
        cs.append(control(f"GN{i}", "GraphLabel", x, PLOT_TOP + PLOT_HEIGHT + 8, pages,
                          mirrored={"x": mirror_x(x, SLOT)}))
    return cs


screens = []
report = [backdrop(), control("ReportTitle", "ReportTitle", 88, 20), control("ReportNote", "ReportNote", 16, 80)]
for i, skill in enumerate(SKILLS):
    report.append(control(skill[4], skill[4], 16, ROW_Y[i]))
report += [control("BUT_Avr", "BUT_Avr", 16, ROW_Y[5]), control("MARK_BL", "MARK_BL", 0, 0, pointer=False),
           control("details", "details", 16, 656), back("Ret_Calcul")]
screens.append({"id": "T_Calcul", "layout": "ltr", "pages": [1], "controls": report})

for n, skill in enumerate(SKILLS, 1):
    cs = [backdrop(), control("DetailsTitle", f"DetailsTitle{n}", 88, 20), control("SkillCard", f"SkillCard{n}", 16, 96),
          control("SkillRing", skill[6], 32, 112, mirrored={"x": mirror_x(32, 60)}),
          control(skill[3], None, 108, 124, text="0%", **TEXT_PERCENT, size=40, width=120,
                  mirrored={"x": mirror_x(108, 120)}),
          control("DetailsCaption", "DetailsCaption", 16, 280)]
    for i, e in enumerate(skill[1]):
        y = 312 + 80 * i
        cs.append(control(f"BUT_G{e}", f"BUT_G{e}", 16, y))
        cs.append(control(f"T{e}", None, 316, y + 18, text="0%", **TEXT_PERCENT, size=28, width=104,
                          pointer=False, mirrored={"x": mirror_x(316, 104)}))
    cs += [control(f"details_{n}", f"details_{n}", 16, 648), back("Ret_Cal")]
    screens.append({"id": f"T_details_{n}", "layout": "ltr", "pages": [1], "controls": cs})

screens.append({"id": "T_GT", "layout": "ltr", "pages": [1], "controls": [
    backdrop(), control("PANEL", "PANEL", 88, 16, mirrored={"x": mirror_x(88, 56)}),
    control("GraphName", "GraphName", 160, 28, mirrored={"x": mirror_x(160, 304)}),
    control("GraphNote", "GraphNote", 16, 88), control("GraphCard", "GraphCard", 16, CARD_Y),
    *graph_controls((1,)), control("GraphExplain", "GraphExplain", 16, 568), back("Ret_Cal")]})

results = [backdrop((5,)), control("ResultsTitle", "ResultsTitle", 88, 20, (5,)),
           control("ResultsNote", "ResultsNote", 16, 80, (5,))]
for k in range(1, 4):
    y = 112 + 136 * (k - 1)
    results += [control(f"ResultCard{k}", f"ResultCard{k}", 16, y, (5,)),
                control(f"PANEL_{k}", "ResultPanel", 32, y + 32, (5,), mirrored={"x": mirror_x(32, 56)}),
                control(f"PanelName_{k}", "ResultName", 104, y + 24, (5,), mirrored={"x": mirror_x(104, 224)}),
                control(f"Mark{k}", None, 336, y + 32, (5,), text="—", **TEXT_PERCENT, size=40, width=112,
                        mirrored={"x": mirror_x(336, 112)})]
results += [control("ResultsExplain", "ResultsExplain", 16, 528, (5,)), back("RET_D", (5,))]
screens.append({"id": "T_DAYG", "layout": "ltr", "pages": [1, 5], "controls": [
    backdrop(), control("DayTitle", "DayTitle", 88, 20), control("DayNote", "DayNote", 16, 88),
    control("DayGraphCard", "DayGraphCard", 16, CARD_Y), *graph_controls((1,)),
    control("DayExplain", "DayExplain", 16, 568), control("details_D", "details_D", 16, 672), back("Ret_DG"),
    *results]})

screens.append(help_pages.screen(control, back, backdrop))
help_pages.pictures(localised, text, layer_svg, CARDS, NAV)


def write(path, data):
    write_table(f"{ROOT}/{path}", data)


write("pictures/reports.json", {"pictures": pictures})
write("screens/reports.json", {"screens": screens})
