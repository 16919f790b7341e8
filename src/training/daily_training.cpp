// daily_training.cpp: rolling the day over, drawing today's three exercises, and starting them in turn.
#include "training/daily_training.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/localised_pictures.h"
#include "store/records.h"

namespace training {

using engine::PointerEventType;

// From 31 January to 1 February the month decides, although day 1 is below day 31.
bool isNewDay(int nowYear, int nowMonth, int nowDay, int storedYear, int storedMonth, int storedDay) {
    if (nowYear > storedYear) return true;
    if (nowMonth > storedMonth) return true;
    return nowDay > storedDay;
}

DailyTraining::DailyTraining(app::AppRoot& root) : m_root(root) {}

void DailyTraining::registerPages() {
    m_root.runtime().screens().onEnter("T_Finsh", 1, [this] { enterFinish(); });
    m_root.runtime().publish("DAT", [this] {
        // Without an open record the value is empty, and anything that is not a list is published
        // as null.
        const auto stored =
            m_root.records.trainingDate ? m_root.records.trainingDate->get(store::kTrainingDate.field) : store::Value{};
        return stored.isList() ? store::toJson(stored) : nlohmann::json{};
    });
}

void DailyTraining::checkForNewDay() {
    if (!m_root.records.trainingDate) return;
    const store::Value& dat = m_root.records.trainingDate->get(store::kTrainingDate.field);
    // The date sits in slot 1, behind the empty slot 0, so a list needs at least two items before
    // it can be read. Every other shape counts as an unreadable date.
    const auto stored = dat.isList() && dat.list().size() > 1 ? dat.list()[1].date() : std::nullopt;
    // A stored moment that cannot be read would hold today's exercises for ever; the roll-over writes a new one.
    if (!stored) {
        m_root.day.newDayDue = true;
        return;
    }
    const engine::DateTime now = m_root.runtime().localNow();
    // This check only raises the flag and never lowers it. startNewDayIfDue clears it when it does
    // the roll-over, so checking twice before then does no harm.
    if (isNewDay(now.year, now.month, now.day, stored->year, stored->month, stored->day)) m_root.day.newDayDue = true;
}

namespace {
// New entry in front, cut to seven.
void pushFront(store::Value& list, store::Value entry) {
    // A field that holds something other than a list is replaced by an empty one, as list() would
    // throw on it.
    if (!list.isList()) list = store::Value{store::List{}};
    auto& items = list.list();
    items.insert(items.begin(), std::move(entry));
    // With seven entries stored, the insertion makes eight and the oldest, at the end, is dropped.
    // A shorter list keeps everything.
    if (items.size() > 7) items.resize(7);
}
} // namespace

void DailyTraining::startNewDayIfDue() {
    if (!m_root.day.newDayDue || !m_root.records.trainingDate) return;
    // Cleared before the work, so a later call does nothing until checkForNewDay raises the flag
    // again.
    m_root.day.newDayDue = false;
    for (int n = 1; n <= 12; ++n)
        m_root.stats(n).started = false;
    app::DayDraw& day = m_root.day;
    // The order matters: each draw is compared with the slots already filled today. The third slot
    // draws from exercises 1 to 9 only.
    day.drawn[0] = drawExercise(1, 12);
    day.drawn[1] = drawExercise(2, 12);
    day.drawn[2] = drawExercise(3, 9);
    app::TrainingRecords& records = m_root.records;
    // Slot 0 stays empty so that a slot number is also its index: draws of 4, 7 and 2 are stored
    // as empty, 4, 7, 2.
    records.todaysExercises->set(store::kTodaysExercises.field,
                                 store::List{store::Value{}, day.drawn[0], day.drawn[1], day.drawn[2]});
    // The position is the slot to play next. Values 1 to 3 name a slot, and anything above 3 means
    // today's exercises are finished.
    records.position->set(store::kTrainingPosition.field, 1);
    pushFront(*records.dayMarkList, m_root.overallMark);
    // The new day goes in front with three zeros, and that front entry is what todaysResult reads.
    pushFront(*records.dayResultList, store::List{store::Value{}, 0, 0, 0});
    store::Value& dat = records.trainingDate->at(store::kTrainingDate.field);
    if (!dat.isList()) dat = store::Value{store::List{}};
    // Makes sure slot 1 exists before it is written; slots added by the resize are empty.
    if (dat.list().size() < 2) dat.list().resize(2);
    dat.list()[1] = store::Value{m_root.runtime().localNow()};
    // One transaction: a run stopped half-way must find either the old day or the new one, never a mix.
    m_root.localStore().writeBack(
        {records.todaysExercises, records.position, records.dayMarks, records.dayResults, records.trainingDate});
}

int DailyTraining::drawExercise(int slot, int count) {
    engine::Random& random = m_root.runtime().random();
    auto draw = [&] { return random.below(count) + 1; };
    const app::DayDraw& day = m_root.day;
    // The first slot takes its first draw. The second is redrawn while it equals the first, and
    // the third while it equals either. If the first holds 5, a second draw of 5 is thrown again
    // and 8 is kept. The second slot is not compared with drawn[1], which still holds the value
    // from before this draw.
    int exercise = draw();
    // With counts of 12, 12 and 9 each loop ends; a count too small to hold distinct numbers takes what it drew.
    for (int guard = 0;
         guard < 10000 && slot >= 2 && (exercise == day.drawn[0] || (slot == 3 && exercise == day.drawn[1])); ++guard)
        exercise = draw();
    m_root.day.lastDrawn = exercise;
    return exercise;
}

void DailyTraining::enterMenu() {
    using app::AppRoot;
    m_root.onControl("Day_Training1", PointerEventType::Click, "fl_Day_Training", [this] { startNextDayExercise(); });
    m_root.onControl("Day_Training2", PointerEventType::Click, "fl_Day_Training", [this] { startNextDayExercise(); });
    m_root.onControl("Calculation", PointerEventType::Click, "fl_Calculation", [this] {
        m_root.playButton();
        m_root.detachHomeTicks();
        m_root.goToScreen("T_Calcul");
    });
    m_root.onControl("B_Day_Graph", PointerEventType::Click, "fl_B_Day_Graph", [this] {
        m_root.playButton();
        m_root.detachHomeTicks();
        m_root.goToScreen("T_DAYG");
    });
    m_root.onControl("RRR", PointerEventType::Click, "fl_RRR", [this] { m_root.goToPage(1); });
    // Today's exercises read the way the page reads: the first on the right in Arabic, on the left in English.
    if (auto panel = m_root.control<engine::Picture>("Day_Training2"))
        panel->layOutParts(m_root.runtime().screens().readingDirection());
    for (int slot = 1; slot <= 3; ++slot)
        m_root.showDaySlot(slot, m_root.todaysExercise(slot));
    showStartButton();
}

void DailyTraining::showStartButton() {
    const int look = app::languageLook(m_root.language());
    // Position 4 means all three slots are done. A language look of 0 leaves the button as the
    // page shows it.
    if (m_root.trainingPosition() <= 3 || look == 0) return;
    if (auto start = m_root.control<engine::Picture>("Day_Training1"))
        start->showLook(look == 1 ? "done-ar" : "done-en");
}

void DailyTraining::showDaySlot(int slot, int exercise) {
    // Looks exist here for exercises 1 to 12; any other number leaves the slot untouched.
    if (exercise < 1 || exercise > 12) return;
    auto panel = m_root.control("Day_Training2");
    if (!panel) return;
    const std::string k = std::to_string(slot);
    auto day = panel->part<engine::Picture>("DAY_" + k);
    if (day) day->showLook(exercise);
    if (auto name = panel->part<engine::Picture>("NAME_" + k))
        name->showLook((app::languageLook(m_root.language()) == 2 ? "En:" : "Ar:") + std::to_string(exercise));
    // Slots before the training position are done today; they carry a mark and the percentage they scored.
    const bool done = slot < m_root.trainingPosition();
    // The name is set even when the day picture is missing; the mark and the score are parts of
    // that picture and need it.
    if (!day) return;
    // Visibility is set both ways, so a slot shown again is also cleared. At position 2 only slot
    // 1 is marked.
    if (auto mark = day->part("Done")) mark->setVisible(done);
    if (auto score = day->part<engine::TextField>("Score")) {
        score->setVisible(done);
        score->setText(std::to_string(todaysResult(slot)) + "%");
    }
}

int DailyTraining::todaysResult(int slot) const {
    const store::Value* results = m_root.records.dayResultList;
    // The tests run from the outside in: front() needs a list with an entry, and that entry must
    // itself be a list.
    if (!results || !results->isList() || results->list().empty() || !results->list().front().isList()) return 0;
    const store::List& today = results->list().front().list();
    // The slot is used directly as an index, so slot 3 needs four items. A result that is not a
    // whole number reads as 0.
    if (today.size() <= static_cast<std::size_t>(slot) || !today[slot].isWhole()) return 0;
    return static_cast<int>(today[slot].whole());
}

void DailyTraining::startNextDayExercise() {
    m_root.playButton();
    m_root.detachHomeTicks();
    if (m_root.trainingPosition() <= 3) {
        // The mode and the current exercise are in place before the screen changes, so its entry
        // steps can already see them.
        m_root.run.mode = app::RunMode::DailyTraining;
        m_root.day.current = m_root.todaysExercise(m_root.trainingPosition());
        goToDayExercise(m_root.day.current);
    } else {
        m_root.goToScreen("T_Finsh");
    }
}

void DailyTraining::goToDayExercise(int exercise) {
    // Numbers outside 1 to 12 name no exercise screen, so no change is made.
    if (exercise < 1 || exercise > 12) return;
    m_root.goToScreen("T_" + std::to_string(exercise));
}

void DailyTraining::enterFinish() {
    m_root.awayFromHome = true;
    m_root.hideBanner();
    m_root.onControl("Ret_Finsh", PointerEventType::Click, "fl_Ret_Finsh", [this] { m_root.goToScreen("T_0"); });
    m_root.onControl("Calculation2", PointerEventType::Click, "fl_Calculation2",
                     [this] { m_root.goToScreen("T_Calcul"); });
    m_root.onControl("App_Training2", PointerEventType::Click, "fl_App_Training2", [this] {
        // This way back also resets the run mode to FromHome; the Ret_Finsh button returns to the
        // same screen and leaves the mode as it was.
        m_root.run.mode = app::RunMode::FromHome;
        m_root.goToScreen("T_0");
    });
}

} // namespace training
