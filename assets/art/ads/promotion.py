#!/usr/bin/env python3
# promotion.py: draws the exit panel's promotion parts and the game's own six promotion items, and writes their
# picture table (ad_promotion.json, named to load before ads.json, whose exit panel uses it).
# Run from anywhere: python3 assets/art/ads/promotion.py (needs rsvg-convert, pngtopnm and cjpeg).

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from svg_document import write_svg, write_table  # noqa: E402

DARK, DEEP, TEXT, ACCENT, MUTED, WHITE = "#0F2C4C", "#1D4E7A", "#1F2937", "#F5A623", "#C9D6E8", "#FFFFFF"
OKABE = ["#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7"]
LINE = 'stroke-width="3" stroke-linecap="round" stroke-linejoin="round"'

# The six items: where each links (pages of this project) and what its picture shows.
SITE = "https://example.com/nabih/"
ITEMS = ["words", "hexagon", "cards", "daily", "skills", "letters"]


def parts():
    placeholder = (f'<rect x="1.5" y="1.5" width="125" height="93" rx="12" fill="{MUTED}" stroke="{DEEP}" {LINE}/>'
                   f'<path d="M30 70 L52 44 L68 60 L80 50 L98 70 Z" fill="none" stroke="{DEEP}" {LINE}/>'
                   f'<circle cx="88" cy="32" r="7" fill="none" stroke="{DEEP}" {LINE}/>')
    arrow = (f'<circle cx="28" cy="28" r="26.5" fill="{ACCENT}" stroke="{TEXT}" {LINE}/>'
             f'<path d="M28 14 V40 M17 30 L28 41 L39 30" fill="none" stroke="{TEXT}" {LINE}/>')
    hint = f'<rect x="0" y="0" width="352" height="48" rx="16" fill="{DEEP}"/>'
    developer = f'<rect x="0" y="0" width="304" height="64" rx="12" fill="{ACCENT}"/>'
    groups = {"placeholder": placeholder, "arrow": arrow, "hint": hint, "developer": developer}
    for gid, content in groups.items():
        write_svg(os.path.join(HERE, f"promotion_{gid}.svg"), *SIZES[gid], {gid: content}, pad=(0, 0))


SIZES = {"placeholder": (128, 96), "arrow": (56, 56), "hint": (352, 48), "developer": (304, 64)}


def item_picture(n):
    """The picture of item n (256 x 192): no words, so it serves both languages."""
    c = OKABE
    bg = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{DARK}"/>'
          f'<stop offset="1" stop-color="{DEEP}"/></linearGradient></defs><rect width="256" height="192" fill="url(#g)"/>')
    if n == 1:  # a letter wheel: five letters round a circle
        dots = "".join(f'<circle cx="{128 + 56 * x}" cy="{96 + 56 * y}" r="16" fill="{WHITE}" stroke="{TEXT}" {LINE}/>'
                       for x, y in [(0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31)])
        art = f'<circle cx="128" cy="96" r="56" fill="none" stroke="{ACCENT}" stroke-width="6"/>{dots}'
    elif n == 2:  # hexagon cells
        def hexagon(cx, cy, fill):
            pts = " ".join(f"{cx + 30 * dx:.1f},{cy + 30 * dy:.1f}" for dx, dy in
                           [(0, -1), (0.87, -0.5), (0.87, 0.5), (0, 1), (-0.87, 0.5), (-0.87, -0.5)])
            return f'<polygon points="{pts}" fill="{fill}" stroke="{TEXT}" {LINE}/>'
        art = "".join(hexagon(x, y, f) for x, y, f in
                      [(128, 96, c[0]), (76, 66, c[1]), (180, 66, c[2]), (76, 126, c[6]), (180, 126, c[4]),
                       (128, 36, c[3]), (128, 156, c[5])])
    elif n == 3:  # two matching cards
        card = lambda x, r: (f'<g transform="rotate({r} {x + 36} 96)"><rect x="{x}" y="46" width="72" height="100" rx="12" '
                             f'fill="{WHITE}" stroke="{TEXT}" {LINE}/><circle cx="{x + 36}" cy="96" r="18" '
                             f'fill="{c[5]}" stroke="{TEXT}" {LINE}/></g>')
        art = card(64, -8) + card(120, 8)
    elif n == 4:  # a day marked done
        art = (f'<rect x="68" y="40" width="120" height="112" rx="16" fill="{WHITE}" stroke="{TEXT}" {LINE}/>'
               f'<rect x="68" y="40" width="120" height="32" rx="16" fill="{ACCENT}" stroke="{TEXT}" {LINE}/>'
               f'<path d="M100 112 L120 132 L158 90" fill="none" stroke="#2BB673" stroke-width="10" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')
    elif n == 5:  # the five skills as bars
        skills = ["#D55E00", "#0072B2", "#009E73", "#CC79A7", "#E69F00"]
        art = "".join(f'<rect x="{52 + 32 * i}" y="{150 - h}" width="24" height="{h}" rx="6" fill="{f}" '
                      f'stroke="{TEXT}" {LINE}/>' for i, (f, h) in enumerate(zip(skills, [60, 96, 76, 112, 88])))
        art += f'<path d="M40 152 H216" stroke="{WHITE}" {LINE}/>'
    else:  # letter tiles
        art = "".join(f'<rect x="{46 + 58 * i}" y="{66 + (i % 2) * 12}" width="48" height="48" rx="12" fill="{f}" '
                      f'stroke="{TEXT}" {LINE}/><circle cx="{70 + 58 * i}" cy="{90 + (i % 2) * 12}" r="6" fill="{TEXT}"/>'
                      for i, f in enumerate([c[0], c[1], c[2]]))
        art += f'<path d="M46 150 H210" stroke="{ACCENT}" stroke-width="6" stroke-linecap="round"/>'
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="192" viewBox="0 0 256 192">{bg}{art}</svg>\n'


