# generate.py: writes assets/pictures/helpwheel.json and the SVG files beside it: the help wheel overlay that the
# word-circle and hexagon games open. Run it after changing the drawing: python3 generate.py
#
# The result of a spin is the last sector, in the order 1 to 5, whose bounding rectangle overlaps the marker's
# after the disc has turned. Rotated rectangles grow, so the angles at which the result changes are not those of
# evenly cut sectors: this generator finds them for the drawn rims and marker, and paints each number's wedge
# exactly over the angles that give that number.
import math, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from svg_document import write_svg, write_table

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = "art/helpwheel"
INK, ACCENT, SUCCESS, MUTED, WHITE = "#1F2937", "#F5A623", "#2BB673", "#C9D6E8", "#FFFFFF"
SECTOR_COLOURS = ["#E69F00", "#56B4E9", "#009E73", "#F0E442", "#CC79A7"]
CENTRE = (240, 360)
RADIUS = 150
RIM_INNER = 140          # the rims p1..p5 are the outer 10 px of each sector
MARKER = (-2, -150, 2, -144)  # the marker's hit area, relative to the disc centre
NUMBER_RADIUS = 104


def svg_file(name, w, h, groups, pad=(6, 4)):
    write_svg(f"{ROOT}/{ART}/{name}", w, h, groups, pad)
    return f"{ART}/{name}"


def polar(radius, degrees):
    """A point at `degrees` clockwise from the top, on a screen whose y grows downward."""
    t = math.radians(degrees)
    return radius * math.sin(t), -radius * math.cos(t)


def rim_points(k, start, end):
    steps = max(2, int((end - start) * 2))
    arc = [start + (end - start) * i / steps for i in range(steps + 1)]
    return [polar(RADIUS, a) for a in arc] + [polar(RIM_INNER, a) for a in reversed(arc)]


def bounding(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return math.floor(min(xs)), math.floor(min(ys)), math.ceil(max(xs)), math.ceil(max(ys))


# The rims that the rule tests are cut evenly, 72 degrees each, the first centred on the top.
RIM_SPANS = [(72 * k - 36, 72 * k + 36) for k in range(5)]
RIM_RECTS = [bounding(rim_points(k, *RIM_SPANS[k])) for k in range(5)]


def turned_box(rect, degrees):
    x0, y0, x1, y1 = rect
    t = math.radians(degrees)
    corners = [(x * math.cos(t) - y * math.sin(t), x * math.sin(t) + y * math.cos(t))
               for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1))]
    return (min(c[0] for c in corners), min(c[1] for c in corners), max(c[0] for c in corners),
            max(c[1] for c in corners))


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def result_at(turn):
    won = None
    for k in range(5):
        if overlaps(turned_box(RIM_RECTS[k], turn), MARKER):
            won = k + 1
    return won


def wedge_spans():
    """For each number, the span of disc angles (clockwise from the drawn top) that stops under the marker."""
    samples = 36000
    owner = [result_at(i * 360 / samples) for i in range(samples)]
    # A turn of t brings the disc angle -t under the marker.
    changes = [i for i in range(samples) if owner[i] != owner[i - 1]]
    spans = {}
    for n, i in enumerate(changes):
        j = changes[(n + 1) % len(changes)]
        first_turn, last_turn = i * 360 / samples, j * 360 / samples
        spans[owner[i]] = ((-last_turn) % 360, (-first_turn) % 360)
    return spans


SPANS = wedge_spans()


def arc_path(r_outer, start, end, r_inner=0):
    if end < start:
        end += 360
    large = 1 if end - start > 180 else 0
    x0, y0 = polar(r_outer, start)
    x1, y1 = polar(r_outer, end)
    if r_inner == 0:
        return f'M0 0 L{x0:.2f} {y0:.2f} A{r_outer} {r_outer} 0 {large} 1 {x1:.2f} {y1:.2f} Z'
    x2, y2 = polar(r_inner, end)
    x3, y3 = polar(r_inner, start)
    return (f'M{x0:.2f} {y0:.2f} A{r_outer} {r_outer} 0 {large} 1 {x1:.2f} {y1:.2f} '
            f'L{x2:.2f} {y2:.2f} A{r_inner} {r_inner} 0 {large} 0 {x3:.2f} {y3:.2f} Z')


def middle(span):
    start, end = span
    if end < start:
        end += 360
    return (start + end) / 2


# ---- the disc: five wedges painted over the angles that win their number ----
R = RADIUS + 8
disc = (f'<circle r="{R}" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" transform="translate(0 4)"/>'
        f'<circle r="{R}" fill="{WHITE}"/>')
for n in range(1, 6):
    disc += f'<path d="{arc_path(RADIUS, *SPANS[n])}" fill="{SECTOR_COLOURS[n - 1]}" stroke="{WHITE}" stroke-width="3"/>'
disc += f'<circle r="58" fill="{WHITE}"/>'
DISC = svg_file("disc.svg", 2 * R, 2 * R, {"disc": f'<g transform="translate({R} {R})">{disc}</g>'}, pad=(8, 6))


