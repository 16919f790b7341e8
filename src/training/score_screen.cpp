// score_screen.cpp: the score screen: stores the run's score, shows it with the best of seven and the run's
// percentage, keeps today's daily-training results and leads on to home or to the next of today's exercises.
#include "training/score_screen.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/picture.h"
#include "store/records.h"

namespace training {

namespace {
constexpr std::size_t kHistoryLength = 7;

bool isExercise(int n) {
    return n >= 1 && n <= 12;
}

// A null pointer becomes JSON null, so the published state can be read while no records are
// attached.
nlohmann::json asJson(const store::Value* value) {
    return value ? store::toJson(*value) : nlohmann::json{};
}
} // namespace

std::int64_t highest(const store::List& values) {
    if (values.empty()) return 0;
    std::int64_t best = values.front().whole();
    for (const store::Value& v : values)
        if (v.whole() > best) best = v.whole();
    return best;
}

ScoreScreen::ScoreScreen(app::AppRoot& root) : m_root(root) {}

void ScoreScreen::registerPages() {
    m_root.runtime().screens().onEnter("T_Scor", 1, [this] { enter(); });
    publishState();
}

int ScoreScreen::referenceScore(int exercise) {
    return isExercise(exercise) ? m_root.stats(exercise).referenceScore : 0;
}

// The order matters: storeScore puts the run in front of the history, then showScore takes the
// best from a history that includes it, and recordTodaysResults reads that same front entry as the
// exercise's result.
void ScoreScreen::enter() {
    m_root.awayFromHome = true;
    m_root.hideBanner();
    // The records are open from the home page; a score screen reached any other way must not lose the run.
    if (!m_root.records.scores) m_root.openTrainingRecords();
    const int n = m_root.run.exercise;
    // A run number outside 1 to 12 stores nothing and shows no best or percentage, but today's
    // results and the plain score below are still handled.
    if (isExercise(n)) {
        storeScore(n);
        showScore(n);
    }
    recordTodaysResults();
    if (auto mark = m_root.control<engine::TextField>("ScoreMark")) mark->setText(std::to_string(m_root.run.score));
    // The position moves on here, on entry, because goOn reads it when the button is clicked.
    // After the first exercise it goes from 1 to 2 and goOn looks up slot 2; after the third it
    // reaches 4, which goOn takes as the end of the day.
    if (m_root.run.mode == app::RunMode::DailyTraining) {
        m_root.records.position->set(store::kTrainingPosition.field, m_root.trainingPosition() + 1);
        m_root.writeBack(*m_root.records.position);
    }
    m_root.onControl("Ret_SCO", engine::PointerEventType::Click, "fl_Ret_SCO", [this] { goOn(); });
}

void ScoreScreen::storeScore(int exercise) {
    store::List* history = m_root.scoreHistory(exercise);
    if (!history) return;
    // Newest first: with seven scores already held, the new one makes eight and the cut below
    // drops the oldest from the back.
    history->insert(history->begin(), store::Value{m_root.run.score});
    if (history->size() > kHistoryLength) history->resize(kHistoryLength);
    m_root.writeBack(*m_root.records.scores);
}

void ScoreScreen::showScore(int exercise) {
    const int percent = app::AppRoot::percentage(m_root.run.score, referenceScore(exercise));
    // The skill reports average this stored percentage, so it must be set even when the page has
    // no display for it.
    m_root.stats(exercise).percentage = percent;
    // Without a history the run's own score stands as the best.
    const store::List* history = m_root.scoreHistory(exercise);
    if (auto best = m_root.control<engine::TextField>("BestMark"))
        best->setText(std::to_string(history ? highest(*history) : m_root.run.score));
    if (auto shown = m_root.control<engine::TextField>("Percentage")) shown->setText(std::to_string(percent) + "%");
}

void ScoreScreen::recordTodaysResults() {
    store::Value& ttd = *m_root.records.dayResultList;
    // Brings the record into the shape the rest relies on: a list of days with today in front, and
    // in each day an unused entry 0 followed by the results of slots 1 to 3. An empty record
    // becomes one day holding an empty value, 0, 0, 0.
    if (!ttd.isList()) ttd = store::Value{store::List{}};
    store::List& days = ttd.list();
    if (days.empty()) days.emplace_back(store::List{});
    if (!days.front().isList()) days.front() = store::Value{store::List{}};
    store::List& today = days.front().list();
    while (today.size() < 4)
        today.emplace_back(today.empty() ? store::Value{} : store::Value{0});
    for (int k = 1; k <= 3; ++k) {
        const int e = m_root.todaysExercise(k);
        // A slot without an exercise, or one whose exercise has not been started, keeps the value
        // it already has. A started exercise with no stored score gets 0.
        if (!isExercise(e) || !m_root.stats(e).started) continue;
        const store::List* history = m_root.scoreHistory(e);
        today[k] =
            history && !history->empty() ? app::AppRoot::percentage(history->front().number(), referenceScore(e)) : 0;
    }
    m_root.writeBack(*m_root.records.dayResults);
}

void ScoreScreen::goOn() {
    // Only daily training chains exercises; a run in another mode goes straight home.
    if (m_root.run.mode != app::RunMode::DailyTraining) {
        m_root.goToScreen("T_0");
        return;
    }
    if (m_root.trainingPosition() > 3) {
        m_root.goToScreen("T_Finsh");
        return;
    }
    const int next = m_root.todaysExercise(m_root.trainingPosition());
    // A slot that holds no exercise would leave the player on this screen; home is the way on.
    if (isExercise(next))
        m_root.goToDayExercise(next);
    else
        m_root.goToScreen("T_0");
}

void ScoreScreen::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    for (int k = 1; k <= 3; ++k)
        rt.publish("Tr" + std::to_string(k), [this, k] { return json(m_root.todaysExercise(k)); });
    rt.publish("All_Train", [this] { return asJson(m_root.records.scoreHistories); });
    rt.publish("All_TTD", [this] { return asJson(m_root.records.dayResultList); });
    rt.publish("MAD", [this] { return asJson(m_root.records.dayMarkList); });
}

} // namespace training
