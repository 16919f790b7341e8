# note_pads.py: the six sounding pads of exercise 11 (note sequence), its play page and its how-to scenes.
# generate.py calls add_pictures() once and PAGES[11] for page 1.
import scenes as art
from scenes import INK, ACC, OK, BAD, MUTED, SOFT, rect, circle, path, hand, eye

WHITE = "#FFFFFF"
PAD = 136
# Pad n: its colour and its symbol, so that a pad is known by its shape as well as by its colour.
PAD_COLOURS = ["#E69F00", "#56B4E9", "#009E73", "#F0E442", "#D55E00", "#CC79A7"]
PAD_SYMBOLS = ["circle", "square", "triangle", "diamond", "star", "plus"]
# The lit look lasts as long as the note rings, one look a frame; the last look is the pad at rest again.
LIT_FRAMES = 12
PAD_X = [16, 172, 328]
PAD_Y = [232, 392]


def symbol(kind, cx, cy, r, fill, stroke=INK):
    sw = f' stroke="{stroke}" stroke-width="3" stroke-linejoin="round"'
    if kind == "circle":
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{sw}/>'
    if kind == "square":
        return f'<rect x="{cx - r * 0.85}" y="{cy - r * 0.85}" width="{r * 1.7}" height="{r * 1.7}" rx="4" fill="{fill}"{sw}/>'
    if kind == "triangle":
        return f'<path d="M{cx} {cy - r} L{cx + r} {cy + r * 0.8} L{cx - r} {cy + r * 0.8} z" fill="{fill}"{sw}/>'
    if kind == "diamond":
        return f'<path d="M{cx} {cy - r} L{cx + r} {cy} L{cx} {cy + r} L{cx - r} {cy} z" fill="{fill}"{sw}/>'
    if kind == "star":
        return art.shape(3, cx, cy, r, fill).replace("/>", f"{sw}/>")
    t = r * 0.36
    return (f'<path d="M{cx - t} {cy - r} h{2 * t} v{r - t} h{r - t} v{2 * t} h-{r - t} v{r - t} h-{2 * t} '
            f'v-{r - t} h-{r - t} v-{2 * t} h{r - t} z" fill="{fill}"{sw}/>')


def pad_art(n, lit):
    colour = PAD_COLOURS[n]
    if lit:
        # Lit: a white halo, the full colour and a white symbol that stands out on it.
        return (f'<rect x="-6" y="-6" width="{PAD + 12}" height="{PAD + 12}" rx="22" fill="{WHITE}" fill-opacity="0.45"/>'
                f'<rect width="{PAD}" height="{PAD}" rx="16" fill="{colour}" stroke="{WHITE}" stroke-width="6" '
                f'filter="url(#shadow)"/>' + symbol(PAD_SYMBOLS[n], PAD / 2, PAD / 2, 36, WHITE))
    # At rest: the colour dimmed toward the background, the symbol in its own colour.
    return (f'<rect width="{PAD}" height="{PAD}" rx="16" fill="{colour}" filter="url(#shadow)"/>'
            f'<rect width="{PAD}" height="{PAD}" rx="16" fill="#0F2C4C" fill-opacity="0.55"/>'
            + symbol(PAD_SYMBOLS[n], PAD / 2, PAD / 2, 30, colour))


def add_pictures(g):
    groups = {}
    for n in range(6):
        groups[f"pad{n + 1}"] = pad_art(n, False)
        groups[f"pad{n + 1}-lit"] = pad_art(n, True)
    f_pads = g["svg"]("note_pads.svg", PAD, PAD, groups, pad=(8, 8))
    for n in range(1, 7):
        rest = {"svg": f_pads, "group": f"pad{n}"}
        lit = {"svg": f_pads, "group": f"pad{n}-lit"}
        looks = [{"label": "off", **rest}, {"label": "on", **lit}]
        looks += [dict(lit) for _ in range(LIT_FRAMES - 1)] + [dict(rest)]
        g["pictures"][f"ExNotePad{n}"] = {"control": True, "looks": looks}


def note_page(add, controls):
    add("IntroText", "ExIntroText11L", 16, 168, [1])
    # The pads are a board: they keep their places in both reading directions.
    for n in range(6):
        add(f"mcNote{n + 1}", f"ExNotePad{n + 1}", PAD_X[n % 3], PAD_Y[n // 3], [1])


def pads(lit=None, tapped=None):
    out = ""
    for k in range(6):
        x, y = 60 + (k % 3) * 120, 20 + (k // 3) * 116
        colour = PAD_COLOURS[k]
        if k == lit:
            out += rect(x - 4, y - 4, 96, 96, WHITE, 16) + rect(x, y, 88, 88, colour, 14, WHITE, 4)
            out += symbol(PAD_SYMBOLS[k], x + 44, y + 44, 24, WHITE)
        else:
            out += rect(x, y, 88, 88, colour, 14) + symbol(PAD_SYMBOLS[k], x + 44, y + 44, 22, WHITE)
    if tapped is not None:
        out += hand(60 + (tapped % 3) * 120 + 52, 20 + (tapped // 3) * 116 + 56)
    return out


def note_waves(x, y):
    return path(f"M{x} {y + 20} q14 -20 0 -40 m16 52 q24 -32 0 -64", ACC, 4)


def ex11_scene(p):
    if p == 0: return pads()
    if p == 1: return pads(lit=1) + note_waves(300, 40)
    if p == 2: return pads(lit=4) + eye(224, 282)
    if p == 3: return pads(tapped=1)
    if p == 4:
        # The sequence grows: three notes heard, a fourth joins.
        return pads() + "".join(circle(164 + 40 * k, 282, 12, ACC if k < 3 else OK) for k in range(4)) + \
            path("M316 282 h24 m-12 -12 v24", OK, 4)
    if p == 5:
        return (circle(224, 150, 96, SOFT, MUTED) + path("M224 150 V86 M224 150 l44 24", INK, 5) +
                path("M360 200 V100 m-12 14 l12 -14 l12 14", OK, 5))
    return pads(tapped=3) + path("M372 250 l36 36 m0 -36 l-36 36", BAD, 6)


PAGES = {11: note_page}
art.SCENES[11] = ex11_scene
