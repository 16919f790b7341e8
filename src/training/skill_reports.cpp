// skill_reports.cpp: the skill report turns the twelve exercise percentages into five skills and an average,
// the details screens show each skill's exercises, and the graphs draw the last seven scores and day marks.
#include "training/skill_reports.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/localised_pictures.h"
#include "engine/picture.h"

namespace training {

using engine::PointerEventType;

namespace {
// Registration and every link to a details screen build the name here, so the two cannot drift
// apart. Skills count from 1.
std::string detailsScreen(int skill) {
    return "T_details_" + std::to_string(skill);
}

// An empty value becomes JSON null, which keeps a bar without a score distinct from a score of 0.
nlohmann::json asJson(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json{};
}

// The skill rings fill in steps of five percent, one look per step from an empty ring.
int ringLook(int percent) {
    // The division drops the remainder: 0 to 4 percent gives look 1, 73 gives 14 + 1 = 15 and 100
    // gives 21. The clamp keeps the look within 1 to 21 for a percentage outside 0 to 100.
    return 1 + std::clamp(percent, 0, 100) / 5;
}
} // namespace

// An exercise standing at 0 still counts in the divisor: 80, 75, 0 and 50 add up to 205, and 205 /
// 4 gives 51.
int skillPercentage(app::AppRoot& root, const Skill& skill) {
    int sum = 0;
    for (int exercise : skill.exercises)
        sum += root.stats(exercise).percentage;
    return sum / static_cast<int>(skill.exercises.size());
}

// Averages the exercises, not the five skills. Exercise 4 belongs to four skills, so a mean of the
// skills would weigh it more than once.
int averagePercentage(app::AppRoot& root) {
    int sum = 0;
    for (int exercise = 1; exercise <= 12; ++exercise)
        sum += root.stats(exercise).percentage;
    return sum / 12;
}

SkillReports::SkillReports(app::AppRoot& root) : m_root(root) {}

void SkillReports::registerPages() {
    engine::Screens& screens = m_root.runtime().screens();
    screens.onEnter("T_Calcul", 1, [this] { enterReport(); });
    // Each handler captures its own copy of the skill number, since the loop variable is gone by
    // the time a screen is entered.
    for (int skill = 1; skill <= static_cast<int>(kSkills.size()); ++skill)
        screens.onEnter(detailsScreen(skill), 1, [this, skill] { enterDetails(skill); });
    screens.onEnter("T_GT", 1, [this] { enterExerciseGraph(); });
    screens.onEnter("T_DAYG", 1, [this] { enterDayGraph(); });
    // Today's results are page 5 of the day graph's own screen, reached by its "details_D" button
    // and left again through page 1.
    screens.onEnter("T_DAYG", 5, [this] { enterTodaysResults(); });
    publishState();
}

// Each page handler calls this first, because the steps after it read the records and the exercise
// stats.
void SkillReports::enterPage() {
    m_root.awayFromHome = true;
    m_root.hideBanner();
    // A report reached before any home page still reads the stored histories rather than nothing.
    if (!m_root.records.scores) m_root.openTrainingRecords();
}

void SkillReports::onClick(const std::string& control, std::function<void()> action) {
    m_root.onControl(control, PointerEventType::Click, "fl_" + control, std::move(action));
}

void SkillReports::showPercentage(const std::string& display, int percent) {
    // A display placed directly on the page wins; only when there is none is the one inside the
    // block used. If neither exists the call does nothing, so callers need not check.
    auto text = m_root.control<engine::TextField>(display);
    if (!text)
        if (auto block = m_root.control<engine::Picture>("MARK_BL")) text = block->part<engine::TextField>(display);
    if (text) text->setText(std::to_string(percent) + "%");
}

void SkillReports::showLanguageLabel(const std::string& control, int number) {
    // A flag that cannot be read shows the names in Arabic, the game's first language.
    const bool english = app::languageLook(m_root.language()) == 2;
    if (auto picture = m_root.control<engine::Picture>(control))
        picture->showLook((english ? "En:" : "Ar:") + std::to_string(number));
}

void SkillReports::enterReport() {
    enterPage();
    onClick("BUT_Avr", [this] { m_root.goToScreen("T_DAYG"); });
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
        const std::string screen = detailsScreen(static_cast<int>(i) + 1);
        onClick(kSkills[i].button, [this, screen] { m_root.goToScreen(screen); });
    }
    onClick("details", [this] { m_root.goToScreen(detailsScreen(1)); });
    onClick("Ret_Calcul", [this] { m_root.goToScreen("T_0"); });
    // The block may be absent: the rings are then skipped, while the percentages can still reach
    // displays placed on the page itself.
    auto block = m_root.control<engine::Picture>("MARK_BL");
    if (block) block->layOutParts(m_root.runtime().screens().readingDirection());
    for (const Skill& skill : kSkills) {
        const int percent = skillPercentage(m_root, skill);
        showPercentage(skill.display, percent);
        if (auto ring = block ? block->part<engine::Picture>(skill.ring) : nullptr) ring->showLook(ringLook(percent));
    }
    showPercentage("MarkAv", averagePercentage(m_root));
}

