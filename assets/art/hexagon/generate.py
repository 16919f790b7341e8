# generate.py: writes assets/screens/hexagon.json, assets/pictures/hexagon.json and the SVG files beside it: the
# board, its cells and pieces, the waiting tile, the tools, the menu and the nine how-to-play cards.
# Run it after changing the texts (texts.py) or the drawings: python3 generate.py
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svg_document import shadowed, write_svg, write_table
from texts import *

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ARTDIR = f"{ROOT}/art/hexagon"

INK, WHITE, ACCENT, MUTED, WRONG = "#1F2937", "#FFFFFF", "#F5A623", "#C9D6E8", "#E5484D"
# Each number keeps one colour, and also its own count of pips, so the board reads without colour.
NUMBER_FILL = {1: "#56B4E9", 2: "#009E73", 3: "#F0E442", 4: "#E69F00", 5: "#D55E00", 6: "#CC79A7", 7: "#0072B2",
               8: "#000000"}
NUMBER_INK = {1: INK, 2: INK, 3: INK, 4: INK, 5: INK, 6: INK, 7: WHITE, 8: ACCENT}

# The board: rows of 3, 4, 5, 4 and 3 cells, 69 apart in a row and 59 between rows, centred on x = 240.
ROWS = [3, 4, 5, 4, 3]
STEP_X, STEP_Y, TOP_Y, CENTRE_X = 69, 59, 184, 240
CELL_R = 38   # corner radius of a cell: 66 wide, so neighbours keep a thin gap
PIECE_R = 35

def cell_centres():
    out = []
    for r, n in enumerate(ROWS):
        left = CENTRE_X - (n - 1) * STEP_X / 2
        out += [(left + i * STEP_X, TOP_Y + r * STEP_Y) for i in range(n)]
    return out

def hex_points(cx, cy, r, flat=False):
    start = 0 if flat else -90
    pts = [(cx + r * math.cos(math.radians(start + 60 * k)), cy + r * math.sin(math.radians(start + 60 * k)))
           for k in range(6)]
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in pts)

def hexagon(cx, cy, r, fill, stroke="none", width=3, extra="", flat=False):
    return (f'<polygon points="{hex_points(cx, cy, r, flat)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linejoin="round" {extra}/>')

def digit(cx, cy, n, size, color):
    return (f'<text x="{cx}" y="{cy + size * 0.36:.1f}" font-family="Noto Sans" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" fill="{color}">{n}</text>')

def pips(cx, cy, n, r, color, radius=2.6):
    return "".join(f'<circle cx="{cx + r * math.cos(math.radians(-90 + 360 * k / n)):.2f}" '
                   f'cy="{cy + r * math.sin(math.radians(-90 + 360 * k / n)):.2f}" r="{radius}" fill="{color}"/>'
                   for k in range(n))

def placed_piece(cx, cy, n, r=PIECE_R, size=34):
    ring = f'<polygon points="{hex_points(cx, cy, r - 5)}" fill="none" stroke="{ACCENT}" stroke-width="3"/>' if n == 8 else ""
    return (hexagon(cx, cy, r, NUMBER_FILL[n], "#0B1F36", 3, 'stroke-opacity="0.35"') + ring +
            digit(cx, cy, n, size, NUMBER_INK[n]) + pips(cx, cy, n, r * 0.72, NUMBER_INK[n], r * 0.075))

def waiting_piece(cx, cy, n, r=PIECE_R, size=34):
    return (hexagon(cx, cy, r - 2, WHITE, NUMBER_FILL[n], 6) + digit(cx, cy, n, size, INK) +
            pips(cx, cy, n, r * 0.68, NUMBER_FILL[n], r * 0.08))

