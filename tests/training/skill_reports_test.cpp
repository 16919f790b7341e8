// skill_reports_test.cpp: the skill report, the details screens, both graphs and today's results, played headless.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/records.h"
#include "training/bar_graph.h"
#include "training/skill_reports.h"
#include "training_fixtures.h"

namespace {

using nlohmann::json;
using training_test::finishRun;
using training_test::scores;
using training_test::setHistory;
using training_test::text;

// The skills as a player reads them off the report: the display and the exercises it averages.
struct SkillCase {
    // The same control name is used on the report and on the details screen, so one name serves to
    // read both.
    const char* display;
    const char* detailsScreen;
    std::vector<int> exercises;
};
// Skills share exercises: number 4 counts towards the first four skills. The overall average is
// therefore checked over the twelve exercises and not over these five means.
const SkillCase kSkillCases[] = {
    {"MArkFast", "T_details_1", {3, 4, 6, 12}}, {"MarkFocus", "T_details_2", {1, 4, 5, 7}},
    {"MArkThin", "T_details_3", {2, 4, 5, 12}}, {"MarkFlex", "T_details_4", {4, 5, 6, 7}},
    {"MArkMem", "T_details_5", {8, 9, 10, 11}},
};

// Entering a screen lands on its first page, so another page is requested only afterwards. The
// closing frame lets the page show before anything is read.
void goTo(app_test::App& app, const std::string& screen, int page = 1) {
    app.root().goToScreen(screen);
    if (page != 1) app.root().goToPage(page);
    app.run("frames 1");
}

// A missing item is reported here and gives 0, which matches none of the looks expected in these
// tests, so the caller's comparison fails too.
int look(app_test::App& app, const std::string& name) {
    const json item = app.shown(name);
    EXPECT_FALSE(item.is_null()) << name << " is not shown";
    return item.is_null() ? 0 : item["look"].get<int>();
}

TEST(SkillReport, WithNoScoresEverySkillAndTheAverageShowZero) {
    app_test::App app;
    app.run("frames 1\nclick Day_Training0\nframes 1\nclick Calculation\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_Calcul");
    // Exercises without scores count as 0 in the mean, so the displays must read 0% rather than
    // stay empty.
    for (const SkillCase& skill : kSkillCases)
        EXPECT_EQ(text(app, skill.display), "0%") << skill.display;
    EXPECT_EQ(text(app, "MarkAv"), "0%");
}

TEST(SkillReport, EachSkillIsTheMeanOfItsFourExercisesCutTowardZero) {
    app_test::App app;
    app.run("frames 1");
    // Percentages that make every mean a fraction, so a rounded mean would show.
    const int percent[13] = {0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 99};
    // Written after the home page has run, because that page works out the percentages from the
    // stored histories and would replace these.
    for (int n = 1; n <= 12; ++n)
        app.root().stats(n).percentage = percent[n];
    goTo(app, "T_Calcul");
    int all = 0;
    for (int n = 1; n <= 12; ++n)
        all += percent[n];
    // The percentages add up to 561, and 561 / 12 = 46.75 must show as 46%. Integer division makes
    // the same cut as the app is expected to make.
    EXPECT_EQ(text(app, "MarkAv"), std::to_string(all / 12) + "%");
    for (const SkillCase& skill : kSkillCases) {
        SCOPED_TRACE(skill.display);
        int sum = 0;
        for (int e : skill.exercises)
            sum += percent[e];
        const std::string expected = std::to_string(sum / 4) + "%";
        EXPECT_EQ(text(app, skill.display), expected) << "on the report";
        // The details screen must agree with the report. For MarkFocus, 7 + 28 + 35 + 49 = 119,
        // and 119 / 4 = 29.75 shows as 29% on both.
        goTo(app, skill.detailsScreen);
        EXPECT_EQ(text(app, skill.display), expected) << "on its details screen";
        for (int e : skill.exercises)
            EXPECT_EQ(text(app, "T" + std::to_string(e)), std::to_string(percent[e]) + "%") << "exercise " << e;
        // Back to the report, since the next skill's display is read there first.
        goTo(app, "T_Calcul");
    }
}

TEST(SkillReport, EveryButtonLeadsWhereItSaysAndPlaysNoSound) {
    struct Case {
        const char* from;
        int fromPage;
        const char* control;
        const char* to;
        int toPage;
    };
    // The details buttons form a chain through the five skills that ends at the report. Today's
    // results are page 5 of T_DAYG and not a screen of their own, so those two rows differ only in
    // the page.
    const Case cases[] = {
        {"T_Calcul", 1, "Ret_Calcul", "T_0", 1},           {"T_Calcul", 1, "details", "T_details_1", 1},
        {"T_Calcul", 1, "BUT_Avr", "T_DAYG", 1},           {"T_Calcul", 1, "BUT_Fast", "T_details_1", 1},
        {"T_Calcul", 1, "BUT_Focus", "T_details_2", 1},    {"T_Calcul", 1, "BUT_Thin", "T_details_3", 1},
        {"T_Calcul", 1, "BUT_Flex", "T_details_4", 1},     {"T_Calcul", 1, "BUT_Mem", "T_details_5", 1},
        {"T_details_1", 1, "details_1", "T_details_2", 1}, {"T_details_2", 1, "details_2", "T_details_3", 1},
        {"T_details_3", 1, "details_3", "T_details_4", 1}, {"T_details_4", 1, "details_4", "T_details_5", 1},
        {"T_details_5", 1, "details_5", "T_Calcul", 1},    {"T_details_3", 1, "Ret_Cal", "T_Calcul", 1},
        {"T_details_2", 1, "BUT_G7", "T_GT", 1},           {"T_DAYG", 1, "Ret_DG", "T_0", 1},
        {"T_DAYG", 1, "details_D", "T_DAYG", 5},           {"T_DAYG", 5, "RET_D", "T_DAYG", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.control);
        app_test::App app;
        app.run("frames 1");
        goTo(app, c.from, c.fromPage);
        EXPECT_EQ(app.var("outPro"), 1);
        // Taken after the starting page is up, so only a sound from the clicked control can change
        // the count.
        const auto sounds = app.audio().events.size();
        app.run(std::string("click ") + c.control + "\nframes 1");
        EXPECT_EQ(app.state()["screen"], c.to);
        EXPECT_EQ(app.state()["page"], c.toPage);
        EXPECT_EQ(app.audio().events.size(), sounds);
    }
}

TEST(SkillReport, EveryExerciseButtonOpensItsGraphWhichReturnsToTheSameDetailsScreen) {
    for (const SkillCase& skill : kSkillCases) {
        // Exercise 4 is opened from four different details screens, so the way back cannot be told
        // from the exercise number; Detail has to remember the screen.
        for (int e : skill.exercises) {
            SCOPED_TRACE(std::string(skill.detailsScreen) + ", exercise " + std::to_string(e));
            app_test::App app;
            app.run("frames 1");
            goTo(app, skill.detailsScreen);
            app.run("click BUT_G" + std::to_string(e) + "\nframes 1");
            EXPECT_EQ(app.state()["screen"], "T_GT");
            EXPECT_EQ(app.var("GT"), e);
            EXPECT_EQ(app.var("Detail"), skill.detailsScreen);
            EXPECT_EQ(app.var("MAX_TG"), app.root().stats(e).referenceScore);
            EXPECT_EQ(look(app, "PANEL"), e);
            // The same control name leads to the report from a details screen, but from the graph
            // it must lead back to the details screen.
            app.run("click Ret_Cal\nframes 1");
            EXPECT_EQ(app.state()["screen"], skill.detailsScreen);
        }
    }
}

TEST(BarGraph, TheLastTestThatHoldsDecidesTheBar) {
    struct Case {
        std::optional<double> value;
        int bar;
        int label;
    };
    // Bars cover steps of 5, but the edges change sides at 40. Below it an edge belongs to the
    // higher bar, so 5 gives 2 and 35 gives 8; from 40 on it belongs to the lower one, so 40 gives
    // 8, 45 gives 9 and 45.1 gives 10. Labels are the whole part plus one, held at 101, so 39.9
    // gives 40. No value looks like 0, and 1e300, which no int can hold, must still give the
    // highest looks.
    const Case cases[] = {
        {std::nullopt, 1, 1}, {-4, 1, 1},   {0, 1, 1},      {2.5, 1, 3},    {2.6, 1, 3},
        {4.99, 1, 5},         {5, 2, 6},    {9.9, 2, 10},   {10, 3, 11},    {35, 8, 36},
        {39.9, 8, 40},        {40, 8, 41},  {40.5, 9, 41},  {41, 9, 42},    {45, 9, 46},
        {45.1, 10, 46},       {95, 19, 96}, {95.5, 20, 96}, {100, 20, 101}, {137, 20, 101},
        {1e300, 20, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "no value");
        EXPECT_EQ(training::barLook(c.value), c.bar);
        EXPECT_EQ(training::labelLook(c.value), c.label);
    }
}

// Index i means the same run in all three lists, with the newest at 0. Bars and labels have seven
// entries even when the history is shorter; the unused places expect look 1.
struct GraphCase {
    const char* name;
    std::vector<int> history;
    std::vector<int> bars;   ///< G0 to G6
    std::vector<int> labels; ///< GN0 to GN6
};

TEST(ExerciseGraph, BarsAndLabelsFollowTheStoredScoresNewestFirst) {
    // Exercise 3 has a reference score of 8000.
    const GraphCase cases[] = {
        {"no scores", {}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
        {"three scores", {6400, 2400, 3000}, {16, 7, 8, 1, 1, 1, 1}, {81, 31, 38, 1, 1, 1, 1}},
        {"seven scores",
         {8000, 7600, 6000, 4000, 3240, 800, 100},
         {20, 19, 15, 10, 9, 3, 1},
         {101, 96, 76, 51, 41, 11, 2}},
    };
    for (const GraphCase& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::App app;
        app.run("frames 1");
        // Set after the home page has run and before the graph opens, which then reads this
        // history. For example, 3000 of 8000 is 37.5%, giving bar 8 and label 38.
        setHistory(app, 3, scores(c.history));
        goTo(app, "T_details_1");
        app.run("click BUT_G3\nframes 1");
        for (int i = 0; i < 7; ++i) {
            const std::string k = std::to_string(i);
            EXPECT_EQ(look(app, "G" + k), c.bars[i]) << "bar " << i;
            EXPECT_EQ(look(app, "GN" + k), c.labels[i]) << "label " << i;
            // Look 1 alone cannot tell a low score from no score: 100 of 8000 is 1.25% and also
            // draws bar 1. The variable settles it, holding the uncut percentage for a run and
            // null for an empty place.
            if (i < static_cast<int>(c.history.size()))
                EXPECT_DOUBLE_EQ(app.var("Per_T" + k).get<double>(), c.history[i] / 8000.0 * 100);
            else
                EXPECT_TRUE(app.var("Per_T" + k).is_null());
        }
    }
}

TEST(ExerciseGraph, AScoreAboveTheReferenceDrawsTheHighestBarAndWritesItsWholePercentage) {
    app_test::App app;
    app.run("frames 1");
    // Against the reference of 5000 these are 137%, exactly 100% and 101.02%, one on the limit and
    // two beyond it.
    setHistory(app, 1, scores({6850, 5000, 5051}));
    goTo(app, "T_details_2");
    app.run("click BUT_G1\nframes 1");
    EXPECT_EQ(look(app, "G0"), 20);
    // labelLook() gives 101 both for 100 and for anything above, so the graph has to tell the two
    // apart itself and switch to the label that carries a written number.
    EXPECT_EQ(app.shown("GN0")["lookLabel"], "over");
    EXPECT_EQ(text(app, "Value"), "137") << "6850 of 5000 is 137%, written whole";
    EXPECT_EQ(look(app, "GN1"), 101) << "exactly 100 has a look of its own";
    EXPECT_EQ(app.shown("GN2")["lookLabel"], "over") << "101.02% is over 100 too";
    // The suffix counts the shown items of that name, not the bars: only GN0 and GN2 write a
    // value, so the second one belongs to GN2.
    EXPECT_EQ(text(app, "Value#2"), "101");
}

TEST(DayGraph, EachDaysMarkSetsItsBarAndLabel) {
    app_test::App app;
    app.run("frames 1");
    // Entry 0 is today, which the home page has just set; the earlier days are as stored.
    app.root().records.dayMarkList->list() = store::List{store::Value{3},    store::Value{40}, store::Value{41},
                                                         store::Value{40.5}, store::Value{35}, store::Value{5}};
    goTo(app, "T_DAYG");
    // Marks are used as percentages directly. Only six days are stored, so the seventh place
    // expects look 1 for both bar and label. The neighbours 40, 41 and 40.5 test the edge at 40:
    // bars 8, 9 and 9, labels 41, 42 and 41.
    const int bars[7] = {1, 8, 9, 9, 8, 2, 1};
    const int labels[7] = {4, 41, 42, 41, 36, 6, 1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(look(app, "G" + std::to_string(i)), bars[i]) << "bar " << i;
        EXPECT_EQ(look(app, "GN" + std::to_string(i)), labels[i]) << "label " << i;
    }
}

TEST(TodaysResults, ShowTodaysExercisesAndLeaveResultsOfZeroAsPlaced) {
    app_test::App app;
    app.run("frames 1");
    app.root().records.todaysExercises->set(store::kTodaysExercises.field, store::List{store::Value{}, 3, 9, 6});
    // Index 0 of a day's entry is unused, so 0, 57 and 100 belong to slots 1, 2 and 3.
    app.root().records.dayResultList->list().front() = store::Value{store::List{store::Value{}, 0, 57, 100}};
    goTo(app, "T_DAYG", 5);
    EXPECT_EQ(look(app, "PANEL_1"), 3);
    EXPECT_EQ(look(app, "PANEL_2"), 9);
    EXPECT_EQ(look(app, "PANEL_3"), 6);
    // The name's look depends on both the language and the exercise, unlike the panel's, which is
    // the exercise number alone.
    EXPECT_EQ(app.shown("PanelName_2")["lookLabel"], "Ar:9");
    EXPECT_EQ(text(app, "Mark1"), "—") << "a result of 0 is not written";
    EXPECT_EQ(text(app, "Mark2"), "57%");
    EXPECT_EQ(text(app, "Mark3"), "100%");
}

TEST(TodaysResults, ASlotThatNamesNoExerciseShowsNone) {
    app_test::App app;
    app.run("frames 1");
    // Exercises run from 1 to 12, so 13 names none.
    app.root().records.todaysExercises->set(store::kTodaysExercises.field, store::List{store::Value{}, 3, 13, 6});
    goTo(app, "T_DAYG", 5);
    EXPECT_EQ(look(app, "PANEL_1"), 3);
    EXPECT_TRUE(app.shown("PANEL_2").is_null());
    EXPECT_TRUE(app.shown("PanelName_2").is_null());
    // The third slot keeps its own place and is not moved up into the gap.
    EXPECT_EQ(look(app, "PANEL_3"), 6);
}

TEST(SkillReport, AfterADailyTrainingWithoutAReturnHomeUsesTheLastRunsForTodaysThree) {
    app_test::App app;
    app.run("frames 1");
    for (int n = 1; n <= 12; ++n)
        setHistory(app, n, scores({n * 100, n * 300}));
    app.root().records.todaysExercises->set(store::kTodaysExercises.field, store::List{store::Value{}, 3, 9, 6});
    app.run("click T_1\nframes 1\nclick Ret_1\nframes 1"); // the home page averages the histories above
    app.run("click Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    const int marks[3] = {4000, 6000, 1000};
    const int exercises[3] = {3, 9, 6};
    for (int k = 0; k < 3; ++k) {
        // Stops the test if the previous return did not lead to the next exercise of the day;
        // finishRun() would otherwise hide that by setting the exercise itself.
        ASSERT_EQ(app.state()["screen"], "T_" + std::to_string(exercises[k]));
        finishRun(app, exercises[k], marks[k]);
        app.run("click Ret_SCO\nframes 1");
    }
    ASSERT_EQ(app.state()["screen"], "T_Finsh");
    // This button goes to the report without passing the home page, so nothing averages today's
    // three again and their last runs still count.
    app.run("click Calculation2\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_Calcul");
    // Exercise 3 counts as 4000 of 8000, or 50%; averaged with its older scores 300 and 900 it
    // would be 21%. Exercise 2, not played today, keeps its average: 400 of 3000, cut to 13%.
    auto expected = [&](int n) {
        // Held as a double so that the divisions below keep their fraction until the final cut.
        const double reference = app.root().stats(n).referenceScore;
        // A run above its reference counts as 100 at most, as on the score screen.
        for (int k = 0; k < 3; ++k)
            if (exercises[k] == n) return std::min(100, static_cast<int>(marks[k] / reference * 100));
        return static_cast<int>((n * 100 + n * 300) / 2 / reference * 100);
    };
    for (const SkillCase& skill : kSkillCases) {
        int sum = 0;
        for (int e : skill.exercises)
            sum += expected(e);
        EXPECT_EQ(text(app, skill.display), std::to_string(sum / 4) + "%") << skill.display;
    }
}

TEST(ReportPages, EveryPageHidesTheBanner) {
    struct Case {
        const char* screen;
        int page;
    };
    const Case cases[] = {{"T_Calcul", 1}, {"T_details_1", 1}, {"T_details_5", 1}, {"T_GT", 1},
                          {"T_DAYG", 1},   {"T_DAYG", 5},      {"T_help", 1},      {"T_help", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " page " + std::to_string(c.page));
        app_test::App app;
        app.run("wait 1100");
        // The page-1 cases enter the same screen twice, so going to the screen already shown must
        // count as a new entry. In the others this only reaches page 1, and the page change has to
        // hide the banner.
        app.root().goToScreen(c.screen);
        app.root().showBanner();
        // Entering the page again, with the banner up, is what must take it away.
        if (c.page == 1)
            app.root().goToScreen(c.screen);
        else
            app.root().goToPage(c.page);
        app.run("frames 1");
        // The reported banner state and the items shown are checked separately, because the house
        // banner is an item of its own.
        EXPECT_EQ(app.var("ads")["banner"]["visible"], false);
        EXPECT_TRUE(app.shown("HouseBanner").is_null());
    }
}

} // namespace
