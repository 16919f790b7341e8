# scenes.py: the illustrations of the how-to pages and the intro previews, as SVG fragments in a 448 x 320 card.
import math

INK = "#1F2937"; ACC = "#F5A623"; OK = "#2BB673"; BAD = "#E5484D"; MUTED = "#C9D6E8"; SOFT = "#EEF3F9"
OI = ["#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7", "#000000"]

def rect(x, y, w, h, fill="#FFFFFF", rx=12, stroke=None, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}{extra}/>'

def circle(cx, cy, r, fill="#FFFFFF", stroke=None, sw=3):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'

def path(d, stroke=INK, sw=3, fill="none"):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"/>'

def text(x, y, s, size=28, fill=INK, weight="bold", family="Noto Sans"):
    # Centred on (x, y); the baseline sits a third of the size below the centre.
    return (f'<text x="{x}" y="{y + size * 0.35:.1f}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="middle">{s}</text>')

def hand(x, y, s=1.0):
    # A pointing finger whose tip is at (x, y).
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M0 0 q-6 0 -6 8 v26 l-8 -6 q-7 -4 -10 3 l16 22 q4 6 12 6 h14 q10 0 12 -10 l3 -18 '
            f'q1 -8 -7 -8 q-2 -7 -9 -5 q-3 -6 -10 -3 v-9 q0 -8 -6 -8 z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/></g>')

def swipe(x1, y, x2):
    d = 1 if x2 > x1 else -1
    return path(f"M{x1} {y} H{x2} m{-14*d} -12 l{14*d} 12 l{-14*d} 12", stroke=ACC, sw=6)

def ink_on(fill):
    # Dark ink reads on every surface but the error red, which takes white.
    return "#FFFFFF" if fill == BAD else INK

def tile(x, y, s, label=None, fill="#FFFFFF", stroke=None, size=None):
    out = rect(x, y, s, s, fill, 12, stroke or MUTED, 3)
    if label is not None:
        out += text(x + s / 2, y + s / 2, label, size or int(s * 0.42), ink_on(fill))
    return out

def grid(cols, rows, x, y, s, gap, cell):
    out = ""
    for r in range(rows):
        for c in range(cols):
            out += cell(c, r, x + c * (s + gap), y + r * (s + gap))
    return out

def eye(cx, cy):
    return path(f"M{cx-28} {cy} q28 -26 56 0 q-28 26 -56 0 z") + circle(cx, cy, 9, INK)

def stopwatch(cx, cy, seconds):
    # A stopwatch with the seconds on its face: it reads the same in both languages.
    return (rect(cx - 7, cy - 39, 14, 10, INK, 3) + path(f"M{cx + 20} {cy - 24} l6 -6", INK, 4) +
            circle(cx, cy, 28, ACC, INK, 3) + text(cx, cy + 2, seconds, 24, INK))

def shape(kind, cx, cy, r, fill):
    if kind == 0: return circle(cx, cy, r, fill)
    if kind == 1: return rect(cx - r, cy - r, 2 * r, 2 * r, fill, 4)
    if kind == 2: return f'<path d="M{cx} {cy-r} L{cx+r} {cy+r*0.8} L{cx-r} {cy+r*0.8} z" fill="{fill}"/>'
    if kind == 3:
        pts = " ".join(f"{cx + r*math.cos(math.pi/2 + k*math.pi/5) * (1 if k % 2 == 0 else 0.45):.1f},"
                       f"{cy - r*math.sin(math.pi/2 + k*math.pi/5) * (1 if k % 2 == 0 else 0.45):.1f}" for k in range(10))
        return f'<polygon points="{pts}" fill="{fill}"/>'
    if kind == 4: return f'<path d="M{cx} {cy-r} L{cx+r} {cy} L{cx} {cy+r} L{cx-r} {cy} z" fill="{fill}"/>'
    return f'<path d="M{cx-r/3} {cy-r} h{2*r/3} v{2*r/3} h{2*r/3} v{2*r/3} h-{2*r/3} v{2*r/3} h-{2*r/3} v-{2*r/3} h-{2*r/3} v-{2*r/3} h{2*r/3} z" fill="{fill}"/>'

# ---- the scenes, one list per exercise (one entry per how-to page), and the intro previews ----

def ex1(p):
    # The board in the middle, the eye on one side, the six seconds and the done button on the other, apart.
    if p == 0:
        nums = [4, 9, 1, 12, 7, 3, 10, 6, 2]
        return (grid(3, 3, 118, 48, 64, 10, lambda c, r, x, y: tile(x, y, 64, nums[r * 3 + c])) +
                eye(60, 160) + stopwatch(388, 104, "6") + rect(352, 196, 72, 48, OK, 12) +
                path("M372 220 l10 10 l18 -20", INK, 4))
    # The tapped tile sits in the bottom row, so the hand below it covers no other number.
    nums = [5, 12, 8, 3, 7, 1, 9, 6, 2, 10, 11, 4]
    marks = {0: OK, 1: BAD, 10: OK}
    return (grid(3, 4, 130, 12, 56, 10, lambda c, r, x, y: tile(x, y, 56, nums[r * 3 + c], marks.get(r * 3 + c, "#FFFFFF"))) +
            hand(224, 258, 0.8))

SCENES = {1: ex1}