def path(d, color=INK, width=3, fill="none"):
    return (f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')

def svg(name, w, h, groups, pad=(6, 4)):
    write_svg(f"{ARTDIR}/{name}", w, h, groups, pad, shadowed)
    return f"art/hexagon/{name}"

def centred_svg(name, r, groups):
    # A drawing whose point (0, 0) is its centre, so a piece's place on the stage is its middle.
    body = "".join(f'\n  <g id="{gid}">{content}</g>' for gid, content in groups.items())
    with open(f"{ARTDIR}/{name}", "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{2 * r}" height="{2 * r}" '
                  f'viewBox="{-r} {-r} {2 * r} {2 * r}">{body}\n</svg>\n')
    return f"art/hexagon/{name}"

AR = {"font": "Noto Kufi Arabic", "bold": True, "color": INK, "align": "center"}
EN = {"font": "Noto Sans", "bold": True, "color": INK, "align": "center"}
AR_BODY = {"font": "Noto Naskh Arabic", "size": 22, "color": INK, "align": "start", "lineSpacing": 1.1}
EN_BODY = {"font": "Noto Sans", "size": 20, "color": INK, "align": "start", "lineSpacing": 1.1}

def text(s, style, x, y, width, **over):
    return {"text": s, **style, "x": x, "y": y, "width": width, **over}

pictures = {}

def bilingual(name, base, ar, en, control=False):
    pic = {"kind": "localised", "looks": [{"layers": base + ar}, {"layers": base + en}]}
    if control:
        pic["control"] = True
        pic["whole"] = True
    pictures[name] = pic

# ---- backdrop, board plate and cells ----
f_back = svg("backdrop.svg", 480, 800, {"backdrop": '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#0F2C4C"/><stop offset="1" stop-color="#1D4E7A"/></linearGradient></defs>'
             '<rect width="480" height="800" fill="url(#sky)"/>'}, pad=(0, 0))
pictures["HexBackdrop"] = {"looks": [{"svg": f_back, "group": "backdrop"}]}

# The plate under the cells: dark at rest, glowing in a new number's colour for a moment (look n + 1).
PLATE_R = 194
plate = {"rest": hexagon(240, 302, PLATE_R, "#0B2240", MUTED, 3, 'stroke-opacity="0.35" fill-opacity="0.75"', flat=True)}
for n in range(1, 8):
    plate[f"glow{n}"] = hexagon(240, 302, PLATE_R, NUMBER_FILL[n], NUMBER_FILL[n], 3, 'fill-opacity="0.45"', flat=True)
f_plate = svg("board.svg", 480, 620, plate, pad=(0, 0))
pictures["HexBoardPlate"] = {"svg": f_plate, "looks": [{"group": "rest"}] + [{"group": f"glow{n}"} for n in range(1, 8)]}

f_cell = centred_svg("cell.svg", 46, {
    "plain": hexagon(0, 0, CELL_R - 2, WHITE, MUTED, 3, 'fill-opacity="0.10" stroke-opacity="0.45"'),
    # Lit under the dragged tile: a wide rim that shows round the piece riding over it.
    "lit": hexagon(0, 0, CELL_R + 3, ACCENT, ACCENT, 6, 'fill-opacity="0.5"')})
pictures["HexCell"] = {"svg": f_cell, "looks": [{"group": "plain"}, {"group": "lit"}]}

# ---- pieces: number n on look n + 1, marked for the destruction tool on look n + 21 ----
groups = {"none": ""}
for n in range(1, 9):
    groups[f"n{n}"] = placed_piece(0, 0, n)
    groups[f"marked{n}"] = (placed_piece(0, 0, n) + hexagon(0, 0, PIECE_R + 1, "none", WRONG, 4, 'stroke-dasharray="7 5"')
                            + f'<circle cx="24" cy="-24" r="10" fill="{WRONG}"/>'
                            + path("M20 -28 l8 8 m0 -8 l-8 8", WHITE, 3))
f_piece = centred_svg("pieces.svg", 40, groups)
looks = [{"group": "none"}] + [{"group": f"n{n}"} for n in range(1, 9)] + [{"group": "none"}] * 12
looks += [{"group": f"marked{n}"} for n in range(1, 9)]
pictures["HexPiece"] = {"svg": f_piece, "looks": looks}

f_waiting = centred_svg("waiting.svg", 40, {f"n{n}": waiting_piece(0, 0, n) for n in range(1, 8)})
pictures["HexTilePiece"] = {"svg": f_waiting, "looks": [{"group": f"n{n}"} for n in range(1, 8)]}
# The waiting tile only places its two pieces; its six looks are its orientations.
NOTHING = {"shapes": [{"kind": "rect", "points": [[-1, -1], [1, 1]], "fill": "#00000000"}]}
# The layer the play page's pieces lie on, so that they leave with the page however the page is left.
pictures["HexPieceLayer"] = {"looks": [NOTHING]}
pictures["HexTile"] = {"looks": [NOTHING] * 6,
                    "parts": [{"name": "H1", "picture": "HexTilePiece", "x": 36, "y": 0},
                              {"name": "H2", "picture": "HexTilePiece", "x": -36, "y": 0}]}

# The star-burst over a new 8: eight looks of stars flying out and fading.
def star(cx, cy, r, color, opacity):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.radians(-90 + 36 * k)
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{color}" fill-opacity="{opacity:.2f}"/>'
bursts = {}
for f in range(8):
    t = (f + 1) / 8
    spread, fade = 20 + 60 * (1 - (1 - t) ** 2), 1 - t * 0.85
    body = f'<circle r="{30 + 30 * t:.1f}" fill="none" stroke="{ACCENT}" stroke-width="3" stroke-opacity="{fade:.2f}"/>'
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        body += star(spread * math.cos(a), spread * math.sin(a), 9 + 3 * (k % 2), ACCENT if k % 2 else WHITE, fade)
    bursts[f"burst{f + 1}"] = body
f_stars = centred_svg("stars.svg", 96, bursts)
pictures["HexStars"] = {"svg": f_stars, "looks": [{"group": f"burst{f + 1}"} for f in range(8)]}

# ---- play page panels and tools ----
CROWN = path("M14 40 l-4 -22 l10 8 l8 -14 l8 14 l10 -8 l-4 22 z", INK, 3, ACCENT)
STAR = ('<path d="M28 12 l5 10.5 l11.5 1.6 l-8.3 8 l2 11.4 l-10.2 -5.4 l-10.2 5.4 l2 -11.4 l-8.3 -8 l11.5 -1.6 z" '
        f'fill="{ACCENT}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
f_panel = svg("panels.svg", 176, 64, {
    "panel": f'<rect width="176" height="64" rx="16" fill="{WHITE}" filter="url(#shadow)"/>',
    "star": f'<g transform="translate(4 4)">{STAR}</g>',
    "crown": f'<g transform="translate(4 4)">{CROWN}</g>'})
NUMBER_STYLE = {"font": "Noto Sans", "size": 40, "bold": True, "color": INK, "align": "center", "width": 112}
pictures["HexScorePanel"] = {"looks": [{"layers": [{"svg": f_panel, "group": "panel"}, {"svg": f_panel, "group": "star"}]}]}
pictures["HexCrown"] = {"looks": [{"layers": [{"svg": f_panel, "group": "panel"}, {"svg": f_panel, "group": "crown"}]}],
                     "parts": [{"name": "MHST", "text": "250", **NUMBER_STYLE, "x": 56, "y": 4}]}

ICONS = {
    # Two pieces with an arrow turning round them.
    "turn": (hexagon(16, 24, 8, NUMBER_FILL[1], INK, 2) + hexagon(32, 24, 8, NUMBER_FILL[4], INK, 2)
             + path("M10 10 a16 16 0 0 1 26 -1 m0 -7 v7 h-7") + path("M38 38 a16 16 0 0 1 -26 1 m0 7 v-7 h7")),
    # A piece with two arrows swapping it.
    "change": (hexagon(24, 24, 10, WHITE, INK, 3) + path("M6 14 h8 m-4 -4 l4 4 l-4 4") + path("M42 34 h-8 m4 -4 l-4 4 l4 4")),
    # A hammer.
    "break": (path("M14 38 l14 -14", INK, 5) + f'<rect x="22" y="6" width="22" height="12" rx="3" fill="{WRONG}" '
              f'stroke="{INK}" stroke-width="3" transform="rotate(45 33 12)"/>'),
    # A wheel of fortune.
    "help": (f'<circle cx="24" cy="24" r="16" fill="{ACCENT}" stroke="{INK}" stroke-width="3"/>'
             + path("M24 8 v32 M8 24 h32 M12.7 12.7 l22.6 22.6 M35.3 12.7 l-22.6 22.6", INK, 2)
             + f'<circle cx="24" cy="24" r="4" fill="{WHITE}" stroke="{INK}" stroke-width="2"/>'),
    # A fresh board with a plus.
    "new": (hexagon(22, 26, 14, WHITE, INK, 3) + f'<circle cx="36" cy="12" r="9" fill="{ACCENT}" stroke="{INK}" '
            'stroke-width="2"/>' + path("M36 7 v10 M31 12 h10", INK, 2.5)),
}
TOOL_W, TOOL_H = 80, 64
tool_groups = {"button": f'<rect width="{TOOL_W}" height="{TOOL_H}" rx="12" fill="{WHITE}" filter="url(#shadow)"/>',
               "offer": f'<rect width="{TOOL_W}" height="{TOOL_H}" rx="12" fill="{ACCENT}" filter="url(#shadow)"/>',
               "resting": f'<rect width="{TOOL_W}" height="{TOOL_H}" rx="12" fill="#DCE4EE" filter="url(#shadow)"/>',
               "badge": f'<circle cx="{TOOL_W - 6}" cy="6" r="15" fill="{INK}" stroke="{WHITE}" stroke-width="2"/>'}
for name, icon in ICONS.items():
    tool_groups[name] = f'<g transform="translate({(TOOL_W - 48) / 2} {(TOOL_H - 48) / 2})">{icon}</g>'
f_tools = svg("tools.svg", TOOL_W + 12, TOOL_H + 12, tool_groups, pad=(4, 14))
BADGE_TEXT = {"font": "Noto Sans", "size": 18, "bold": True, "color": WHITE, "align": "center", "width": 30}

def tool(icon, back="button", badge=False):
    layers = [{"svg": f_tools, "group": back}, {"svg": f_tools, "group": icon}]
    if badge: layers.append({"svg": f_tools, "group": "badge"})
    return {"layers": layers}

badge_part = lambda name: [{"name": name, "text": "3", **BADGE_TEXT, "x": TOOL_W - 21, "y": -7}]
pictures["HexRotation"] = {"control": True, "whole": True, "looks": [tool("turn")]}
pictures["HexChangeTool"] = {"control": True, "whole": True, "looks": [tool("change", badge=True)],
                                  "parts": badge_part("T")}
pictures["HexDestructionTool"] = {"control": True, "whole": True, "looks": [tool("break", badge=True)],
                                  "parts": badge_part("T")}
# Look 2 offers the help wheel, once a tool is used up.
pictures["HexHelpButton"] = {"control": True, "whole": True, "looks": [tool("help", "resting", True), tool("help", "offer", True)],
                   "parts": badge_part("Help_T")}
pictures["HexNewGame"] = {"control": True, "whole": True, "looks": [tool("new")]}

# The tools and their captions stay above the banner strip at the bottom.
TOOL_X, TOOL_Y = [24, 112, 200, 288, 376], 616
CAPTION_Y = TOOL_Y + 70
# The row of tools reads the way the page does: the turn button comes first, on the right in Arabic.
TOOL_X_RTL = [480 - x - TOOL_W for x in TOOL_X]
caption = lambda lang, style: [text(TOOL_CAPTIONS[i][lang], {**style, "size": 16, "color": WHITE},
                                    (TOOL_X_RTL if lang == 0 else TOOL_X)[i] - 8, 0 if lang == 1 else -4, TOOL_W + 16)
                               for i in range(5)]
pictures["HexToolCaptions"] = {"kind": "localised", "looks": [{"layers": caption(0, AR)}, {"layers": caption(1, EN)}]}

# ---- menu ----
f_menu = svg("menu.svg", 448, 448, {
    "card": f'<rect width="448" height="448" rx="16" fill="{WHITE}" filter="url(#shadow)"/>',
    "board": "".join(placed_piece(224 + (x - 240) * 0.8, 228 + (y - 302) * 0.8, n, 28, 26)
                     for (x, y), n in zip(cell_centres(), [1, 2, 3, 2, 3, 4, 5, 4, 6, 8, 7, 6, 5, 4, 6, 3, 2, 5, 1]))})
bilingual("HexMenuCard", [{"svg": f_menu, "group": "card"}, {"svg": f_menu, "group": "board"}],
          [text(TITLE[0], {**AR, "size": 32}, 16, 12, 416), text(TAGLINE[0], {**AR_BODY, "align": "center"}, 24, 360, 400)],
          [text(TITLE[1], {**EN, "size": 32}, 16, 16, 416), text(TAGLINE[1], {**EN_BODY, "align": "center"}, 24, 364, 400)])
f_button = svg("button.svg", 320, 64, {
    "primary": f'<rect width="320" height="64" rx="12" fill="{ACCENT}" filter="url(#shadow)"/>',
    "secondary": f'<rect x="1.5" y="1.5" width="317" height="61" rx="12" fill="{WHITE}" stroke="{ACCENT}" stroke-width="3" '
                 'filter="url(#shadow)"/>',
    "next": f'<rect width="200" height="64" rx="12" fill="{ACCENT}" filter="url(#shadow)"/>',
    "arrow-right": path("M160 32 h20 m-8 -8 l8 8 l-8 8"),
    "arrow-left": path("M40 32 h-20 m8 -8 l-8 8 l8 8")})
for name, group, words in [("HexPlayButton", "primary", PLAY), ("HexHowToButton", "secondary", HOW_TO)]:
    bilingual(name, [{"svg": f_button, "group": group}], [text(words[0], {**AR, "size": 24}, 0, 8, 320)],
              [text(words[1], {**EN, "size": 24}, 0, 14, 320)], control=True)
# "Next" points the way the page reads: left in Arabic, right in English.
bilingual("HexNext", [{"svg": f_button, "group": "next"}],
          [{"svg": f_button, "group": "arrow-left"}, text(NEXT[0], {**AR, "size": 24}, 48, 8, 136)],
          [{"svg": f_button, "group": "arrow-right"}, text(NEXT[1], {**EN, "size": 24}, 16, 14, 136)], control=True)

# ---- how-to-play cards ----
def mini(cx, cy, n, r=24, waiting=False):
    return (waiting_piece if waiting else placed_piece)(cx, cy, n, r, 22)

def arrow(x1, x2, y):
    # The head points the way the arrow runs.
    d = 1 if x2 > x1 else -1
    return path(f"M{x1} {y} H{x2} m{-8 * d} -8 l{8 * d} 8 l{-8 * d} 8", INK, 3)

def touching(cx, cy, numbers, r=24):
    # Up to three pieces in a tight triangle, or two side by side.
    spots = [(cx - r * 0.87, cy + r * 0.75), (cx + r * 0.87, cy + r * 0.75), (cx, cy - r * 0.75)]
    return "".join(mini(x, y, n, r) for (x, y), n in zip(spots, numbers))

# Scenes that show a before and an after run the way the page reads, so in Arabic they are laid out mirrored; the
# numbers on the pieces stay as they are.
def scenes(rtl):
    X = (lambda x: 448 - x) if rtl else (lambda x: x)
    ahead = lambda x1, x2, y: arrow(X(x1), X(x2), y)
    icon = lambda x, y, body, scale=1.0, size=48: (f'<g transform="translate({X(x + size * scale) if rtl else x} {y}) '
                                                  f'scale({scale})">{body}</g>')
    return [
        "".join(hexagon(224 + dx, 100 + dy, 24, "#E8EEF5", MUTED, 3) for dx, dy in [(-42, 0), (0, 0), (42, 0), (-21, 36), (21, 36)])
        + mini(203, 210, 1, waiting=True) + mini(245, 210, 2, waiting=True) + path("M300 220 v-70 m-8 8 l8 -8 l8 8", ACCENT, 4),
        touching(X(130), 130, [2, 2, 2]) + ahead(190, 260, 140) + mini(X(320), 140, 3, 30),
        touching(X(110), 130, [2, 2, 2]) + ahead(160, 196, 140) + touching(X(250), 130, [3, 3, 3]) + ahead(300, 336, 140)
        + mini(X(376), 140, 4, 30),
        "".join(mini(X(64 + 46 * i), 140, i + 1, 22) for i in range(8)),
        touching(X(150), 130, [2, 2, 2]) + f'<text x="{X(300)}" y="155" font-family="Noto Sans" font-weight="bold" '
        f'font-size="44" text-anchor="middle" fill="{INK}">+6</text>',
        mini(190, 140, 3, 28, True) + mini(250, 140, 5, 28, True) + path("M170 92 a60 60 0 0 1 100 0 m0 -12 v12 h-12", ACCENT, 4)
        + path("M270 188 a60 60 0 0 1 -100 0 m0 12 v-12 h12", ACCENT, 4),
        mini(X(140), 140, 2, 30, True) + icon(200, 116, ICONS["change"]) + mini(X(310), 140, 4, 30, True),
        mini(180, 150, 5, 30) + f'<g transform="translate(196 84) scale(1.3)">{ICONS["break"]}</g>' + mini(300, 150, 8, 30),
        icon(120, 100, ICONS["help"], 1.6) + icon(250, 100, CROWN, 1.6),
    ]
how_groups = {"card": f'<rect width="448" height="592" rx="16" fill="{WHITE}" filter="url(#shadow)"/>'}
for lang, rtl in (("ar", True), ("en", False)):
    for i, scene in enumerate(scenes(rtl)):
        how_groups[f"scene{i + 1}-{lang}"] = f'<g transform="translate(0 64)">{scene}</g>'
for i in range(9):
    for lang, first in (("ar", 8), ("en", 0)):
        # Page dots fill the way the page reads: from the right in Arabic.
        dots = ""
        for k in range(9):
            place = 8 - k if lang == "ar" else k
            dots += (f'<circle cx="{152 + 18 * place}" cy="560" r="6" fill="{ACCENT if k == i else "#DCE4EE"}" '
                     f'stroke="{INK if k == i else "none"}" stroke-width="2"/>')
        how_groups[f"dots{i + 1}-{lang}"] = dots
f_how = svg("how_to.svg", 448, 592, how_groups)
for i, ((title_ar, title_en), (body_ar, body_en)) in enumerate(HOW_TO_PAGES):
    base = [{"svg": f_how, "group": "card"}]
    bilingual(f"HexHowTo{i + 1}", base,
              [{"svg": f_how, "group": f"scene{i + 1}-ar"}, {"svg": f_how, "group": f"dots{i + 1}-ar"}, text(title_ar, {**AR, "size": 32}, 16, 16, 416),
               text(body_ar, AR_BODY, 32, 336, 384)],
              [{"svg": f_how, "group": f"scene{i + 1}-en"}, {"svg": f_how, "group": f"dots{i + 1}-en"}, text(title_en, {**EN, "size": 32}, 16, 20, 416),
               text(body_en, EN_BODY, 32, 340, 384)])

# ---- the screen ----
def control(name, picture, x, y, pages, **extra):
    c = {"name": name, "picture": picture, "x": x, "y": y, "pages": pages if isinstance(pages, list) else [pages]}
    c.update(extra)
    return c

controls = [control("HexBackdrop", "HexBackdrop", 0, 0, [1, 23], pointer=False),
            control("RETERNH", "ShellReturn", 16, 16, 1, mirror=True),
            control("BUT_G1", "HexMenuCard", 16, 96, 1),
            control("btnStartGameH", "HexPlayButton", 80, 576, 1),
            control("btn_helpH", "HexHowToButton", 80, 656, 1),
            control("HexBoard", "HexBoardPlate", 0, 0, 2, pointer=False)]
controls += [control(f"hex_{i}", "HexCell", x, y, 2, pointer=False) for i, (x, y) in enumerate(cell_centres())]
# The score comes first after the return button, the best score after it, in either reading direction; what each
# panel holds does not mirror.
controls += [control("HexScorePanel", "HexScorePanel", 88, 16, 2, mirrored={"x": 216}),
             {"name": "Text_scores", "text": "0", **NUMBER_STYLE, "x": 144, "y": 20, "pages": [2], "mirrored": {"x": 272}},
             control("Crown", "HexCrown", 280, 16, 2, mirrored={"x": 24})]
TOOLS = [("Rotation", "HexRotation"), ("Button_change_HEXA", "HexChangeTool"), ("Button_destruction", "HexDestructionTool"),
         ("S_H", "HexHelpButton"), ("NewGam", "HexNewGame")]
# Mirrored by the buttons' own width: the counter badges stick out of their drawn boxes.
for (name, picture), x, x_rtl in zip(TOOLS, TOOL_X, TOOL_X_RTL):
    controls.append(control(name, picture, x, TOOL_Y, 2, mirrored={"x": x_rtl}))
controls += [control("HexToolCaptions", "HexToolCaptions", 0, CAPTION_Y, 2, pointer=False),
             control("Ret_C", "ShellReturn", 16, 16, 2, mirror=True),
             control("HexPieces", "HexPieceLayer", 0, 0, 2)]
for i in range(9):
    controls.append(control(f"BUT_Gb{i + 1}", f"HexHowTo{i + 1}", 16, 96, 15 + i))
controls += [control("B_h", "HexNext", 264, 712, [15, 22], mirrored={"x": 16}),
             control("ButtonHomeh", "ShellReturn", 16, 16, [15, 23], mirror=True)]

pages = [{"number": 1, "label": "menu"}, {"number": 2, "label": "game"}, {"number": 15, "label": "howtoplay"}]
pages += list(range(16, 24))
screens = {"screens": [{"id": "HEXA_GAME", "pages": pages, "controls": controls, "layout": "ltr"}]}

write_table(f"{ROOT}/pictures/hexagon.json", {"pictures": pictures})
write_table(f"{ROOT}/screens/hexagon.json", screens)
