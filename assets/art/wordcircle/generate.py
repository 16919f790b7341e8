# generate.py: writes assets/screens/wordcircle.json, assets/pictures/wordcircle.json and the SVG files beside it:
# the word-circle game's level select, level pages and how-to-play pages. Run it after changing the drawing or a
# text: python3 generate.py
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svg_document import write_svg, write_table

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = "art/wordcircle"
INK, MUTED, SOFT, ACCENT, SUCCESS, WRONG, WHITE, LIGHT = ("#1F2937", "#C9D6E8", "#5B6B7F", "#F5A623", "#2BB673",
                                                         "#E5484D", "#FFFFFF", "#EEF3F9")
LEVELS = 40
COLUMNS = 5
ROW_PITCH = 136
WHEEL = (240, 620)
ARABIC_TITLE, ARABIC_BODY = "Noto Kufi Arabic", "Noto Naskh Arabic"


def svg_file(name, w, h, groups, pad=(6, 4)):
    write_svg(f"{ROOT}/{ART}/{name}", w, h, groups, pad)
    return f"{ART}/{name}"


def card(w, h, r, fill, extra=""):
    return (f'<rect width="{w}" height="{h}" rx="{r}" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" '
            f'transform="translate(0 4)"/><rect width="{w}" height="{h}" rx="{r}" fill="{fill}"{extra}/>')


def stroke(colour, body, width=3):
    return (f'<g fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g>')


def text(words, size, y=0, x=0, width=0, bold=False, colour=INK, font=None, align="center"):
    layer = {"text": words, "font": font or (ARABIC_TITLE if bold else ARABIC_BODY), "size": size, "bold": bold,
             "color": colour, "align": align, "x": x, "y": y}
    if width:
        layer["width"] = width
    return layer


def svg(path, group, x=0, y=0):
    return {"svg": path, "group": group, "x": x, "y": y}


