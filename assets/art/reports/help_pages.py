# help_pages.py: the eight help pages: their texts, Arabic then English, and their illustrations.
import math

PAGES = [
    (("مرحبًا بك في نبيه", "Welcome to Nabih"),
     ("نبيه يدرب عقلك بتمارين قصيرة ممتعة. في الصفحة الرئيسية اثنا عشر تمرينًا مدة كل منها دقيقة واحدة، "
      "وتمرين يومي من ثلاثة تمارين، وثلاث ألعاب تلعبها على راحتك. العب قليلًا كل يوم، وسترى تقدمك في تقرير المهارات.",
      "Nabih trains your mind with short, fun exercises. The home page holds twelve exercises of one minute each, "
      "a daily training of three of them, and three games to play at your own pace. Play a little every day and "
      "watch your progress in the skill report.")),
    (("المهارات الخمس", "The five skills"),
     ("كل تمرين يقوي مهارة أو أكثر: السرعة في الملاحظة والإجابة، والتركيز على المهمة، والتفكير بالأرقام والقواعد، "
      "والمرونة في الانتقال بين القواعد، والذاكرة لما تراه وتسمعه. لكل مهارة لون تجده على أيقونات التمارين وفي التقرير.",
      "Each exercise trains one skill or more: speed in noticing and answering, focus on the task, thinking with "
      "numbers and rules, flexibility in switching rules, and memory for what you see and hear. Each skill has a "
      "colour, on the exercise icons and in the report.")),
    (("كيف تلعب تمرينًا", "Playing an exercise"),
     ("اضغط على تمرين لتفتح صفحته، ويشرح لك زر علامة الاستفهام طريقة اللعب خطوة بخطوة. اضغط «ابدأ» فيبدأ عد تنازلي "
      "من ستين ثانية، وكل إجابة صحيحة تزيد نقاطك. حين ينتهي الوقت تظهر نتيجتك.",
      "Tap an exercise to open its page; the question-mark button shows how to play, step by step. Press Start "
      "and a sixty-second countdown begins: every right answer adds to your points. When time runs out, your "
      "score appears.")),
    (("تمرين اليوم", "Today's training"),
     ("يختار لك نبيه كل يوم ثلاثة تمارين مختلفة. اضغط «تمرين اليوم» ثم «ابدأ التمرين»، فتنتقل من تمرين إلى الذي يليه "
      "مباشرة. إن خرجت قبل أن تنهي تمرينًا أكملت منه في المرة القادمة، وفي الغد تنتظرك ثلاثة تمارين جديدة.",
      "Every day Nabih picks three different exercises for you. Tap Today's Training, then Start training, and "
      "you go from one exercise straight to the next. If you leave during one, you carry on from it next time. "
      "Tomorrow, three new ones are waiting.")),
    (("النقاط والنسب", "Points and percentages"),
     ("لكل تمرين هدف من النقاط. نسبتك في الجولة هي نقاطك مقسومة على الهدف مضروبة في 100، ولا تزيد على 100%. تعرض "
      "الصفحة الرئيسية متوسط آخر سبع جولات لكل تمرين، ونسبة المهارة متوسط تمارينها الأربعة، والمعدل العام متوسط "
      "التمارين الاثني عشر.",
      "Each exercise has a target score. Your percentage for a round is your points divided by the target, times "
      "100, and never more than 100%. The home page shows the average of your last seven rounds of each exercise; "
      "a skill is the average of its four exercises, your overall mark that of all twelve.")),
    (("التقرير والرسوم البيانية", "Report and graphs"),
     ("من «تمرين اليوم» افتح «تقرير المهارات» لترى نسبة كل مهارة. اضغط على مهارة لترى تمارينها، وعلى تمرين لترى "
      "رسمًا بيانيًا لآخر سبع جولات، والعمود البرتقالي أحدثها. ويعرض «معدلك يومًا بعد يوم» معدلك في آخر سبعة أيام.",
      "From Today's Training, open Skill report to see each skill. Tap a skill to see its exercises, and an "
      "exercise to see a graph of its last seven rounds; the orange bar is the latest. Your mark day by day "
      "shows your overall mark over the last seven days.")),
    (("دائرة الكلمات وسداسيات الأرقام", "Word Circle and Hexa Numbers"),
     ("في دائرة الكلمات اسحب إصبعك على حروف العجلة لتكتب كلمة، فتملأ الكلمات الصحيحة مربعات الشبكة، وتفتح المرحلة "
      "التالية حين تتجاوز 75%. وفي سداسيات الأرقام ضع القطعة على الخلايا، فإذا تلامست ثلاث خلايا أو أكثر بالرقم نفسه "
      "اندمجت في الرقم التالي.",
      "Word Circle (in Arabic only): slide your finger over the wheel's letters to spell a word; right words fill "
      "the grid, and passing 75% opens the next level. Hexa Numbers: drag the waiting piece onto empty cells; three "
      "or more touching cells with the same number merge into the next number.")),
    (("بطاقات الذاكرة", "Memory Cards"),
     ("ست عشرة بطاقة مقلوبة تخفي ثمانية أزواج. اقلب بطاقتين في كل مرة: الزوج الصحيح يمنحك 10 نقاط، والخطأ يفقدك "
      "حياة من حياتك العشر، وتفوز حين تجد سبعة أزواج. اضغط «التالي» لتعود إلى الصفحة الرئيسية، واستمتع باللعب!",
      "Sixteen face-down cards hide eight pairs. Turn two cards at a time: a pair scores 10 points, a miss costs "
      "one of your ten lives, and seven pairs win. Press Next to go back to the home page, and enjoy!")),
]
PREVIOUS = ("السابق", "Previous")
NEXT = ("التالي", "Next")
SKILL_COLOURS = ["#D55E00", "#0072B2", "#009E73", "#CC79A7", "#E69F00"]
SKILL_NAMES = [("السرعة", "Speed"), ("التركيز", "Focus"), ("التفكير", "Thinking"), ("المرونة", "Flexibility"),
               ("الذاكرة", "Memory")]
