# texts.py: every text of the skill report, details, graph and today's results pages, Arabic then English.

EXERCISE_NAMES = {
    1: ("الأرقام الناقصة", "Missing Numbers"), 2: ("مقارنة الأعداد", "Compare Numbers"),
    3: ("ترتيب الأعداد", "Number Order"), 4: ("قاعدة الوجوه", "Face Rules"),
    5: ("الألوان والكلمات", "Colour Words"), 6: ("اسحب ورتب", "Swipe Sort"),
    7: ("اتجاه الطيور", "Bird Direction"), 8: ("وجوه وأسماء", "Faces and Names"),
    9: ("نمط الصناديق", "Box Patterns"), 10: ("أزواج الألوان", "Colour Pairs"),
    11: ("تتابع النغمات", "Note Sequence"), 12: ("الأشكال المتساقطة", "Falling Shapes"),
}

# key, exercises, colour, display, button, ring, home ring picture, name, row line, details explanation
SKILLS = [
    ("speed", [3, 4, 6, 12], "#D55E00", "MArkFast", "BUT_Fast", "RingFast", "SkillRingSpeed",
     ("السرعة", "Speed"), ("ملاحظة سريعة وإجابة سريعة", "Quick to notice and answer"),
     ("السرعة أن تلاحظ بسرعة وتجيب بسرعة دون أن تخطئ. نسبتها متوسط نسب هذه التمارين الأربعة.",
      "Speed is noticing quickly and answering quickly, without slipping. Its percentage is the average of "
      "these four exercises.")),
    ("focus", [1, 4, 5, 7], "#0072B2", "MarkFocus", "BUT_Focus", "RingFocus", "SkillRingFocus",
     ("التركيز", "Focus"), ("انتباه يبقى على المهمة", "Staying on the task"),
     ("التركيز أن يبقى انتباهك على المهمة وأن تتجاهل ما يشتتك. نسبته متوسط نسب هذه التمارين الأربعة.",
      "Focus is keeping your attention on the task and ignoring what distracts you. Its percentage is the "
      "average of these four exercises.")),
    ("thinking", [2, 4, 5, 12], "#009E73", "MArkThin", "BUT_Thin", "RingThin", "SkillRingThinking",
     ("التفكير", "Thinking"), ("حل المسائل بالأرقام والقواعد", "Numbers and rules"),
     ("التفكير أن تقارن وتستنتج وتحل المسائل بالأرقام والقواعد. نسبته متوسط نسب هذه التمارين الأربعة.",
      "Thinking is comparing, working things out and solving problems with numbers and rules. Its percentage "
      "is the average of these four exercises.")),
    ("flexibility", [4, 5, 6, 7], "#CC79A7", "MarkFlex", "BUT_Flex", "RingFlex", "SkillRingFlexibility",
     ("المرونة", "Flexibility"), ("الانتقال بين القواعد بسهولة", "Switching rules with ease"),
     ("المرونة أن تنتقل بسهولة من قاعدة إلى أخرى حين يتغير المطلوب. نسبتها متوسط نسب هذه التمارين الأربعة.",
      "Flexibility is moving easily from one rule to another when the task changes. Its percentage is the "
      "average of these four exercises.")),
    ("memory", [8, 9, 10, 11], "#E69F00", "MArkMem", "BUT_Mem", "RingMem", "SkillRingMemory",
     ("الذاكرة", "Memory"), ("حفظ ما تراه وتسمعه", "What you see and hear"),
     ("الذاكرة أن تحفظ ما تراه وتسمعه ثم تستعيده حين تحتاج إليه. نسبتها متوسط نسب هذه التمارين الأربعة.",
      "Memory is keeping what you see and hear, then bringing it back when you need it. Its percentage is "
      "the average of these four exercises.")),
]

REPORT_TITLE = ("تقرير المهارات", "Your skills")
REPORT_NOTE = ("نسبة كل مهارة متوسط نسب تمارينها الأربعة", "Each skill is the average of its four exercises")
AVERAGE_NAME = ("المعدل العام", "Overall mark")
AVERAGE_LINE = ("متوسط تمارينك الاثني عشر", "All twelve, day by day")
DETAILS_BUTTON = ("تمارين كل مهارة", "Each skill's exercises")
DETAILS_CAPTION = ("اضغط على تمرين لترى نتائجه السبع الأخيرة", "Tap an exercise to see its last seven scores")
NEXT_SKILL = ("المهارة التالية: {}", "Next skill: {}")
BACK_TO_REPORT = ("العودة إلى التقرير", "Back to the report")

GRAPH_NOTE = ("آخر سبع جولات، بنسبة من هدف التمرين", "Your last seven rounds, as a share of the target")
GRAPH_EXPLAIN = ("يصل العمود إلى خط الهدف حين تبلغ نقاطك هدف التمرين، وإن تجاوزته ظهر رقمك في إطار برتقالي. "
                 "العمود البرتقالي آخر جولة لعبتها، والخط الرمادي جولة لم تلعبها بعد أو نتيجة قريبة من الصفر.",
                 "A bar reaches the target line when your points reach the exercise's target; past it, your number "
                 "shows in an orange frame. The orange bar is your latest round; a flat grey bar is a round not "
                 "played yet, or one close to 0.")
TARGET = ("الهدف 100", "Target 100")
OLDER = ("الأقدم", "Older")
LATEST = ("الأحدث", "Latest")
TODAY = ("اليوم", "Today")

DAY_TITLE = ("معدلك يومًا بعد يوم", "Your mark day by day")
DAY_NOTE = ("معدلك العام في كل يوم من آخر سبعة أيام", "Your overall mark on each of the last seven days")
DAY_EXPLAIN = ("المعدل العام متوسط نسب تمارينك الاثني عشر، ويتجدد كلما عدت إلى الصفحة الرئيسية. "
               "العمود البرتقالي هو اليوم.",
               "Your overall mark is the average of your twelve exercise percentages; it is brought up to date "
               "whenever you return to the home page. The orange bar is today.")
TODAY_BUTTON = ("نتائج اليوم", "Today's results")

RESULTS_TITLE = ("نتائج اليوم", "Today's results")
RESULTS_NOTE = ("نسبتك في كل تمرين من تمارين اليوم الثلاثة", "Your percentage in each of today's three exercises")
SLOT_NAMES = [("التمرين الأول", "First exercise"), ("التمرين الثاني", "Second exercise"),
              ("التمرين الثالث", "Third exercise")]
RESULTS_EXPLAIN = ("تظهر نسبة التمرين هنا بعد أن تلعبه اليوم، وتتبع آخر جولة لعبتها منه.",
                   "An exercise's percentage shows here once you have played it today, and follows your latest "
                   "round of it.")
