# texts.py: the exercise names and the intro, how-to and button texts in Arabic and English.
NAMES = {
 1: ("الأرقام الناقصة", "Missing Numbers"),
 2: ("مقارنة الأعداد", "Compare Numbers"),
 3: ("ترتيب الأعداد", "Number Order"),
 4: ("قاعدة الوجوه", "Face Rules"),
 5: ("الألوان والكلمات", "Colour Words"),
 6: ("اسحب ورتب", "Swipe Sort"),
 7: ("اتجاه الطيور", "Bird Direction"),
 8: ("وجوه وأسماء", "Faces and Names"),
 9: ("نمط الصناديق", "Box Patterns"),
 10: ("أزواج الألوان", "Colour Pairs"),
 11: ("تتابع النغمات", "Note Sequence"),
 12: ("الأشكال المتساقطة", "Falling Shapes"),
}
INTRO = {
 2: ("أيهما أكبر: الأعلى أم الأسفل؟", "Which is bigger: top or bottom?"),
 3: ("اضغط الأعداد من 1 إلى 16 بالترتيب.", "Tap the numbers from 1 to 16 in order."),
 4: ("في الأعلى: هل يبتسم؟ في الأسفل: هل هو ولد؟", "Top: is the child smiling? Bottom: is it a boy?"),
 5: ("اختر لون الحبر، لا الكلمة.", "Pick the colour of the ink, not the word."),
 6: ("اسحب كل قطعة إلى جانبها.", "Swipe each piece to its side."),
 7: ("اسحب مع اتجاه الطيران أو اتجاه النظر.", "Swipe the way they fly, or the way they face."),
 8: ("احفظ الوجوه وأسماءها.", "Remember the faces and their names."),
 9: ("تذكر الصناديق التي أضاءت.", "Remember which boxes lit up."),
 10: ("اعثر على أزواج الألوان.", "Find the matching colour pairs."),
 11: ("أعد سلسلة النغمات بالترتيب.", "Repeat the notes in the same order."),
 12: ("اسحب كل شكل إلى خانته المضيئة.", "Drag each shape to its lit slot."),
}
HOWTO = {
 1: [
  ("تظهر تسعة من الأرقام من 1 إلى 12. احفظها جيدًا: لديك ست ثوانٍ، أو اضغط «تم» حين تكون مستعدًا.",
   "Nine of the numbers 1 to 12 appear. Remember them: you have six seconds, or press Done when you are ready."),
  ("تظهر الآن الأرقام الاثنا عشر كلها بترتيب جديد. اضغط الأرقام الثلاثة التي لم تكن على اللوحة الأولى. كل اختيار صحيح يمنحك 335 نقطة.",
   "Now all twelve numbers appear in a new order. Tap the three that were not on the first board. Each right pick earns 335 points."),
 ],
 2: [
  ("تظهر قيمتان، واحدة فوق الأخرى. كل منهما عدد أو عملية حسابية قصيرة، مثل (7+5) أو (4×6) أو (30/4).",
   "Two values appear, one above the other. Each is a number or a short calculation, such as (7+5), (4X6) or (30/4)."),
  ("قارن بينهما: هل القيمة العليا أكبر من السفلى، أم تساويها، أم أصغر منها؟ اضغط الزر المناسب.",
   "Compare them: is the top value greater than, equal to or smaller than the bottom one? Tap the matching button."),
  ("الإجابة الصحيحة تمنحك 100 نقطة وترفع المستوى، والخاطئة تخصم 100 نقطة وتخفضه. أجب بسرعة ودقة قبل أن تنتهي الدقيقة.",
   "A right answer earns 100 points and takes you up a level; a wrong one costs 100 and takes you down. Answer quickly and carefully before the minute is up."),
 ],
 3: [
  ("تظهر الأعداد من 1 إلى 16 في أماكن عشوائية. اضغطها بالترتيب من 1 إلى 16 بأسرع ما يمكن. كل عدد بالترتيب يمنحك 100 نقطة، وعند إكمال اللوحة تظهر لوحة جديدة بلون جديد.",
   "The numbers 1 to 16 appear in random places. Tap them in order, from 1 to 16, as fast as you can. Each number in order earns 100 points, and a finished board makes way for a new one in a new colour."),
 ],
 4: [
  ("يظهر وجه طفل في كل سؤال، إما في الأعلى وإما في الأسفل.", "Each question shows a child's face, either at the top or at the bottom."),
  ("إذا ظهر الوجه في الأعلى فالسؤال: هل يبتسم الطفل؟", "When the face is at the top, the question is: is the child smiling?"),
  ("إذا ظهر الوجه في الأسفل فالسؤال: هل هو ولد؟", "When the face is at the bottom, the question is: is it a boy?"),
  ("أجب بزر «نعم» أو بزر «لا». انتبه لمكان الوجه، فالقاعدة تتغير معه.",
   "Answer with the Yes or the No button. Watch where the face is: the rule changes with it."),
  ("كل إجابة صحيحة تزيد نقاطك 100 نقطة، وكل إجابة خاطئة تنقصها 100 نقطة. ويظهر الوجه التالي فورًا.",
   "Every right answer adds 100 points and every wrong one takes 100 away. The next face follows at once."),
 ],
 5: [
  ("تظهر كلمة تدل على لون، لكنها مكتوبة بحبر لون آخر.", "A colour word appears, written in the ink of another colour."),
  ("لا تقرأ الكلمة! اختر من الكلمات الثلاث الكلمة التي تسمي لون الحبر.",
   "Don't read the word! Of the three answers, pick the one that names the colour of the ink."),
  ("احذر: الإجابتان الأخريان تشبهان السؤال لتخدعاك. أجب بسرعة لتجمع نقاطًا أكثر.",
   "Careful: the other two answers look like the question to trick you. Answer quickly to score more."),
 ],
 6: [
  ("في وسط الصفحة عمود من ثماني قطع، وعلى الجانبين صور تبين أين تذهب كل قطعة.",
   "A column of eight pieces stands in the middle; the pictures at each side show where each kind belongs."),
  ("اسحب إصبعك يمينًا أو يسارًا في أي مكان لترسل القطعة السفلى إلى جانبها.",
   "Swipe left or right anywhere to send the bottom piece to its side."),
  ("إذا أصبت طارت القطعة، ونزل العمود مكانًا واحدًا، ودخلت قطعة جديدة من الأعلى.",
   "A right swipe sends the piece flying; the column moves down and a new piece enters at the top."),
  ("عند 3000 نقطة يظهر نوع ثالث، وعند 5000 نقطة نوع رابع. انتبه للصور على الجانبين!",
   "At 3000 points a third kind joins, at 5000 a fourth. Keep an eye on the pictures at the sides!"),
 ],
 7: [
  ("يعبر سرب من تسعة طيور الشاشة.", "A flock of nine birds crosses the screen."),
  ("كل طيور السرب تنظر إلى جهة واحدة وتطير إلى جهة واحدة، وقد تختلف الجهتان.",
   "All the birds of a flock face one way and fly one way, and the two may differ."),
  ("إذا كانت الطيور من النوع الأول، فاسحب في الجهة التي تطير إليها.", "If the birds are of the first kind, swipe the way they fly."),
  ("إذا كانت من النوع الثاني، فاسحب في الجهة التي تنظر إليها.", "If they are of the second kind, swipe the way they face."),
  ("يحكم على كل سحبة فورًا، ويحل سرب جديد محل السرب القديم.", "Each swipe is judged at once, and a new flock takes the old one's place."),
  ("انظر إلى نوع الطائر أولًا، ثم اسحب بسرعة وثقة.", "Look at the kind of bird first, then swipe quickly and surely."),
 ],
 8: [
  ("تظهر ثلاثة وجوه، وتحت كل وجه اسم.", "Three faces appear, each with a name under it."),
  ("احفظ اسم كل وجه، فلديك ثلاث ثوانٍ فقط.", "Remember each face's name: you have only three seconds."),
  ("بعد ذلك تختفي الوجوه، ثم يعود أحدها وحده.", "Then the faces vanish, and one of them comes back alone."),
  ("اضغط الاسم الذي كان تحت هذا الوجه.", "Tap the name that was under this face."),
  ("تتغير الأسماء مع كل سؤال، فلا تعتمد على ما حفظته من قبل.", "Names are paired afresh for every question, so don't rely on earlier ones."),
  ("كل إجابة صحيحة تزيد نقاطك. ركز جيدًا!", "Every right answer adds to your score. Stay focused!"),
 ],
 9: [
  ("تظهر شبكة من الصناديق، ويضيء بعضها ثانيتين ثم ينطفئ.", "A grid of boxes appears; some light up for two seconds, then go dark."),
  ("اضغط الصناديق التي أضاءت. لك من الضغطات بعدد الصناديق المضيئة.",
   "Tap the boxes that were lit. You have as many taps as there were lit boxes."),
  ("المحاولة الكاملة ترفع المستوى: شبكة أكبر وصناديق مضيئة أكثر. وكل ضغطة خاطئة تخفضه.",
   "A perfect try raises the level: a bigger grid and more lit boxes. Every wrong tap lowers it."),
 ],
 10: [
  ("تحت ست عشرة بطاقة مقلوبة ثمانية ألوان، لكل لون بطاقتان.", "Sixteen face-down tiles hide eight colours, two tiles of each."),
  ("اقلب بطاقتين. إذا تطابق لوناهما أزيلتا من اللوحة.", "Turn two tiles. If their colours match, the pair leaves the board."),
  ("إذا اختلف اللونان عادت البطاقتان مقلوبتين، فتذكر مكان كل لون.", "If they differ, both turn back: remember where each colour is."),
  ("عندما تزيل كل الأزواج توزع لوحة جديدة فورًا.", "When the board is clear, a new one is dealt at once."),
 ],
 11: [
  ("على الشاشة ست وسادات، لكل واحدة نغمتها.", "Six pads are on the screen, each with its own note."),
  ("في دور الجهاز تضيء الوسادات واحدة بعد أخرى وتعزف نغماتها.", "On the computer's turn the pads light up one after another and play their notes."),
  ("انظر واستمع جيدًا، واحفظ الترتيب.", "Watch and listen closely, and remember the order."),
  ("في دورك اضغط الوسادات بالترتيب نفسه.", "On your turn, tap the pads in the same order."),
  ("كلما أعدت السلسلة كاملة أضيفت نغمة جديدة، ثم تعزف السلسلة من البداية.",
   "Each time you repeat the whole sequence, one more note is added and it plays again from the start."),
  ("لا وقت محدد في هذا التمرين: الساعة تعد صعودًا.", "There is no time limit here: the clock counts up."),
  ("أول ضغطة خاطئة تنهي التمرين. كم نغمة تستطيع أن تتذكر؟", "The first wrong tap ends the exercise. How many notes can you remember?"),
 ],
 12: [
  ("تتساقط الأشكال من أعلى الشاشة، شكل كل ثانية. أمسك الشكل وأفلته على الخانة المضيئة التي تحمل الشكل نفسه.",
   "Shapes fall from the top, one every second. Grab a shape and drop it on the lit slot of the same shape."),
  ("كل تطابق يضيف ثانية إلى الساعة، وتكرار الشكل نفسه يضاعف نقاطك. كل خمسة تطابقات ترفع المستوى وتضيء خانات جديدة.",
   "Every match adds a second to the clock, and repeating a shape multiplies your points. Every fifth match raises the level and lights new slots."),
 ],
}
HOW_TITLE = ("طريقة اللعب", "How to play")
START = ("ابدأ", "Start")
START_SOON = ("ابدأ · قريبًا", "Start · coming soon")
OK = ("تم", "Done")
NEXT = ("التالي", "Next")
BACK = ("رجوع", "Back")
DEKKAT = {
 1: ("احفظ الأرقام ثم اعثر على الناقص منها", "Memorise, then find the missing ones"),
 2: ("احفظ هذه الأرقام", "Remember these numbers"),
 3: ("اضغط الأرقام الثلاثة الناقصة", "Tap the three missing numbers"),
}
TURNS = {"Your_Turn": ("دورك", "Your turn"), "Computer_Turn": ("دور الجهاز", "Computer's turn")}