ICONS = "art/reports/icons.svg"
EXERCISE_ICONS = "art/home/exercise_icons.svg"
INK, SOFT, ACCENT, LIGHT = "#1F2937", "#5B6B7F", "#F5A623", "#EEF3F9"
ART_Y, TEXT_Y, DOTS_Y, NAV_Y = 88, 376, 672, 704


def mirror(lang, x, w, width=448):
    return x if lang == 1 else width - x - w


def disc(cx, cy, r, fill):
    return {"kind": "ellipse", "points": [[cx - r, cy - r], [cx + r, cy + r]], "fill": fill}


def art(n, lang, layer_svg, text):
    """The illustration of page n, in the card's own coordinates (448 × 272); it reads the page's way."""
    layers = []
    if n == 1:
        for i, e in enumerate([1, 2, 3, 5, 8, 11]):
            col, row = i % 3, i // 3
            x = mirror(lang, 80 + col * 104, 80)
            layers += [{"shapes": [{"kind": "rect", "points": [[x, 96 + row * 88], [x + 80, 172 + row * 88]],
                                    "fill": LIGHT, "radius": 12}]},
                       layer_svg(EXERCISE_ICONS, f"ex{e}", x + 16, 110 + row * 88)]
        layers.insert(0, {"shapes": [{"kind": "rect", "points": [[80, 24], [368, 80]], "fill": ACCENT,
                                      "radius": 12}]})
        layers.append(layer_svg("art/home/icons.svg", "calendar", mirror(lang, 92, 48), 28))
    elif n == 2:
        for i in range(5):
            cx = mirror(lang, 24 + i * 84, 64) + 32
            layers += [{"shapes": [disc(cx, 104, 34, LIGHT)]},
                       layer_svg(ICONS, ["speed", "focus", "thinking", "flexibility", "memory"][i], cx - 24, 80),
                       text(SKILL_NAMES[i][lang], "small", cx - 42, 150, 84, lang=lang, color=INK, align="center",
                            bold=True),
                       {"shapes": [{"kind": "rect", "points": [[cx - 24, 190], [cx + 24, 196]],
                                    "fill": SKILL_COLOURS[i], "radius": 3}]}]
    elif n == 3:
        layers += [{"shapes": [disc(224, 128, 84, LIGHT), disc(224, 128, 70, "#FFFFFF")]},
                   {"shapes": [{"kind": "line", "points": [[224, 128], [224, 76]], "stroke": INK, "width": 3},
                               {"kind": "line", "points": [[224, 128], [262, 150]], "stroke": ACCENT, "width": 3},
                               {"kind": "rect", "points": [[210, 30], [238, 42]], "fill": INK, "radius": 4}]},
                   text("60", "title", 174, 168, 100, lang=1, size=28, color=INK),
                   {"shapes": [{"kind": "rect", "points": [[mirror(lang, 328, 96), 60],
                                                           [mirror(lang, 328, 96) + 96, 116]],
                                "fill": "#2BB673", "radius": 12}]},
                   text("+10", "title", mirror(lang, 328, 96), 68, 96, lang=1, size=28, color=INK)]
    elif n == 4:
        layers.append(layer_svg("art/home/icons.svg", "calendar", 200, 16))
        for i, e in enumerate([5, 9, 11]):
            x = mirror(lang, 40 + i * 136, 96)
            layers += [{"shapes": [{"kind": "rect", "points": [[x, 88], [x + 96, 184]], "fill": LIGHT,
                                    "radius": 12}]},
                       layer_svg(EXERCISE_ICONS, f"ex{e}", x + 24, 112),
                       {"shapes": [disc(x + 48, 216, 16, ACCENT)]},
                       text(str(i + 1), "button", x + 32, 202, 32, lang=1, size=20)]
            if i < 2:
                a = x + 96 + 8 if lang == 1 else x - 8
                b = a + 24 if lang == 1 else a - 24
                layers.append({"shapes": [{"kind": "line", "points": [[a, 136], [b, 136]], "stroke": SOFT,
                                           "width": 3},
                                          {"kind": "line", "points": [[b - (8 if lang == 1 else -8), 128], [b, 136],
                                                                      [b - (8 if lang == 1 else -8), 144]],
                                           "stroke": SOFT, "width": 3}]})
    elif n == 5:
        layers += [text("2500 ÷ 5000 × 100 = 50%", "title", 0, 40, 448, lang=1, size=28, color=INK),
                   {"shapes": [disc(224, 176, 56, LIGHT), disc(224, 176, 40, "#FFFFFF")]},
                   {"shapes": [{"kind": "line", "width": 12, "stroke": ACCENT,
                                "points": [[224 + 48 * math.sin(math.pi * k / 24), 176 - 48 * math.cos(math.pi * k / 24)]
                                           for k in range(25)]}]},
                   text("50%", "button", 184, 162, 80, lang=1, size=22)]
    elif n == 6:
        heights = [60, 90, 70, 120, 100, 150, 170]
        for i, h in enumerate(heights):
            x = mirror(lang, 64 + i * 48, 32)
            layers.append({"shapes": [{"kind": "rect", "points": [[x, 224 - h], [x + 32, 224]],
                                       "fill": ACCENT if i == 6 else "#0072B2", "radius": 6}]})
        layers.append({"shapes": [{"kind": "line", "points": [[48, 232], [400, 232]], "stroke": "#C9D6E8",
                                   "width": 3},
                                  {"kind": "line", "points": [[48, 40], [400, 40]], "stroke": ACCENT, "width": 2}]})
    elif n == 7:
        letters = ["ك", "ت", "ا", "ب", "م"]
        wheel_x = mirror(lang, 24, 200) + 100
        layers.append({"shapes": [disc(wheel_x, 136, 96, LIGHT)]})
        for i, letter in enumerate(letters):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            cx, cy = wheel_x + 62 * math.cos(a), 136 + 62 * math.sin(a)
            layers += [{"shapes": [disc(cx, cy, 24, "#FFFFFF")]},
                       text(letter, "button", cx - 20, cy - 22, 40, lang=0, size=24)]
        hex_x = mirror(lang, 256, 168) + 84
        for (dx, dy, v) in [(0, 0, 3), (-44, -26, 3), (44, -26, 2), (0, 52, 1), (-44, 26, 3), (44, 26, 4)]:
            cx, cy = hex_x + dx, 136 + dy
            pts = [[cx + 26 * math.cos(math.pi / 3 * k), cy + 26 * math.sin(math.pi / 3 * k)] for k in range(6)]
            layers += [{"shapes": [{"kind": "polygon", "points": pts,
                                    "fill": ACCENT if v == 3 else LIGHT, "stroke": "#FFFFFF", "width": 3}]},
                       text(str(v), "button", cx - 20, cy - 18, 40, lang=1, size=22)]
    elif n == 8:
        for i in range(16):
            col, row = i % 4, i // 4
            x, y = 120 + col * 56, 24 + row * 56
            up = i in (5, 10)
            layers.append({"shapes": [{"kind": "rect", "points": [[x, y], [x + 48, y + 48]],
                                       "fill": "#FFFFFF" if up else "#0072B2", "stroke": "#0072B2", "width": 3,
                                       "radius": 8}]})
            if up:
                layers.append({"shapes": [disc(x + 24, y + 24, 12, ACCENT)]})
    return layers