def items():
    drive = os.path.join(ASSETS, "promotion", "drive")
    os.makedirs(drive, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for n in range(1, 7):
            svg, png = os.path.join(work, f"{n}.svg"), os.path.join(work, f"{n}.png")
            with open(svg, "w") as out:
                out.write(item_picture(n))
            subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
            pnm = subprocess.run(["pngtopnm", "-mix", png], check=True, capture_output=True).stdout
            jpg = subprocess.run(["cjpeg", "-quality", "90", "-optimize"], input=pnm, check=True,
                                 capture_output=True).stdout
            with open(os.path.join(drive, f"{n}.jpg"), "wb") as out:
                out.write(jpg)
            with open(os.path.join(drive, f"{n}.txt"), "w") as out:
                out.write(SITE + ITEMS[n - 1] + "\n")


def text(words, style, width, y, **extra):
    layer = {"text": words, "style": style, "width": width, "x": 0, "y": y}
    layer.update(extra)
    return layer


def hand_looks():
    """Look 1 rests empty; looks 2 to 200 glide to each item in reading order, tap it, and fade away."""
    looks = [{"layers": []}]
    centres = [-144, 0, 144]  # the items' centres, from the part's origin at the panel's middle
    tip = (22, 4)  # the fingertip in hand.svg
    x, y = centres[0] - 60, 48
    for look in range(2, 201):
        step = look - 2
        if step < 180:
            target = centres[step // 60]
            t = step % 60
            if t < 20:
                x += (target - x) * 0.25
                dy = 0
            else:
                x = target
                dy = 8 if 26 <= t < 34 else 0
            looks.append({"svg": "art/ads/hand.svg", "group": "hand", "x": round(x - tip[0], 1),
                          "y": round(y - tip[1] + dy, 1)})
        else:
            looks.append({"layers": []})
    return looks


def table():
    info = lambda lang: {"font": "Noto Naskh Arabic" if lang == "ar" else "Noto Sans", "size": 16,
                         "color": TEXT, "align": "center", "width": 416}
    messages = [
        ("اضغط زر السهم لتحميل الصورة.", "Click the arrow button to load an image."),
        ("يبدأ التحميل...", "Loading starts..."),
        ("حدث خطأ أثناء تحميل الصورة. قد يكون الخادم مشغولًا. أعد تحميل الصفحة وحاول مرة أخرى.",
         "There has been an error loading the image. The server may be busy. Refresh the page and try again."),
        ("جارٍ التحميل: {loaded} كيلوبايت من {total} كيلوبايت.", "Loading: {loaded} KB of {total} KB."),
    ]
    message_looks = []
    for ar, en in messages:
        message_looks.append({"text": ar, **info("ar"), "x": 0, "y": 0})
        message_looks.append({"text": en, **info("en"), "x": 0, "y": 0})
    pictures = {
        "PromotionMessages": {"looks": message_looks},
        "PromotionPlaceholder": {"looks": [{"svg": "art/ads/promotion_placeholder.svg", "group": "placeholder"}]},
        "PromotionArrow": {"control": True, "looks": [{"svg": "art/ads/promotion_arrow.svg", "group": "arrow"}]},
        "PromotionHint": {"control": True, "whole": True, "looks": [
            {"layers": [{"svg": "art/ads/promotion_hint.svg", "group": "hint"},
                        text("المس صورة لتزور صفحتها", "body-ar", 352, 9, color=WHITE, align="center")]},
            {"layers": [{"svg": "art/ads/promotion_hint.svg", "group": "hint"},
                        text("Tap a picture to visit its page", "body-en", 352, 10, color=WHITE, align="center")]}]},
        "PromotionHintHand": {"looks": hand_looks()},
        "DeveloperPageButton": {"control": True, "whole": True, "looks": [
            {"layers": [{"svg": "art/ads/promotion_developer.svg", "group": "developer"},
                        text("المزيد من ألعابنا", "button-ar", 304, 6)]},
            {"layers": [{"svg": "art/ads/promotion_developer.svg", "group": "developer"},
                        text("More games from us", "button-en", 304, 14)]}]},
    }
    write_table(os.path.join(ASSETS, "pictures", "ad_promotion.json"), {"pictures": pictures})


if __name__ == "__main__":
    parts()
    items()
    table()
