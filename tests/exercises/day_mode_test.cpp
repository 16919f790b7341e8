// day_mode_test.cpp: each exercise played from the daily training scores on the score screen and moves the day
// on to the next exercise.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "store/records.h"

namespace {

using nlohmann::json;

// Pairs an exercise number with a function that plays it, and runs one shared test over the pairs.
// The test writes today's list itself, enters through the training buttons, lets the case play to
// the score screen, then checks the records and the step to the next exercise.
struct DayCase {
    int exercise;
    /// Plays the exercise from its intro page until the score screen shows.
    std::function<void(app_test::App&)> play;
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << "exercise " << c.exercise;
}

class FromTheDailyTraining : public ::testing::TestWithParam<DayCase> {};

TEST_P(FromTheDailyTraining, ScoresAndAdvancesTheDay) {
    const DayCase c = GetParam();
    app_test::App app;
    app.run("frames 1");
    const int next = c.exercise == 1 ? 2 : 1;
    // Position 0 is left blank, so the day's exercises begin at 1: for exercise 2 the list reads
    // blank, 2, 1, 12.
    app.root().records.todaysExercises->set(store::kTodaysExercises.field,
                                            store::List{store::Value{}, c.exercise, next, 12});
    app.run("click Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_" + std::to_string(c.exercise));
    EXPECT_EQ(app.var("Day_OR_App"), "Day");
    c.play(app);
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    const int mark = app.var("MARK");
    // A score of zero would let the record checks below pass without proving much.
    EXPECT_GT(mark, 0);
    EXPECT_EQ(app.var("Training"), 2);
    EXPECT_EQ(app.records()["Rapor0"]["All_Train"][c.exercise], json({mark}));
    // Whole-number percentage of the reference score, capped at 100: 1000 of 3000 gives 33, 3500
    // of 3000 gives 116 and is stored as 100.
    EXPECT_EQ(app.records()["RaporTTD"]["All_TTD"][0][1],
              std::min(100, mark * 100 / app.root().stats(c.exercise).referenceScore));
    app.run("click Ret_SCO\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_" + std::to_string(next)) << "straight on to today's next exercise";
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, FromTheDailyTraining,
    ::testing::Values(DayCase{2, [](app_test::App& app) { exercise_test::playComparison(app, 60, true); }},
                      DayCase{3, [](app_test::App& app) { exercise_test::playOrder(app, 22, true); }},
                      DayCase{4, [](app_test::App& app) { exercise_test::playFaces(app, 30, true); }}),
    [](const auto& info) { return "Exercise" + std::to_string(info.param.exercise); });

} // namespace
