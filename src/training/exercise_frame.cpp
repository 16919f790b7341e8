// exercise_frame.cpp: the intro page, start, end check, ways out and how-to pages shared by the twelve exercises.
#include "training/exercise_frame.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/localised_pictures.h"
#include "engine/assert.h"
#include "exercises/exercises.h"

namespace training {

using engine::PointerEventType;

namespace {

constexpr const char* kScoreDisplay = "TEXT_MARK";
constexpr const char* kClockDisplay = "TEXT_CLOCK";
constexpr const char* kNextButton = "btnNext";
constexpr const char* kPreviousButton = "btnPrevious";
constexpr const char* kArrowPicture = "iki_Arrow";
// The height here is used only when the page has no start button to measure from; the horizontal
// place is fixed.
constexpr double kArrowX = 235, kArrowY = 550;
/// The arrow's tip stands just above the start button, wherever the page places it.
constexpr double kArrowAboveStart = 106;
/// The overall-mark list holds one entry per day of use; the arrow helps during the first three.
constexpr std::size_t kFirstUseDays = 4;

} // namespace

// The unit is made with a reference to the host. Members are destroyed in reverse order, so
// keeping the unit last means the host outlives it.
struct ExerciseFrame::Exercise {
    const ExerciseFrameRow& row;
    std::unique_ptr<Host> host;
    std::unique_ptr<ExerciseUnit> unit;
};

// The narrow view of the frame that a unit gets. It holds references to the frame and to its own
// exercise, so neither may move or go away while the unit lives.
class ExerciseFrame::Host : public ExerciseHost {
public:
    Host(ExerciseFrame& frame, Exercise& exercise) : m_frame(frame), m_exercise(exercise) {}
    app::AppRoot& root() override { return m_frame.m_root; }
    void attachEndCheck() override {
        // The row's endCheck() is the key of this attachment, and tidyUp detaches by the same key.
        // Changing one without the other would leave the check running.
        m_frame.m_root.runtime().frameTick().attach(m_exercise.row.endCheck(),
                                                    [this] { m_frame.endCheck(m_exercise); });
    }
    void showMark() override { m_frame.showMark(); }

private:
    ExerciseFrame& m_frame;
    Exercise& m_exercise;
};

ExerciseFrame::ExerciseFrame(app::AppRoot& root) : m_root(root) {
    for (const ExerciseFrameRow& row : exerciseFrameTable()) {
        // Built in steps because the host needs the exercise's address and the unit needs the
        // host. Each exercise has its own heap allocation, so that address stays valid while the
        // vector grows.
        auto exercise = std::make_unique<Exercise>(Exercise{row, nullptr, nullptr});
        exercise->host = std::make_unique<Host>(*this, *exercise);
        exercise->unit = exercises::makeExercise(row.number, *exercise->host);
        m_exercises.push_back(std::move(exercise));
    }
}

// Defaulted here, where Exercise and Host are complete types, as the owning pointers need them to
// be when they delete.
ExerciseFrame::~ExerciseFrame() = default;

void ExerciseFrame::registerPages() {
    for (const auto& exercise : m_exercises)
        registerExercise(*exercise);
    publishState();
}

void ExerciseFrame::registerExercise(Exercise& exercise) {
    const ExerciseFrameRow& row = exercise.row;
    engine::Screens& screens = m_root.runtime().screens();
    const engine::ScreenDef* def = screens.find(row.screen);
    NABIH_ASSERT(def && "every exercise screen is laid out in assets/screens");
    if (!def) return;
    int firstHowTo = 0;
    // Finds the how-to run by its label. With the label on page 2 and three how-to pages, pages 2,
    // 3 and 4 get enterHowTo and page 5 returns to page 1.
    for (const engine::PageDef& page : def->pages)
        if (page.label == row.howToLabel) firstHowTo = page.number;
    NABIH_ASSERT(firstHowTo > 1 && "the first how-to page carries the exercise's label");
    screens.onEnter(row.screen, 1, [this, &exercise] { enterIntro(exercise); });
    // The index is captured by value, so each page keeps its own number, counted from 0.
    for (int i = 0; i < row.howToPages; ++i)
        screens.onEnter(row.screen, firstHowTo + i, [this, &exercise, i] { enterHowTo(exercise, i); });
    // The page after the last how-to page leads straight back to the intro page.
    screens.onEnter(row.screen, firstHowTo + row.howToPages, [this] { m_root.goToPage(1); });
}

void ExerciseFrame::enterIntro(Exercise& exercise) {
    const ExerciseFrameRow& row = exercise.row;
    m_root.showLanguageLooks(row.introLanguage);
    m_root.awayFromHome = true;
    m_root.hideBanner();
    // A missing or unreadable mark list counts as first use. Three entries still show the arrow;
    // four do not.
    if (!m_root.records.dayMarkList || !m_root.records.dayMarkList->isList() ||
        m_root.records.dayMarkList->list().size() < kFirstUseDays)
        showFirstUseArrow(row);
    m_root.onControl(row.howButton, PointerEventType::Click, row.howHandler, [this, &exercise] {
        m_root.playButton();
        removeFirstUseArrow();
        leave(exercise, exercise.row.screen, exercise.row.howToLabel);
    });
    if (exercise.unit) {
        // The handler is attached only when a unit exists, which is why start() uses the unit
        // without testing it.
        m_root.onControl(row.startButton, PointerEventType::Click, row.startHandler(),
                         [this, &exercise] { start(exercise); });
    } else if (auto button = m_root.control(row.startButton)) {
        // The play of this exercise is not built yet: its start button says so, readably, and takes no presses.
        if (auto unavailable = button->part<engine::Picture>("UNAVAILABLE")) {
            unavailable->showLook(app::languageLook(m_root.language()));
            unavailable->setVisible(true);
        }
        button->setPointerEnabled(false);
    }
    m_root.onControl(row.returnButton, PointerEventType::Click, row.returnHandler(), [this, &exercise] {
        m_root.playButton();
        removeFirstUseArrow();
        leave(exercise, "T_0", {});
    });
    m_root.run.exercise = row.number;
    // Rows that mark the exercise as started on pressing start are left to start(). The others are
    // marked as soon as the intro page opens, and one kind also plays the button sound.
    if (exercise.unit && row.startedFlag != StartedFlag::OnStart) {
        if (row.startedFlag == StartedFlag::OnIntroPageWithSound) m_root.playButton();
        m_root.stats(row.number).started = true;
    }
    // Looked up on every entry, because the display belongs to the page now on show.
    m_root.clock().setDisplay(m_root.control<engine::TextField>(kClockDisplay));
    showClockStart(row);
    // Comes last, so the unit finds the buttons, the run's exercise number and the clock display
    // already set.
    if (exercise.unit) exercise.unit->introSetUp();
}

void ExerciseFrame::enterHowTo(Exercise& exercise, int howToPage) {
    // The page number counts from 0 within the how-to run, so it indexes the row's language looks
    // directly.
    m_root.showLanguageLooks(exercise.row.howToLanguage[static_cast<std::size_t>(howToPage)]);
    // Both buttons stay placed across the run of how-to pages, keeping the handlers attached on its first page.
    m_root.onControl(kNextButton, PointerEventType::Click, "fl_btnNext",
                     [this] { m_root.runtime().screens().nextPage(); });
    // Leads to the intro page from every how-to page, not one page back.
    m_root.onControl(kPreviousButton, PointerEventType::Click, "fl_btnPrevious", [this] { m_root.goToPage(1); });
}

void ExerciseFrame::showFirstUseArrow(const ExerciseFrameRow& row) {
    auto def = m_root.catalog().picture(kArrowPicture);
    if (!def) return;
    // The member is about to be overwritten. An arrow still on the stage would stay there with no
    // way for removeFirstUseArrow to reach it.
    removeFirstUseArrow();
    firstUseArrow = std::make_shared<engine::Picture>(def, kArrowPicture);
    const auto start = m_root.control(row.startButton);
    // With the start button at height 656 the arrow is placed at 550.
    firstUseArrow->setPosition(kArrowX, start ? start->y() - kArrowAboveStart : kArrowY);
    firstUseArrow->setPointerEnabled(false);
    // The arrow keeps this callback, so capturing a shared pointer would make it own itself and
    // never be freed.
    std::weak_ptr<engine::Picture> weak = firstUseArrow;
    // On its last look the arrow stops and takes itself off the stage, so it plays through once.
    firstUseArrow->setLookStep(firstUseArrow->lookCount(), [weak] {
        if (auto arrow = weak.lock()) {
            arrow->stop();
            arrow->removeFromParent();
        }
    });
    m_root.runtime().pieces().addChild(firstUseArrow);
    firstUseArrow->playFrom(1);
}

// The pointer is kept after removal, which is why publishState also asks whether the arrow is on
// stage.
void ExerciseFrame::removeFirstUseArrow() {
    if (!firstUseArrow) return;
    firstUseArrow->stop();
    firstUseArrow->removeFromParent();
}

void ExerciseFrame::start(Exercise& exercise) {
    const ExerciseFrameRow& row = exercise.row;
    if (row.startSound) m_root.playButton();
    // The row decides whether the unit starts before the clock or at the very end. In the early
    // case the score is set to 0 afterwards, so points given inside the unit's start() would be
    // lost.
    if (row.startBeforeClock) exercise.unit->start();
    if (row.startedFlag == StartedFlag::OnStart) m_root.stats(row.number).started = true;
    exercise.unit->beforeCountdown();
    startClock(exercise);
    // The end check treats a false flag as the end of the run, so this must be true before the
    // next frame tick.
    m_root.run.playing = true;
    m_root.run.score = 0;
    showMark();
    if (!row.startBeforeClock) exercise.unit->start();
}

void ExerciseFrame::startClock(const Exercise& exercise) {
    media::GameClock& clock = m_root.clock();
    // Every kind of run other than CountUp counts down.
    if (exercise.row.clock == ClockRun::CountUp)
        clock.startCountUp();
    else
        clock.startCountdown();
    showClockStart(exercise.row);
}

void ExerciseFrame::showClockStart(const ExerciseFrameRow& row) {
    // The display shows a run's first value until the first tick, not what the last run left.
    if (auto display = m_root.control<engine::TextField>(kClockDisplay))
        display->setText(row.clock == ClockRun::CountUp ? "00:00" : "01:00");
}

void ExerciseFrame::endCheck(Exercise& exercise) {
    // Runs on the frame tick, never inside the clock's own tick, so the score screen opens on the next frame.
    if (m_root.run.playing) return;
    // Tidying first detaches this very check; left attached, it would ask for the score screen
    // again on each frame.
    tidyUp(exercise);
    m_root.goToScreen("T_Scor");
}

void ExerciseFrame::leave(Exercise& exercise, const std::string& screen, const std::string& label) {
    // The run is ended before the screen changes, so its clock and end check do not carry over to
    // the next one.
    tidyUp(exercise);
    m_root.goToScreen(screen, label);
}

// Used both when a run ends and when the player leaves the intro page, so it must also work when
// no run was started. The unit goes last, after the clock and the end check have stopped, and is
// skipped for an exercise without one.
void ExerciseFrame::tidyUp(Exercise& exercise) {
    m_root.run.playing = false;
    m_root.clock().endRun();
    m_root.runtime().frameTick().detach(exercise.row.endCheck());
    if (exercise.unit) exercise.unit->tidyUp();
}

void ExerciseFrame::showMark() {
    // The score lives in the run; on a page without this display nothing is written and the score
    // is unchanged.
    if (auto display = m_root.control<engine::TextField>(kScoreDisplay))
        display->setText(std::to_string(m_root.run.score));
}

void ExerciseFrame::publishState() {
    m_root.runtime().publish("iki_arrow", [this] {
        // Publishes the arrow's current look, or 0 when there is none on the stage.
        return nlohmann::json(firstUseArrow && firstUseArrow->onStage() ? firstUseArrow->look() : 0);
    });
}

} // namespace training