def pictures(localised, text, layer_svg, cards, nav):
    for n, (title, body) in enumerate(PAGES, 1):
        def make(lang, n=n, title=title, body=body):
            # The title fills the top row beside the way back, which sits at the page's leading edge.
            layers = [text(title[lang], "title", 88 if lang == 1 else 16, 22, 376, lang=lang, size=24),
                      layer_svg(cards, "help-art", 16, ART_Y), layer_svg(cards, "help-text", 16, TEXT_Y),
                      text(body[lang], "body", 32, TEXT_Y + 16, 416, lang=lang, align="start", lineSpacing=1.05,
                           size=22 if lang == 0 else 20)]
            for layer in art(n, lang, layer_svg, text):
                layer = dict(layer)
                if "shapes" in layer:
                    layer["x"], layer["y"] = 16, ART_Y
                else:
                    layer["x"], layer["y"] = layer.get("x", 0) + 16, layer.get("y", 0) + ART_Y
                layers.append(layer)
            # Page dots fill the way the page reads: from the right in Arabic.
            for k in range(1, len(PAGES) + 1):
                slot = k - 1 if lang == 1 else len(PAGES) - k
                cx = 240 - 84 + slot * 24
                layers.append({"shapes": [disc(cx, DOTS_Y + 8, 6, ACCENT if k == n else "#C9D6E8")]})
            return layers
        localised(f"HelpPage{n}", make)
    for name, words, back in (("HelpPrevious", PREVIOUS, "nav"), ("HelpNext", NEXT, "nav-accent")):
        localised(name, lambda lang, words=words, back=back: [
            layer_svg(nav, back), text(words[lang], "button", 0, 12, 136, lang=lang)], control=True)


def screen(control, back, backdrop):
    pages = list(range(1, len(PAGES) + 2))
    cs = [backdrop((1, len(PAGES)))]
    for n in range(1, len(PAGES) + 1):
        cs.append(control("HelpPage", f"HelpPage{n}", 0, 0, (n,)))
    cs += [control("Previous_help", "HelpPrevious", 16, NAV_Y, (1, len(PAGES)), mirror=True),
           control("Next_help", "HelpNext", 328, NAV_Y, (1, len(PAGES)), mirror=True),
           back("Ret_help", (1, len(PAGES)))]
    return {"id": "T_help", "layout": "ltr", "pages": pages, "controls": cs}