def disc_layer(path, group):
    # The disc document starts at its margin; its centre is the picture's origin.
    return {"svg": path, "group": group, "x": -R - 8, "y": -R - 6}


# ---- the rims p1..p5: nearly clear outer bands whose documents are exactly their bounding rectangles ----
rims = []
for k in range(5):
    x0, y0, x1, y1 = RIM_RECTS[k]
    points = " ".join(f"{x - x0:.2f},{y - y0:.2f}" for x, y in rim_points(k, *RIM_SPANS[k]))
    path = svg_file(f"rim{k + 1}.svg", x1 - x0, y1 - y0,
                    {"rim": f'<polygon points="{points}" fill="{WHITE}" fill-opacity="0.18"/>'}, pad=(0, 0))
    rims.append((path, x0, y0))

# ---- the numbers: a badge with the digit; the animation swells it in the accent colour ----
PULSE = [26, 30, 34, 36, 34, 32, 30]
number_groups = {"plain": f'<circle cx="40" cy="40" r="26" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>'}
for i, r in enumerate(PULSE):
    number_groups[f"won{i}"] = (f'<circle cx="40" cy="40" r="{r}" fill="{ACCENT}" stroke="{INK}" stroke-width="3"/>')
NUMBERS = svg_file("number.svg", 80, 80, number_groups, pad=(0, 0))

# ---- the marker above the disc, and its hit area ----
marker = (f'<path d="M4 4 H44 L24 40 Z" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" '
          f'transform="translate(0 4)"/><path d="M4 4 H44 L24 40 Z" fill="{ACCENT}" stroke="{INK}" stroke-width="3" '
          f'stroke-linejoin="round"/>')
MARKER_SVG = svg_file("marker.svg", 48, 44, {"marker": marker})
AREA = svg_file("marker_area.svg", MARKER[2] - MARKER[0], MARKER[3] - MARKER[1],
                {"area": f'<rect width="{MARKER[2] - MARKER[0]}" height="{MARKER[3] - MARKER[1]}" fill="{INK}" '
                         f'fill-opacity="0.01"/>'}, pad=(0, 0))

# ---- the spin button in the hub: ready (a play sign), spinning (turning arrows), stopped (a tick) ----
def round_button(fill, icon):
    return (f'<circle cx="44" cy="44" r="44" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" '
            f'transform="translate(0 4)"/><circle cx="44" cy="44" r="44" fill="{fill}"/>'
            f'<g fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">'
            f'{icon}</g>')


BUTTON = svg_file("button.svg", 88, 88, {
    "ready": round_button(ACCENT, f'<path d="M36 28 L62 44 L36 60 Z" fill="{INK}"/>'),
    "spinning": round_button(MUTED, '<path d="M26 44 a18 18 0 0 1 31 -12.5"/><path d="M57 24 v8 h-8"/>'
                                    '<path d="M62 44 a18 18 0 0 1 -31 12.5"/><path d="M31 64 v-8 h8"/>'),
    "stopped": round_button(SUCCESS, '<path d="M28 45 l11 11 l21 -23"/>'),
})

# ---- the panel, the close button and the two answer buttons ----
def card(w, h, r, fill):
    return (f'<rect width="{w}" height="{h}" rx="{r}" fill="#000000" fill-opacity="0.25" filter="url(#shadow)" '
            f'transform="translate(0 4)"/><rect width="{w}" height="{h}" rx="{r}" fill="{fill}"/>')


PANEL = svg_file("panel.svg", 448, 640, {"panel": card(448, 640, 16, WHITE)})
BACKDROP = svg_file("backdrop.svg", 480, 800, {"backdrop": '<rect width="480" height="800" fill="#0F2C4C" '
                                                           'fill-opacity="0.88"/>'}, pad=(0, 0))
CLOSE = svg_file("close.svg", 56, 56, {"close": card(56, 56, 28, "#EEF3F9") +
                                       f'<path d="M20 20 L36 36 M36 20 L20 36" stroke="{INK}" stroke-width="3" '
                                       f'stroke-linecap="round"/>'})
ANSWER = svg_file("answer.svg", 168, 56, {"yes": card(168, 56, 12, ACCENT), "no": card(168, 56, 12, "#EEF3F9")})
NOTICE = svg_file("notice.svg", 448, 40, {"notice": card(448, 40, 12, "#EEF3F9")})


# ---- texts ----
def text(words, size, lang, y=0, width=416, bold=False, x=0, colour=INK):
    return {"text": words, "font": ("Noto Kufi Arabic" if bold else "Noto Naskh Arabic") if lang == 0 else "Noto Sans",
            "size": size, "bold": bold, "color": colour, "align": "center", "width": width, "x": x, "y": y}


TITLE = ("عجلة المساعدة", "Help wheel")
HINT = ("اضغط الزر في وسط العجلة لتدور، ثم اضغطه مرة أخرى لتأخذ ما ربحت.",
        "Press the button in the middle to spin, then press it again to collect what you won.")
