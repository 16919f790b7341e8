# texts.py: every text of the hexagon game's pages, Arabic and English.
TITLE = ("سداسيات الأرقام", "Hexa Numbers")
TAGLINE = ("اجمع الأرقام المتشابهة واصعد بها حتى الرقم 8!", "Join equal numbers and climb all the way to 8!")
PLAY = ("ابدأ اللعب", "Play")
HOW_TO = ("طريقة اللعب", "How to play")
NEXT = ("التالي", "Next")

# The captions under the play page's tools, in the order the tools stand.
TOOL_CAPTIONS = [("تدوير", "Turn"), ("تبديل", "Change"), ("هدم", "Break"), ("مساعدة", "Help"),
                 ("لعبة جديدة", "New game")]

# The nine how-to-play pages: title and body, Arabic then English.
HOW_TO_PAGES = [
    (("ضع القطع", "Place the pieces"),
     ("اسحب القطعة المنتظرة من أسفل اللوحة وضعها في خانات فارغة.",
      "Drag the waiting piece from below the board onto empty cells.")),
    (("ثلاث تصنع واحدة", "Three make one"),
     ("عندما تتلامس ثلاث خانات أو أكثر فيها الرقم نفسه، تتحد في قطعة واحدة تحمل الرقم التالي.",
      "When three or more touching cells hold the same number, they join into one piece of the next number.")),
    (("سلسلة الدمج", "Chains"),
     ("قد يتحد الرقم الجديد أيضا مع جيرانه، فتصنع حركة واحدة عدة عمليات دمج.",
      "A new number can join its neighbours too: one move may make several merges.")),
    (("حتى الرقم 8", "Up to 8"),
     ("ترتفع الأرقام من 1 إلى 8. الرقم 8 هو أعلى قطعة، ولا يتحد مرة أخرى أبدا.",
      "Numbers climb from 1 to 8. An 8 is the top piece: it never joins again.")),
    (("النقاط", "Points"),
     ("كل دمج يمنحك رقمه مرة عن كل قطعة: ثلاث قطع من الرقم 2 تمنحك 6 نقاط.",
      "Every merge scores its number once for each piece: three 2s score 6 points.")),
    (("دوّر القطعتين", "Turn a pair"),
     ("القطعتان المتجاورتان تدوران بزر التدوير، أو بلمسة عليهما.",
      "Two pieces side by side turn with the turn button, or with a tap on them.")),
    (("التبديل", "Change"),
     ("أداة التبديل تضع قطعة جديدة مكان القطعة المنتظرة. لديك 3 منها في كل لعبة.",
      "The change tool puts a new piece in place of the waiting one. You have 3 in each game.")),
    (("الهدم", "Break"),
     ("اضغط المطرقة، ثم المس قطعة على اللوحة لإزالتها. لديك 3 منها في كل لعبة، ولا يمكن إزالة الرقم 8.",
      "Press the hammer, then touch a piece on the board to remove it. You have 3 in each game; an 8 cannot be removed.")),
    (("مساعدة إضافية", "More help"),
     ("عندما تنفد إحدى الأداتين، أدر عجلة المساعدة لتربح المزيد. يحفظ التاج أفضل نتيجة لك، وزر لعبة جديدة يبدأ من جديد.",
      "When a tool runs out, spin the help wheel to win more. The crown keeps your best score, and New game starts again.")),
]
