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

def face(cx, cy, r, smile=True, boy=True, fill="#F6C89F"):
    hair = (f'<path d="M{cx-r} {cy-4} q0 {-r-8} {r} {-r-4} q{r} -4 {r} {r+4} q-{r*0.6} -{r*0.5} -{r*2} 0 z" fill="#5A3B22"/>'
            if boy else
            f'<path d="M{cx-r-6} {cy+r*0.6} q-4 {-r*2.2} {r+6} {-r*1.7} q{r+10} {r*0.3} {r+6} {r*2.3} '
            f'q-4 -{r*0.9} -{r*0.5} -{r*1.3} q-{r} {r*0.2} -{r*1.6} 0 q-{r*0.4} {r*0.4} -{r*0.4} {r*1.5} z" fill="#8C4A2F"/>')
    mouth = (path(f"M{cx-r*0.4} {cy+r*0.3} q{r*0.4} {r*0.35} {r*0.8} 0", INK, 3) if smile
             else path(f"M{cx-r*0.35} {cy+r*0.45} h{r*0.7}", INK, 3))
    return (circle(cx, cy, r, fill) + hair + circle(cx - r * 0.35, cy - r * 0.1, 4, INK) +
            circle(cx + r * 0.35, cy - r * 0.1, 4, INK) + mouth)

def bird(cx, cy, face_right=True, kind=0, s=1.0):
    f = 1 if face_right else -1
    body = OI[4] if kind == 0 else OI[5]
    return (f'<g transform="translate({cx} {cy}) scale({f*s} {s})">'
            f'<ellipse cx="0" cy="0" rx="22" ry="14" fill="{body}"/>'
            f'<path d="M-6 -4 q-10 -22 -22 -18 q6 14 18 22 z" fill="{body}" stroke="#FFFFFF" stroke-width="2"/>'
            f'<circle cx="14" cy="-12" r="10" fill="{body}"/>'
            f'<circle cx="17" cy="-14" r="3" fill="#FFFFFF"/>'
            f'<path d="M23 -12 l9 3 l-9 3 z" fill="{ACC}"/></g>')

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

def ex6(p):
    col = [0, 1, 0, 0, 1, 0, 1, 1]
    kinds = [(0, OI[4]), (1, OI[5]), (2, OI[2]), (4, OI[6])]
    pieces = "".join(shape(kinds[k][0], 224, 30 + 30 * i, 12, kinds[k][1]) for i, k in enumerate(col))
    keys = rect(24, 110, 72, 72, SOFT) + shape(0, 60, 146, 20, OI[4]) + rect(352, 110, 72, 72, SOFT) + shape(1, 388, 146, 20, OI[5])
    if p == 0: return pieces + keys
    if p == 1: return pieces + keys + swipe(260, 256, 360) + hand(300, 262)
    if p == 2: return pieces + keys + shape(1, 330, 150, 14, OI[5]) + path("M236 240 Q300 240 318 170", ACC, 4)
    return pieces + keys + rect(24, 196, 72, 72, SOFT) + shape(2, 60, 232, 20, OI[2]) + rect(352, 196, 72, 72, SOFT) + shape(4, 388, 232, 20, OI[6])