OFFER = ("هل تشاهد إعلانًا قصيرًا يدعم نبيه؟", "Watch an advertisement to support Nabih?")
YES = ("نعم", "Yes")
NO = ("لا", "No")
NOTICE_TEXT = ("بلا إعلانات", "No advertisements")


def language_looks(pair, size, bold=False, layer=None, width=416):
    looks = []
    for lang in (0, 1):
        layers = [layer] if layer else []
        layers.append(text(pair[lang], size, lang, width=width, bold=bold, y=8 if layer else 0))
        looks.append({"layers": layers})
    return looks


def part(name, picture, x, y, mirrored_x=None, visible=True):
    p = {"name": name, "picture": picture, "x": x, "y": y}
    if mirrored_x is not None:
        p["mirrored"] = {"x": mirrored_x}
    if not visible:
        p["visible"] = False
    return p


pictures = {
    "HelpWheel": {
        "layout": "ltr",
        "looks": [{"layers": [{"svg": BACKDROP, "group": "backdrop"}, {"svg": PANEL, "group": "panel", "x": 16,
                                                                         "y": 72}]}],
        "parts": [
            part("WheelTitle", "HelpWheelTitle", 32, 96),
            part("wheel", "HelpWheelDisc", *CENTRE),
            part("indicator", "HelpWheelMarker", CENTRE[0], CENTRE[1] - RADIUS - 18),
            part("button_Wheel", "HelpWheelButton", CENTRE[0] - 44, CENTRE[1] - 44),
            part("Close", "HelpWheelClose", 392, 88, mirrored_x=32),
            part("WheelHint", "HelpWheelHint", 32, 528),
            part("YesNoAdsMove", "HelpWheelOffer", 32, 596),
            part("YES", "HelpWheelYes", 256, 640, mirrored_x=56),
            part("NO", "HelpWheelNo", 56, 640, mirrored_x=256),
            part("SymbolNoADS", "HelpWheelNoAds", 16, 16, visible=False),
        ],
    },
    "HelpWheelTitle": {"looks": language_looks(TITLE, 32, bold=True)},
    "HelpWheelHint": {"looks": language_looks(HINT, 20)},
    "HelpWheelOffer": {"looks": language_looks(OFFER, 20)},
    "HelpWheelDisc": {
        "looks": [{"layers": [disc_layer(DISC, "disc")]}],
        "parts": [part(f"p{k + 1}", f"HelpWheelRim{k + 1}", x0, y0) for k, (_, x0, y0) in enumerate(rims)] +
                 [part(f"number_{n}", f"HelpWheelNumber{n}", round(polar(NUMBER_RADIUS, middle(SPANS[n]))[0]) - 40,
                       round(polar(NUMBER_RADIUS, middle(SPANS[n]))[1]) - 40) for n in range(1, 6)],
    },
    "HelpWheelMarker": {
        "looks": [{"layers": [{"svg": MARKER_SVG, "group": "marker", "x": -24, "y": -4}]}],
        "parts": [part("hArea", "HelpWheelMarkerArea", MARKER[0], MARKER[1] + RADIUS + 18)],
    },
    "HelpWheelMarkerArea": {"looks": [{"layers": [{"svg": AREA, "group": "area"}]}]},
    "HelpWheelButton": {"control": True, "whole": True,
                        "looks": [{"label": label, "layers": [{"svg": BUTTON, "group": label}]}
                                  for label in ("ready", "spinning", "stopped")]},
    "HelpWheelClose": {"control": True, "whole": True, "looks": [{"layers": [{"svg": CLOSE, "group": "close"}]}]},
    "HelpWheelYes": {"control": True, "whole": True,
                     "looks": language_looks(YES, 24, bold=True, layer={"svg": ANSWER, "group": "yes"}, width=168)},
    "HelpWheelNo": {"control": True, "whole": True,
                    "looks": language_looks(NO, 24, bold=True, layer={"svg": ANSWER, "group": "no"}, width=168)},
    "HelpWheelNoAds": {"looks": language_looks(NOTICE_TEXT, 16, layer={"svg": NOTICE, "group": "notice"},
                                               width=448)},
}
for k, (path, _, _) in enumerate(rims):
    pictures[f"HelpWheelRim{k + 1}"] = {"looks": [{"layers": [{"svg": path, "group": "rim"}]}]}
for n in range(1, 6):
    digit = lambda colour: {"text": str(n), "font": "Noto Sans", "size": 40, "bold": True, "color": colour,
                            "align": "center", "width": 80, "x": 0, "y": 12}
    looks = [{"label": "plain", "layers": [{"svg": NUMBERS, "group": "plain"}, digit(INK)]}]
    looks += [{"layers": [{"svg": NUMBERS, "group": f"won{i}"}, digit(INK)]} for i in range(len(PULSE))]
    pictures[f"HelpWheelNumber{n}"] = {"looks": looks}

write_table(f"{ROOT}/pictures/helpwheel.json", {"pictures": pictures})
