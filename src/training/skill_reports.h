// skill_reports.h: the skill report, its five details screens, the exercise and day graphs and today's results.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/room.h"
#include "training/bar_graph.h"

namespace app {
class AppRoot;
}

namespace training {

/// A skill: the four exercises it is the mean of, and the names it is shown and reached by.
struct Skill {
    std::array<int, 4> exercises;
    /// The percentage display on the report and on the skill's details screen.
    const char* display;
    /// The report's button that opens the skill's details screen.
    const char* button;
    /// The skill's ring on the report.
    const char* ring;
};

/// Speed, focus, thinking, flexibility and memory, in the order of their details screens.
inline constexpr std::array<Skill, 5> kSkills{{
    {{3, 4, 6, 12}, "MArkFast", "BUT_Fast", "RingFast"},
    {{1, 4, 5, 7}, "MarkFocus", "BUT_Focus", "RingFocus"},
    {{2, 4, 5, 12}, "MArkThin", "BUT_Thin", "RingThin"},
    {{4, 5, 6, 7}, "MarkFlex", "BUT_Flex", "RingFlex"},
    {{8, 9, 10, 11}, "MArkMem", "BUT_Mem", "RingMem"},
}};

/// The mean of the skill's exercises' current percentages, cut toward zero.
int skillPercentage(app::AppRoot& root, const Skill& skill);
/// The mean of all twelve current percentages, cut toward zero.
int averagePercentage(app::AppRoot& root);

class SkillReports : public app::Room {
public:
    explicit SkillReports(app::AppRoot& root);
    void registerPages() override;

private:
    void enterReport();
    void enterDetails(int skill);
    void enterExerciseGraph();
    void enterDayGraph();
    void enterTodaysResults();
    /// Every report page: the way back is not the home page's, and the banner goes.
    void enterPage();
    void onClick(const std::string& control, std::function<void()> action);
    /// Writes a percentage into the display of that name: a placed text display, or one inside `MARK_BL`.
    void showPercentage(const std::string& display, int percent);
    /// Shows a picture's language look by its label, "Ar:" or "En:" followed by the number.
    void showLanguageLabel(const std::string& control, int number);
    [[nodiscard]] GraphValues exerciseGraphValues();
    [[nodiscard]] GraphValues dayGraphValues();
    void publishState();

    app::AppRoot& m_root;
    /// The exercise whose graph shows, 1 to 12.
    int m_graphExercise = 1;
    /// The details screen the graph returns to.
    std::string m_graphReturn = "T_details_1";
    /// The seven values the graph page shown last has drawn.
    GraphValues m_graphValues{};
};

} // namespace training