# ---- artwork ----
BACKDROP = svg("art/home/backdrop.svg", "backdrop")
ROUND = "art/home/round.svg"
ICONS = svg_file("icons.svg", 56, 56, {
    "round": card(56, 56, 28, WHITE),
    "bulb": stroke(INK, '<path d="M22 34 a10 10 0 1 1 12 0 v4 h-12 z"/><path d="M24 43 h8"/>'),
    "shuffle": stroke(INK, '<path d="M14 20 h8 l12 16 h8 m-4 -4 l4 4 l-4 4"/><path d="M14 36 h8 l3 -4"/>'
                           '<path d="M31 24 l3 -4 h8 m-4 -4 l4 4 l-4 4"/>'),
    "list": stroke(INK, '<path d="M18 20 h20 M18 28 h20 M18 36 h14"/>'),
    "badge": f'<circle cx="28" cy="28" r="14" fill="{ACCENT}" stroke="{WHITE}" stroke-width="3"/>',
}, pad=(6, 4))
CELLS = svg_file("cell.svg", 40, 40, {
    "closed": f'<rect width="40" height="40" rx="8" fill="{WHITE}" fill-opacity="0.22" stroke="{MUTED}" '
              f'stroke-opacity="0.6" stroke-width="2"/>',
    "revealed": f'<rect width="40" height="40" rx="8" fill="#FDEBCB" stroke="{ACCENT}" stroke-width="3" '
                f'stroke-dasharray="6 4"/>',
    "open": f'<rect width="40" height="40" rx="8" fill="{WHITE}"/>',
}, pad=(0, 0))
DISC = svg_file("disc.svg", 272, 272, {
    "disc": f'<circle cx="136" cy="136" r="134" fill="{WHITE}" fill-opacity="0.12" stroke="{MUTED}" '
            f'stroke-opacity="0.5" stroke-width="3"/><circle cx="136" cy="136" r="52" fill="{WHITE}" '
            f'fill-opacity="0.10"/>',
}, pad=(0, 0))
LETTER = svg_file("letter.svg", 64, 64, {
    "letter": f'<circle cx="32" cy="32" r="30" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" '
              f'transform="translate(0 4)"/><circle cx="32" cy="32" r="30" fill="{WHITE}"/>',
    **{f"glow{r}": f'<circle cx="32" cy="32" r="{r}" fill="{ACCENT}"/>' for r in (12, 18, 24, 28, 30)},
}, pad=(8, 6))
TILE = svg_file("tile.svg", 48, 48, {"tile": card(48, 48, 12, ACCENT)})
LEVEL_BUTTON = svg_file("level_button.svg", 72, 72, {
    "plain": card(72, 72, 12, WHITE),
    "locked": card(72, 72, 12, MUTED) + stroke(SOFT, '<rect x="50" y="12" width="12" height="9" rx="2"/>'
                                                    '<path d="M52.5 12 v-3 a3.5 3.5 0 0 1 7 0 v3"/>', width=2),
    "marked": card(72, 72, 12, ACCENT),
})
STAR = ('M12 2 L14.9 8.3 L21.8 9 L16.6 13.6 L18.1 20.4 L12 16.9 L5.9 20.4 L7.4 13.6 L2.2 9 L9.1 8.3 Z')
STARS = svg_file("star.svg", 24, 24, {
    "empty": f'<path d="{STAR}" fill="none" stroke="{MUTED}" stroke-width="2" stroke-linejoin="round"/>',
    "full": f'<path d="{STAR}" fill="{ACCENT}" stroke="{ACCENT}" stroke-width="2" stroke-linejoin="round"/>',
}, pad=(0, 0))
HEADER = svg_file("header.svg", 480, 104, {"header": '<rect width="480" height="104" fill="#0F2C4C"/>'}, pad=(0, 0))
PANEL = svg_file("panel.svg", 448, 560, {"panel": card(448, 560, 16, WHITE)})
NOTICE = svg_file("notice.svg", 448, 200, {"notice": card(448, 200, 16, WHITE, f' stroke="{WRONG}" stroke-width="3"')})
PILL_WIDTH = 264
PILL = svg_file("pill.svg", PILL_WIDTH, 40, {
    "found": card(PILL_WIDTH, 40, 20, SUCCESS), "again": card(PILL_WIDTH, 40, 20, "#56B4E9"),
    "miss": card(PILL_WIDTH, 40, 20, WRONG), "bonus": card(PILL_WIDTH, 40, 20, ACCENT)}, pad=(6, 4))
NEXT = svg_file("next.svg", 168, 56, {"next": card(168, 56, 12, ACCENT), "home": card(168, 56, 12, LIGHT)})

HOW_TO = [
    ("كيف تلعب؟", "في كل مرحلة شبكة من المربعات وعجلة من خمسة حروف. كوّن من حروف العجلة كلمات تملأ الشبكة."),
    ("ارسم الكلمة", "اضغط على حرف، ثم اسحب إصبعك فوق الحروف الأخرى بترتيب الكلمة. كل حرف يُستعمل مرة واحدة."),
    ("تراجع عن حرف", "إذا أخطأت فارجع بإصبعك إلى الحرف الذي قبل الأخير، فيُمحى آخر حرف اخترته."),
    ("ارفع إصبعك", "إذا كانت الكلمة من كلمات المرحلة طارت حروفها إلى مربعاتها وبقيت مفتوحة."),
    ("افتح المرحلة التالية", "كلما وجدت كلمة فُتحت مربعات. افتح أكثر من ثلاثة أرباع المربعات لتفتح المرحلة التالية."),
    ("المساعدة", "زر المصباح يكشف لك حرفًا لوقت قصير. إذا نفدت المساعدات فأدر عجلة المساعدة لتربح غيرها."),
    ("النجوم", "نجمة واحدة بعد ثلث المربعات تقريبًا، ونجمتان بعد سبعين في المئة، وثلاث نجوم عند فتح كل المربعات."),
]

