// ex05_colour_word.cpp: exercise 5: the colour table, the question draw, the three answers and the hint.
#include "exercises/ex05_colour_word.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/localised_pictures.h"

namespace exercises {

using engine::PointerEventType;

// A colour is passed around as its index in this table, for words and inks alike. The published C0
// and C1 are these indexes too, so reordering the rows changes what they mean.
const std::array<ColourEntry, kColourCount> kColourTable{{
    {"WORLD_Gray", {136, 136, 136}},
    {"WORLD_Orange", {255, 151, 50}},
    {"WORLD_Red", {255, 0, 0}},
    {"WORLD_Brown", {153, 90, 42}},
    {"WORLD_Yellow", {241, 227, 33}},
    {"WORLD_Green", {0, 140, 0}},
    {"WORLD_Blue", {11, 141, 255}},
    {"WORLD_Black", {0, 0, 0}},
    {"WORLD_Purple", {136, 0, 255}},
    {"WORLD_Fuchsia", {248, 107, 255}},
}};

namespace {

constexpr const char* kQuestionPlace = "b0";
// Indexed by Answer, as are the handlers below. The right answer always belongs to the first
// place; it is the places themselves that move about the page.
constexpr std::array<const char*, 3> kAnswerPlaces{"b1", "b2", "b3"};
/// The handlers of the right answer, of the one in the ink the question names, and of the question's own word.
constexpr std::array<const char*, 3> kAnswerHandlers{"CLICK_F5", "f5_NO1", "f5_NO2"};
constexpr const char* kHint = "green_Arow";
constexpr const char* kHintTick = "update_green_Arow5";
/// The question word is drawn larger than the answers.
constexpr double kQuestionScale = 1.75;
/// The thin edge round every word keeps its own dark colour, so the light inks stand out from the white card.
constexpr engine::Color kWordEdge{0x1F, 0x29, 0x37};
constexpr int kPlaceSwaps = 31;
/// The hint waits out the first two seconds of a run and hides once the time is up.
constexpr int kHintFromSecond = 1, kHintToSecond = 58;

int anyColour(engine::Random& random) {
    return random.below(kColourCount);
}

// Draws again until the colour differs, which leaves the other colours equally likely. It would
// never end if the table held a single colour.
int colourOtherThan(int other, engine::Random& random) {
    int colour = anyColour(random);
    while (colour == other)
        colour = anyColour(random);
    return colour;
}

} // namespace

// Take the word Red in Blue ink. The right answer reads Blue in any ink but Red; the second reads
// anything but Blue, in Red ink; the third reads Red in any ink but Red. Only the right answer can
// therefore name the question's ink.
ColourQuestion drawColourQuestion(engine::Random& random) {
    ColourQuestion q;
    q.question.word = anyColour(random);
    // The question's word and ink must differ, or reading the word would give the same answer as
    // naming its ink.
    q.question.ink = colourOtherThan(q.question.word, random);
    q.right = {q.question.ink, colourOtherThan(q.question.word, random)};
    q.inkOfMeaning = {colourOtherThan(q.question.ink, random), q.question.word};
    q.sameWord = {q.question.word, colourOtherThan(q.question.word, random)};
    return q;
}

std::array<int, 3> drawPlaceOrder(engine::Random& random) {
    std::array<int, 3> order{0, 1, 2};
    for (int i = 0; i < kPlaceSwaps; ++i) {
        // Both may be the same index, which leaves the order alone. Since entries are only
        // swapped, the result always holds 0, 1 and 2 once each.
        const int a = random.below(3), b = random.below(3);
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
    }
    return order;
}

ColourWord::ColourWord(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void ColourWord::introSetUp() {
    removeWords();
    m_root.runtime().frameTick().attach(kHintTick, [this] { updateHint(); });
    updateHint();
}

void ColourWord::nextQuestion() {
    m_host.attachEndCheck();
    removeWords();
    // The places must move before the words are shown, because showWord() copies a marker's
    // position once and the word doesn't follow it later.
    permutePlaces();
    m_question = drawColourQuestion(m_root.runtime().random());
    showWord(m_question->question, kQuestionPlace, std::nullopt, kQuestionScale);
    showWord(m_question->right, kAnswerPlaces[0], Answer::Right, 1);
    showWord(m_question->inkOfMeaning, kAnswerPlaces[1], Answer::InkOfMeaning, 1);
    showWord(m_question->sameWord, kAnswerPlaces[2], Answer::SameWord, 1);
}

// Reads all three positions before moving anything, since a marker moved early would hand its new
// position to the next one. With the order 2, 0, 1 the first place goes to where the third was,
// the second to the first and the third to the second.
void ColourWord::permutePlaces() {
    std::array<engine::Point, 3> positions;
    std::array<std::shared_ptr<engine::Picture>, 3> places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = m_root.control(kAnswerPlaces[i]);
        // Leaving here, before any move, keeps the places as they were if one is missing.
        if (!places[i]) return;
        positions[i] = places[i]->position();
    }
    const std::array<int, 3> order = drawPlaceOrder(m_root.runtime().random());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const engine::Point at = positions[static_cast<std::size_t>(order[i])];
        places[i]->setPosition(at.x, at.y);
    }
}