void SkillReports::enterDetails(int skill) {
    enterPage();
    // Skills count from 1 and the array from 0, so skill must lie within 1 to 5, the range
    // registerPages passes.
    const Skill& shown = kSkills[static_cast<std::size_t>(skill - 1)];
    const std::string screen = detailsScreen(skill);
    for (int exercise : shown.exercises) {
        const std::string k = std::to_string(exercise);
        showPercentage("T" + k, m_root.stats(exercise).percentage);
        // The exercise and the way back are set before the screen changes, because
        // enterExerciseGraph reads the first to choose its scores and its return button uses the
        // second.
        onClick("BUT_G" + k, [this, exercise, screen] {
            m_graphExercise = exercise;
            m_graphReturn = screen;
            m_root.goToScreen("T_GT");
        });
    }
    const int percent = skillPercentage(m_root, shown);
    showPercentage(shown.display, percent);
    if (auto ring = m_root.control<engine::Picture>("SkillRing")) ring->showLook(ringLook(percent));
    // The details screens form a chain: the button on skill 2 opens "T_details_3", and the one on
    // skill 5 leads back to the report.
    const bool last = skill == static_cast<int>(kSkills.size());
    const std::string next = last ? std::string{"T_Calcul"} : detailsScreen(skill + 1);
    onClick("details_" + std::to_string(skill), [this, next] { m_root.goToScreen(next); });
    onClick("Ret_Cal", [this] { m_root.goToScreen("T_Calcul"); });
}

// Turns the newest scores into percentages of the reference score, newest first. With a reference
// of 40, a score of 30 gives 75 and one of 50 gives 125. Entries that are missing or not numbers
// stay empty.
GraphValues SkillReports::exerciseGraphValues() {
    GraphValues values{};
    // Held as a double so that the division below keeps its fraction. A reference of 0 stops the
    // loop before it could divide by it, and the graph stays empty.
    const double reference = m_root.stats(m_graphExercise).referenceScore;
    const store::List* scores = m_root.scoreHistory(m_graphExercise);
    // Not cut and not capped: a score above the reference draws the highest bar and a label over 100.
    for (std::size_t i = 0; scores && reference > 0 && i < values.size() && i < scores->size(); ++i)
        if ((*scores)[i].isWhole() || (*scores)[i].isReal()) values[i] = (*scores)[i].number() / reference * 100;
    return values;
}

void SkillReports::enterExerciseGraph() {
    enterPage();
    onClick("Ret_Cal", [this] { m_root.goToScreen(m_graphReturn); });
    if (auto panel = m_root.control<engine::Picture>("PANEL")) panel->showLook(m_graphExercise);
    showLanguageLabel("GraphName", m_graphExercise);
    // Kept in the member as well as drawn, because the published "Per_T" values read it. The day
    // graph overwrites the same member, so it holds whichever graph was entered last.
    m_graphValues = exerciseGraphValues();
    showGraph(m_root, m_graphValues);
}

// Day marks are taken as they are stored, with no reference score to divide by. An entry that is
// not a number leaves its own place empty and does not shift the later ones.
GraphValues SkillReports::dayGraphValues() {
    GraphValues values{};
    const store::Value* marks = m_root.records.dayMarkList;
    if (!marks || !marks->isList()) return values;
    for (std::size_t i = 0; i < values.size() && i < marks->list().size(); ++i)
        if (marks->list()[i].isWhole() || marks->list()[i].isReal()) values[i] = marks->list()[i].number();
    return values;
}

void SkillReports::enterDayGraph() {
    enterPage();
    m_graphValues = dayGraphValues();
    showGraph(m_root, m_graphValues);
    onClick("Ret_DG", [this] { m_root.goToScreen("T_0"); });
    onClick("details_D", [this] { m_root.goToPage(5); });
}

void SkillReports::enterTodaysResults() {
    enterPage();
    for (int slot = 1; slot <= 3; ++slot) {
        // The slot number ties the page together: it picks the exercise, the "PANEL_" and
        // "PanelName_" pictures and, further down, the "Mark" display.
        const int exercise = m_root.todaysExercise(slot);
        const std::string k = std::to_string(slot);
        auto panel = m_root.control<engine::Picture>("PANEL_" + k);
        auto name = m_root.control<engine::Picture>("PanelName_" + k);
        // A slot that names no exercise shows none, rather than the first exercise's picture.
        if (exercise == 0) {
            // Either picture may be missing from the page, so each is checked before it is hidden.
            for (const auto& shown : {panel, name})
                if (shown) shown->setVisible(false);
            continue;
        }
        if (panel) panel->showLook(exercise);
        showLanguageLabel("PanelName_" + k, exercise);
    }
    // The record may be missing, empty or of another shape, so each level is checked before it is
    // opened. The front entry is today, and its results sit at 1 to 3 as recordTodaysResults
    // writes them, so entry 0 is skipped.
    const store::Value* days = m_root.records.dayResultList;
    if (days && days->isList() && !days->list().empty() && days->list().front().isList()) {
        const store::List& today = days->list().front().list();
        // A result of 0 is a slot not played today: its display keeps what the page places there.
        for (std::size_t slot = 1; slot <= 3 && slot < today.size(); ++slot)
            if (today[slot].isWhole() && today[slot].whole() != 0)
                showPercentage("Mark" + std::to_string(slot), static_cast<int>(today[slot].whole()));
    }
    // Returning to page 1 runs enterDayGraph again, which reads the marks afresh and redraws the
    // graph.
    onClick("RET_D", [this] { m_root.goToPage(1); });
}

void SkillReports::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    // The callbacks capture this and read the members when called, so they give the current graph
    // and not the state at registration. This object must therefore live as long as they can be
    // called.
    rt.publish("GT", [this] { return json(m_graphExercise); });
    rt.publish("Detail", [this] { return json(m_graphReturn); });
    rt.publish("MAX_TG", [this] { return json(m_root.stats(m_graphExercise).referenceScore); });
    // Publishes one value per bar, counted from "Per_T0" for the newest entry.
    for (std::size_t i = 0; i < m_graphValues.size(); ++i)
        rt.publish("Per_T" + std::to_string(i), [this, i] { return asJson(m_graphValues[i]); });
}

} // namespace training