# ---- pictures ----
pictures = {
    "CircleBackground": {"looks": [{"layers": [BACKDROP]}]},
    "CircleHeader": {"looks": [{"layers": [svg(HEADER, "header"),
                                           text("المراحل", 32, y=28, x=96, width=288, bold=True, colour=WHITE)]}]},
    "CircleRound": {"control": True, "whole": True, "looks": [{"layers": [svg(ROUND, "round"), svg(ROUND, "back-rtl")]}]},
    "CircleExit": {"control": True, "whole": True, "looks": [{"layers": [svg(ROUND, "round"), svg(ROUND, "exit")]}]},
    "CircleHelpPages": {"control": True, "whole": True,
                        "looks": [{"layers": [svg(ROUND, "round"), svg(ROUND, "help")]}]},
    "CircleHelpButton": {"control": True, "whole": True,
                         "looks": [{"layers": [svg(ICONS, "round"), svg(ICONS, "bulb")]}],
                         "parts": [{"name": "HelpBadge", "picture": "CircleHelpBadge", "x": 30, "y": -14},
                                   {"name": "Help_T", "text": "0", "font": "Noto Sans", "size": 18, "bold": True,
                                    "color": INK, "align": "center", "width": 28, "x": 44, "y": 2}]},
    "CircleHelpBadge": {"looks": [{"layers": [svg(ICONS, "badge")]}]},
    "CircleShuffle": {"control": True, "whole": True, "looks": [{"layers": [svg(ICONS, "round"), svg(ICONS, "shuffle")]}]},
    "CircleWordsButton": {"control": True, "whole": True,
                          "looks": [{"layers": [svg(ICONS, "round"), svg(ICONS, "list")]}]},
    "CharacterBox": {"looks": [{"label": look, "layers": [svg(CELLS, look, -20, -20)]}
                               for look in ("closed", "revealed", "open")],
                     "parts": [{"name": "TEXT", "text": "", "font": ARABIC_BODY, "size": 28, "bold": True,
                                "color": INK, "align": "center", "width": 40, "x": -20, "y": -22}]},
    "Big_C": {"looks": [{"layers": [svg(DISC, "disc", -136, -136)]}]},
    "Circal_Harf": {"whole": True,
                    "looks": [{"layers": [svg(LETTER, "letter", -32, -32)]} for _ in range(5)],
                    "parts": [{"name": "DP", "picture": "CircleLetterGlow", "x": 0, "y": 0},
                              {"name": "TEXT", "text": "", "font": ARABIC_BODY, "size": 40, "bold": True,
                               "color": INK, "align": "center", "width": 64, "x": -32, "y": -34}]},
    "CircleLetterGlow": {"looks": [{"layers": []}] +
                                  [{"layers": [svg(LETTER, f"glow{r}", -32, -32)]} for r in (12, 18, 24, 28, 30)]},
    "Panel_Harf": {"looks": [{"layers": [svg(TILE, "tile", -24, -24)]}],
                   "parts": [{"name": "TE", "text": "", "font": ARABIC_BODY, "size": 32, "bold": True, "color": INK,
                              "align": "center", "width": 48, "x": -24, "y": -28}]},
    "CircleMessage": {"looks": [{"label": label, "layers": [svg(PILL, label, -PILL_WIDTH // 2, -20),
                                                            text(words, 20, y=-17, x=-PILL_WIDTH // 2,
                                                                 width=PILL_WIDTH, bold=True, colour=colour)]}
                                for label, words, colour in (("found", "كلمة جديدة", INK),
                                                             ("again", "وجدتها من قبل", INK),
                                                             ("miss", "ليست من كلمات المرحلة", WHITE),
                                                             ("bonus", "كلمة إضافية", INK))]},
    "FoundWords": {"looks": [{"label": label, "layers": [svg(PANEL, "panel"),
                                                         text(words, 28, y=24, x=24, width=400, bold=True)]}
                             for label, words in (("list", "الكلمات التي وجدتها"), ("won", "أحسنت! أكملت المرحلة"))],
                   "parts": [{"name": "FoundList", "text": "", "font": ARABIC_BODY, "size": 18, "color": INK,
                              "align": "right", "width": 196, "x": 228, "y": 84},
                             {"name": "FoundList2", "text": "", "font": ARABIC_BODY, "size": 18, "color": INK,
                              "align": "right", "width": 196, "x": 24, "y": 84},
                             {"name": "FoundPage", "text": "", "font": "Noto Sans", "size": 16, "color": SOFT,
                              "align": "center", "width": 400, "x": 24, "y": 448, "visible": False},
                             {"name": "FoundNext", "picture": "CircleFoundNext", "x": 24, "y": 480, "visible": False},
                             {"name": "FoundBack", "picture": "CircleFoundBack", "x": 368, "y": 480,
                              "visible": False},
                             {"name": "FoundClose", "picture": "CircleFoundClose", "x": 140, "y": 480}]},
    # The list's pages turn the way Arabic reads: the next page's button sits on the left and points left.
    "CircleFoundNext": {"control": True, "whole": True, "looks": [{"layers": [svg(ROUND, "round"), svg(ROUND, "back")]}]},
    "CircleFoundBack": {"control": True, "whole": True,
                        "looks": [{"layers": [svg(ROUND, "round"), svg(ROUND, "back-rtl")]}]},
    "CircleFoundClose": {"control": True, "whole": True,
                         "looks": [{"layers": [svg(NEXT, "next"), text("متابعة", 24, y=6, width=168, bold=True)]}]},
    "LevelsProblem": {"looks": [{"layers": [svg(NOTICE, "notice"),
                                            text("تعذّرت قراءة مراحل اللعبة", 28, y=32, x=24, width=400, bold=True),
                                            text("ملف المراحل تالف أو مفقود. أعد تثبيت التطبيق، وستبقى نجومك "
                                                 "ومراحلك المفتوحة محفوظة.", 20, y=92, x=24, width=400)]}]},
    "CircleNext": {"control": True, "whole": True,
                   "looks": [{"layers": [svg(NEXT, "next"), text("التالي", 24, y=6, width=168, bold=True)]}]},
    "CircleHome": {"control": True, "whole": True,
                   "looks": [{"layers": [svg(NEXT, "home"), text("المراحل", 24, y=6, width=168, bold=True)]}]},
    "CircleStars": {"looks": [{"layers": [svg(STARS, "empty", 0, 0), svg(STARS, "empty", 24, 0),
                                          svg(STARS, "empty", 48, 0)]}],
                    "parts": [{"name": f"Star_{k}", "picture": "CircleStar", "x": 48 - 24 * (k - 1), "y": 0,
                               "visible": False} for k in (1, 2, 3)]},
    "CircleStar": {"looks": [{"layers": [svg(STARS, "full")]}]},
}
for n in range(1, LEVELS + 1):
    pictures[f"CircleLevel{n}"] = {
        "control": True,
        "whole": True,
        "looks": [{"layers": [svg(LEVEL_BUTTON, look)]} for look in ("plain", "locked", "marked")],
        "parts": [{"name": "Tnumber", "text": str(n), "font": "Noto Sans", "size": 28, "bold": True, "color": INK,
                   "align": "center", "width": 72, "x": 0, "y": 14},
                  {"name": "Time_t", "text": "", "font": "Noto Sans", "size": 16, "color": INK, "x": 0, "y": 0,
                   "visible": False},
                  {"name": "STARTS", "picture": "CircleStars", "x": 0, "y": 80}]}
list_parts = []
for n in range(1, LEVELS + 1):
    row, column = divmod(n - 1, COLUMNS)
    list_parts.append({"name": f"Button_P{n}", "picture": f"CircleLevel{n}", "x": 396 - 92 * column,
                       "y": 24 + ROW_PITCH * row})
pictures["bl_Circle_Word"] = {
    "looks": [{"layers": [{"shapes": [{"kind": "rect", "points": [[0, 0], [480, 24 + ROW_PITCH * 8]],
                                       "fill": "#00000001"}]}]}],
    "parts": list_parts}
for page, (title, body) in enumerate(HOW_TO, start=1):
    pictures[f"CircleHowTo{page}"] = {"looks": [{"layers": [
        svg(PANEL, "panel"), text(title, 32, y=40, x=24, width=400, bold=True),
        text(body, 20, y=120, x=32, width=384, align="right"),
        text(f"{page} / {len(HOW_TO)}", 16, y=500, x=24, width=400, font="Noto Sans", colour=SOFT)]}]}


# ---- the screen ----
def control(name, picture, x, y, pages, **extra):
    c = {"name": name, "picture": picture, "x": x, "y": y, "pages": pages}
    c.update(extra)
    return c


FIRST_LEVEL_PAGE, LAST_LEVEL_PAGE = 2, LEVELS + 1
levels = [FIRST_LEVEL_PAGE, LAST_LEVEL_PAGE]
controls = [
    control("CircleBackground", "CircleBackground", 0, 0, [1, 506]),
    control("bl_Circle_Word", "bl_Circle_Word", 0, 120, [1]),
    control("CircleHeader", "CircleHeader", 0, 0, [1]),
    control("RETERN", "CircleRound", 408, 24, [1]),
    control("button_C_help", "CircleHelpPages", 16, 24, [1]),
    control("LevelsProblem", "LevelsProblem", 16, 200, [1], visible=False),
    control("Big_C", "Big_C", *WHEEL, levels),
    control("Ret_C", "CircleRound", 408, 496, levels),
    control("S_H", "CircleHelpButton", 16, 496, levels),
    control("Shuffle_C", "CircleShuffle", 16, 664, levels),
    control("Words_C", "CircleWordsButton", 408, 664, levels),
    control("WordMessage", "CircleMessage", *WHEEL, levels, visible=False, pointer=False),
]
# Each level page names its level at the leading edge beside the wheel, where neither the board, a trace nor the
# banner reaches.
controls.append({"name": "CircleLevelTitle", "text": "المرحلة", "font": ARABIC_TITLE, "size": 16, "bold": True,
                 "color": MUTED, "align": "center", "width": 80, "x": 396, "y": 568, "pages": levels,
                 "pointer": False})
for k in range(LEVELS):
    controls.append({"name": "CircleLevelNumber", "text": str(k + 1), "font": "Noto Sans", "size": 32, "bold": True,
                     "color": WHITE, "align": "center", "width": 80, "x": 396, "y": 598,
                     "pages": [FIRST_LEVEL_PAGE + k], "pointer": False})
for page in range(len(HOW_TO)):
    number = 500 + page
    controls.append(control("HowToCircle", f"CircleHowTo{page + 1}", 16, 96, [number]))
controls.append(control("B_C", "CircleNext", 16, 680, [500, 505]))
controls.append(control("ButtonHomee", "CircleHome", 296, 680, [500, 506]))
controls.append(control("exit_btn", "CircleExit", 408, 24, [500]))
pages = [{"number": 1, "label": "Start_Circal"}]
pages += [{"number": FIRST_LEVEL_PAGE + k, "label": f"R{k + 1}"} for k in range(LEVELS)]
pages += [500 + k for k in range(len(HOW_TO))]
screens = {"screens": [{"id": "WCircles", "layout": "rtl", "pages": pages, "controls": controls}]}

write_table(f"{ROOT}/pictures/wordcircle.json", {"pictures": pictures})
write_table(f"{ROOT}/screens/wordcircle.json", screens)