def flock(face_right, kind, x0=120, y0=60):
    return "".join(bird(x0 + 70 * (k % 3) + (k // 3) * 16, y0 + 56 * (k // 3), face_right, kind, 0.9) for k in range(9))

def ex7(p):
    if p == 0: return flock(True, 0)
    if p == 1: return flock(False, 0) + path("M96 260 H352 m-16 -12 l16 12 l-16 12", MUTED, 5)
    if p == 2: return flock(False, 0) + path("M96 260 H352 m-16 -12 l16 12 l-16 12", MUTED, 5) + swipe(120, 292, 330)
    if p == 3: return flock(False, 1) + path("M96 260 H352 m-16 -12 l16 12 l-16 12", MUTED, 5) + swipe(330, 292, 120)
    if p == 4: return flock(True, 1) + path("M96 260 H352 m-16 -12 l16 12 l-16 12", OK, 5) + path("M380 40 l10 10 l20 -22", OK, 5)
    return bird(140, 140, True, 0, 2.0) + bird(310, 140, True, 1, 2.0) + text(140, 230, "1", 32) + text(310, 230, "2", 32)

def name_bar(x, y, w=104, fill=SOFT, stroke=MUTED):
    return rect(x, y, w, 36, fill, 12, stroke) + path(f"M{x+20} {y+18} h{w-40}", MUTED, 6)

def ex8(p):
    three = face(96, 90, 40, True, True) + face(224, 90, 40, True, False, "#D9A57B") + face(352, 90, 40, False, True, "#C68B59")
    bars = name_bar(44, 150) + name_bar(172, 150) + name_bar(300, 150)
    if p == 0: return three + bars
    if p == 1: return three + bars + stopwatch(224, 256, "3")
    if p == 2: return face(224, 110, 50, True, False, "#D9A57B") + "".join(rect(x, 70, 80, 80, SOFT, 40) for x in (40, 328))
    if p == 3: return face(224, 90, 48, True, False, "#D9A57B") + name_bar(44, 180) + name_bar(172, 180, fill=OK, stroke=OK) + name_bar(300, 180) + hand(236, 210)
    if p == 4: return three + path("M60 210 q164 60 328 0 m-14 -4 l14 4 l-6 14", ACC, 4)
    return face(224, 100, 56, True, True) + path("M300 40 l10 10 l20 -22", OK, 5) + path("M114 40 l10 10 l20 -22", OK, 5)

def pads(lit=None, tapped=None):
    out = ""
    for k in range(6):
        cx, cy = 104 + (k % 3) * 120, 76 + (k // 3) * 120
        f = OI[[0, 1, 2, 3, 5, 6][k]]
        out += circle(cx, cy, 48 if k == lit else 42, f, "#FFFFFF" if k == lit else None, 6)
    if tapped is not None:
        out += hand(104 + (tapped % 3) * 120, 76 + (tapped // 3) * 120 + 10)
    return out

def ex11(p):
    if p == 0: return pads()
    if p == 1: return pads(lit=1) + path("M330 250 q20 -30 0 -60 m20 70 q30 -40 0 -80", ACC, 4)
    if p == 2: return pads(lit=4) + eye(224, 290)
    if p == 3: return pads(tapped=1)
    if p == 4: return pads() + "".join(circle(120 + 36 * k, 292, 12, ACC if k < 4 else OK) for k in range(5))
    if p == 5: return circle(224, 150, 96, SOFT, MUTED) + path("M224 150 V86 M224 150 l44 24", INK, 5) + path("M360 200 V100 m-12 14 l12 -14 l12 14", OK, 5)
    return pads(tapped=3) + path("M330 36 l36 36 m0 -36 l-36 36", BAD, 6)

def ex12(p):
    slots = ""
    for k in range(8):
        cx, cy = 72 + (k % 4) * 100, 180 + (k // 4) * 72
        slots += rect(cx - 32, cy - 28, 64, 56, ACC if k in (1, 6) else SOFT, 12, MUTED) + shape(k % 6, cx, cy, 16, "#FFFFFF" if k in (1, 6) else MUTED)
    if p == 0: return slots + shape(1, 172, 40, 20, OI[5]) + path("M172 68 V120", ACC, 4) + hand(190, 56)
    return slots + stopwatch(360, 64, "+1") + shape(1, 172, 180, 20, OI[5]) + path("M92 56 h80 m-14 -10 l14 10 l-14 10", ACC, 4) + text(60, 56, "×2", 32, INK)

SCENES = {1: ex1, 6: ex6, 7: ex7, 8: ex8, 11: ex11, 12: ex12}

# Exercise 5's scenes show words, so they have an Arabic and an English look.
WORDS = {"red": ("أحمر", "RED"), "blue": ("أزرق", "BLUE"), "green": ("أخضر", "GREEN")}
COL = {"red": "#E5484D", "blue": "#1F6FEB", "green": "#2BB673"}

def ex5(p, lang):
    f = "Noto Kufi Arabic" if lang == 0 else "Noto Sans"
    q = rect(104, 20, 240, 100, SOFT, 16) + text(224, 70, WORDS["red"][lang], 48, COL["blue"], "bold", f)
    answers = [("blue", INK), ("red", "blue"), ("red", INK)]
    out = q
    if p >= 1:
        for k, (w, ink) in enumerate(answers):
            x = 32 + k * 136
            good = p == 1 and k == 0
            colour = INK if good else COL.get(ink, INK)
            out += rect(x, 160, 120, 72, OK if good else "#FFFFFF", 12, MUTED) + text(x + 60, 196, WORDS[w][lang], 26, colour, "bold", f)
        if p == 1: out += hand(92, 216)
        if p == 2: out += path("M200 252 l24 24 m0 -24 l-24 24", BAD, 5) + path("M336 252 l24 24 m0 -24 l-24 24", BAD, 5)
    return out
