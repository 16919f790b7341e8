// ex04_face_rules.cpp: exercise 4: the draw of place and face, the answers and the hint.
#include "exercises/ex04_face_rules.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

using engine::PointerEventType;

namespace {

constexpr const char* kYesButton = "Check_T4_yes";
constexpr const char* kNoButton = "Check_T4_no";
constexpr const char* kHint = "green_Arow";
constexpr const char* kHintTick = "update_green_Arow4";
constexpr const char* kIntroFace = "Girl_Start";

/// The four kinds in draw order: kind k is drawn for the numbers 4k to 4k + 3.
struct FaceKind {
    const char* name;
    bool smiling;
    bool boy;
};
// The order matters, because nextQuestion() picks the row by dividing its draw by 4. The rows
// cover all four combinations of the two flags, which lets kindOf() dereference its search result
// without a test.
constexpr std::array<FaceKind, 4> kKinds{
    {{"Smiley_Boy", true, true}, {"Sad_Boy", false, true}, {"Smiley_Girl", true, false}, {"Sad_Girl", false, false}}};

const FaceKind& kindOf(const FaceQuestion& question) {
    return *std::find_if(kKinds.begin(), kKinds.end(), [&question](const FaceKind& k) {
        return k.smiling == question.smiling && k.boy == question.boy;
    });
}

} // namespace

// The same face can need opposite answers: a sad boy is a no in the upper place and a yes in the
// lower one.
bool yesIsRight(const FaceQuestion& question) {
    return question.place == FacePlace::Upper ? question.smiling : question.boy;
}

std::string facePicture(const FaceQuestion& question) {
    return "P" + std::to_string(question.variant) + "_" + kindOf(question).name;
}

FaceRules::FaceRules(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

// The buttons are wired here but stay hidden until beforeCountdown(). With no question set,
// answer() would ignore a click anyway.
void FaceRules::introSetUp() {
    removeFace();
    m_root.runtime().frameTick().attach(kHintTick, [this] { updateHint(); });
    m_root.onControl(kYesButton, PointerEventType::Click, "fl_Check_T4_yes", [this] { answer(true); });
    m_root.onControl(kNoButton, PointerEventType::Click, "fl_Check_T4_no", [this] { answer(false); });
    for (const char* button : {kYesButton, kNoButton})
        if (auto control = m_root.control(button)) control->setVisible(false);
    updateHint();
}

void FaceRules::beforeCountdown() {
    if (auto girl = m_root.control(kIntroFace)) girl->setVisible(false);
    for (const char* button : {kYesButton, kNoButton})
        if (auto control = m_root.control(button)) control->setVisible(true);
}

void FaceRules::nextQuestion() {
    // The old face has to leave the display before m_face is overwritten, or the last reference to
    // it held here would be lost while it still showed.
    removeFace();
    m_host.attachEndCheck();
    engine::Random& random = m_root.runtime().random();
    FaceQuestion question;
    question.place = random.below(2) == 0 ? FacePlace::Upper : FacePlace::Lower;
    // One draw settles both kind and variant, so the sixteen pictures share a single range. 13
    // gives kind 3 and variant 2, which is P2_Sad_Girl.
    const int face = random.below(16);
    const FaceKind& kind = kKinds[static_cast<std::size_t>(face / 4)];
    question.smiling = kind.smiling;
    question.boy = kind.boy;
    question.variant = face % 4 + 1;
    // Set before the picture and marker are looked up: if either is missing no face appears, yet
    // the question still counts and can be answered.
    m_question = question;
    auto def = m_root.catalog().picture(facePicture(question));
    auto marker = m_root.control(question.place == FacePlace::Upper ? "b1" : "b2");
    if (!def || !marker) return;
    m_face = std::make_shared<engine::Picture>(def, facePicture(question));
    m_face->setPosition(marker->x(), marker->y());
    // The face is only to be looked at, so it takes no pointer events.
    m_face->setPointerEnabled(false);
    m_root.runtime().pieces().addChild(m_face);
}

void FaceRules::answer(bool yes) {
    // removeFace() clears the question, so this also covers the time before the first one.
    if (!m_root.run.playing || !m_question) return;
    if (yes == yesIsRight(*m_question)) {
        m_root.run.score += kAnswerPoints;
        m_root.playRight();
    } else {
        m_root.run.lose(kAnswerPoints);
        m_root.playWrong();
    }
    m_host.showMark();
    // Right and wrong answers both lead on to a new question; none is repeated on purpose.
    nextQuestion();
}

// Can be called at any time, also twice in a row, as a missing face is skipped. Face and question
// go together, so no answer can be judged against a face that was taken away.
void FaceRules::removeFace() {
    if (m_face) m_face->removeFromParent();
    m_face.reset();
    m_question.reset();
}

void FaceRules::updateHint() {
    auto hint = m_root.control(kHint);
    if (!hint) return;
    auto yes = m_root.control(kYesButton);
    // Tied to the yes button's visibility so that the arrow never shows while the buttons are
    // hidden. From a score of 0, five right answers reach 500 and hide it.
    hint->setVisible(m_question && yes && yes->visible() && m_root.run.score < kHintBelow);
    if (!m_question) return;
    if (auto button = m_root.control(yesIsRight(*m_question) ? kYesButton : kNoButton)) hint->setX(button->x());
}

void FaceRules::tidyUp() {
    // Detached first so that no later tick calls into this exercise through the captured `this`.
    m_root.runtime().frameTick().detach(kHintTick);
    removeFace();
}

void FaceRules::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    // All four values are null while there is nothing to report. The picture name depends on
    // m_face, so it can be null even with a question set.
    rt.publish("UP_DOWN",
               [this] { return m_question ? json(m_question->place == FacePlace::Upper ? "UP" : "DOWN") : json(); });
    rt.publish("Smiley_Sad", [this] { return m_question ? json(m_question->smiling ? "Smiley" : "Sad") : json(); });
    rt.publish("Boy_Girl", [this] { return m_question ? json(m_question->boy ? "Boy" : "Girl") : json(); });
    rt.publish("displaypicture", [this] { return m_face ? json(m_face->name()) : json(); });
}

} // namespace exercises