// Picture and tint come from separate indexes, which is how the word Red can appear in blue.
// Without an answer the piece is the question word. A missing picture or marker skips the word,
// and m_words then holds fewer than four.
void ColourWord::showWord(const ShownWord& word, const char* place, std::optional<Answer> answer, double scale) {
    const ColourEntry& entry = kColourTable[static_cast<std::size_t>(word.word)];
    auto def = m_root.catalog().picture(entry.wordPicture);
    auto marker = m_root.control(place);
    if (!def || !marker) return;
    auto piece = std::make_shared<engine::Picture>(def, entry.wordPicture);
    const int look = app::languageLook(m_root.language());
    piece->showLook(look);
    if (auto edge = piece->part<engine::Picture>("EDGE")) {
        // The edge is a picture of its own with its own looks, so it needs the same language look
        // as the word it surrounds.
        edge->showLook(look);
        edge->setTint(kWordEdge);
    }
    piece->setTint(kColourTable[static_cast<std::size_t>(word.ink)].ink);
    piece->setPosition(marker->x(), marker->y());
    piece->setScale(scale);
    if (answer) {
        const Answer picked = *answer;
        piece->on(PointerEventType::Click)
            .attach(kAnswerHandlers[static_cast<std::size_t>(picked)],
                    [this, picked](const engine::PointerEvent&) { pick(picked); });
    } else {
        // The question word takes no picks: a press on it reaches nothing.
        piece->setPointerEnabled(false);
    }
    // Has to come before the next line, which moves `piece` away and leaves it empty.
    m_root.runtime().pieces().addChild(piece);
    m_words.push_back(std::move(piece));
}

void ColourWord::pick(Answer answer) {
    if (!m_root.run.playing) return;
    // The two wrong answers have penalties of their own, so the kind of mistake is passed in and
    // not just right or wrong.
    switch (answer) {
    case Answer::Right:
        m_root.playRight();
        m_root.run.score += kRightPoints;
        break;
    case Answer::InkOfMeaning:
        m_root.run.lose(kInkOfMeaningPenalty);
        m_root.playWrong();
        break;
    case Answer::SameWord:
        m_root.run.lose(kSameWordPenalty);
        m_root.playWrong();
        break;
    }
    m_host.showMark();
    // Comes last because it replaces every word, including the one just clicked.
    nextQuestion();
}

// Also clears the question, so nextQuestion() must call this before it stores the new one.
void ColourWord::removeWords() {
    for (const auto& word : m_words)
        word->removeFromParent();
    m_words.clear();
    m_question.reset();
}

void ColourWord::updateHint() {
    auto hint = m_root.control(kHint);
    if (!hint) return;
    const int seconds = m_root.clock().seconds;
    // Both limits are inclusive, so the hint can show from second 1 to second 58. The score limit
    // applies at the same time.
    hint->setVisible(m_question && m_root.run.score < kHintBelow && seconds >= kHintFromSecond &&
                     seconds <= kHintToSecond);
    // The first place always holds the right answer, so following its marker is enough after any
    // shuffle.
    if (auto right = m_root.control(kAnswerPlaces[0])) hint->setX(right->x());
}

void ColourWord::tidyUp() {
    // Stops the ticks that call updateHint() on this object before its words are removed.
    m_root.runtime().frameTick().detach(kHintTick);
    removeWords();
}

void ColourWord::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("C0", [this] { return m_question ? json(m_question->question.word) : json(); });
    rt.publish("C1", [this] { return m_question ? json(m_question->question.ink) : json(); });
    // Normally 4 while a question is up, the question word included, and 0 after removeWords().
    rt.publish("BoxArray5", [this] { return json(m_words.size()); });
}

} // namespace exercises
