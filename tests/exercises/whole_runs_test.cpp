// whole_runs_test.cpp: exercises 2 to 4 played from start to score screen by scripted players: a perfect one
// at a steady pace, one who is always wrong, answers after the time-out, a run from the daily training; and the
// hint arrow of exercises 2 and 4.
#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "store/records.h"

namespace {

using nlohmann::json;

// Each Player row pairs one exercise with a scripted way of answering and a pace, and WholeRuns
// plays its tests once per row. A test builds its own app, so no state passes from one test to the
// next. Where enter is used it comes first, and play then hands the row's pace and callback to
// exercise_test::playRun. The results are read back from the screen name, the published variables
// and the saved records. Hints is a separate suite that checks, question by question, where the
// arrow stands until the score passes a limit.
struct Player {
    int exercise;
    /// Frames between two answers: the pace at which sixty seconds of right answers make the reference score.
    int pace;
    // The bool asks for a right answer when true and a wrong one when false, so one callback
    // serves the perfect player and the always-wrong one.
    std::function<void(app_test::App&, bool)> answer;
    /// Whether nothing the run made is left once the score screen shows.
    std::function<bool(app_test::App&)> nothingLeft;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its exercise number and not as the raw bytes of a struct holding std::function members.
void PrintTo(const Player& p, std::ostream* os) {
    *os << "exercise " << p.exercise;
}

class WholeRuns : public ::testing::TestWithParam<Player> {
protected:
    /// Opens the exercise's intro page from the home page.
    void enter(app_test::App& app) const {
        app.run("frames 1\nclick T_" + std::to_string(GetParam().exercise) + "\nframes 1");
    }
    void play(app_test::App& app, bool right) const {
        const Player& p = GetParam();
        exercise_test::playRun(app, p.exercise, p.pace, right, p.answer);
    }
};

TEST_P(WholeRuns, APerfectPlayerScoresNearTheReferenceScore) {
    app_test::App app;
    enter(app);
    play(app, true);
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    const int mark = app.var("MARK");
    const int reference = app.root().stats(GetParam().exercise).referenceScore;
    // Multiplying before dividing keeps the bound exact enough in integers: a reference of 3000
    // accepts marks from 2700 to 3300, whereas 9 / 10 evaluated first would be 0.
    EXPECT_GE(mark, reference * 9 / 10);
    EXPECT_LE(mark, reference * 11 / 10);
    // The app is new, so the exercise's list must hold exactly one mark; a run recorded twice
    // would fail here.
    EXPECT_EQ(app.records()["Rapor0"]["All_Train"][GetParam().exercise], json({mark}));
    EXPECT_TRUE(GetParam().nothingLeft(app));
}

TEST_P(WholeRuns, APlayerWhoIsAlwaysWrongEndsAtZero) {
    app_test::App app;
    enter(app);
    play(app, false);
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    // Comparing with exactly 0 also rules out a mark that wrong answers have pushed below zero.
    EXPECT_EQ(app.var("MARK"), 0);
}

TEST_P(WholeRuns, AfterTheTimeOutNoAnswerCounts) {
    app_test::App app;
    enter(app);
    // The run is started by hand and not through play, because the test has to stop between the
    // time-out and the score screen.
    app.run("click btnStartGame" + std::to_string(GetParam().exercise) + "\nframes 1");
    GetParam().answer(app, true);
    const json firstMark = app.var("MARK");
    // Without points from the first answer, the later comparisons with firstMark would hold even
    // if no answer ever counted.
    ASSERT_GT(firstMark, 0);
    // Stepping one frame at a time stops on the first frame after play ends. The page is still up
    // at that point, and the single frame run further down brings the score screen.
    while (app.var("you_can_play") == true)
        app.run("frames 1");
    ASSERT_EQ(app.state()["screen"], "T_" + std::to_string(GetParam().exercise)) << "the page is still shown";
    // The snapshot takes in all published variables, so a late answer that changed something other
    // than the mark is caught too.
    const json before = app.state()["vars"];
    GetParam().answer(app, true);
    EXPECT_EQ(app.var("MARK"), firstMark);
    EXPECT_EQ(app.state()["vars"], before) << "nothing moves";
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    EXPECT_EQ(app.var("MARK"), firstMark);
    EXPECT_TRUE(GetParam().nothingLeft(app));
}

TEST_P(WholeRuns, FromTheDailyTrainingItScoresAndTheDayMovesOn) {
    const int exercise = GetParam().exercise;
    app_test::App app;
    app.run("frames 1");
    // The following exercise must differ from the one under test, or the last expectation could
    // not tell moving on from staying: exercise 2 is followed by 3, and 3, 4 and 12 by 2.
    const int next = exercise == 2 ? 3 : 2;
    // Index 0 holds an empty value, so the day's exercises start at index 1 and the next one sits
    // at index 2, the value Training must have after the run. The list has to be set before the
    // clicks that open the day's first exercise.
    app.root().records.todaysExercises->set(store::kTodaysExercises.field,
                                            store::List{store::Value{}, exercise, next, 12});
    app.run("click Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_" + std::to_string(exercise));
    EXPECT_EQ(app.var("Day_OR_App"), "Day");
    play(app, true);
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    const int mark = app.var("MARK");
    EXPECT_EQ(app.var("Training"), 2);
    EXPECT_EQ(app.records()["Rapor0"]["All_Train"][exercise], json({mark}));
    // The day's result is a whole percentage of the reference score, capped at 100: with a
    // reference of 3000, a mark of 2700 gives 90 and one of 3150 gives 100, not 105.
    EXPECT_EQ(app.records()["RaporTTD"]["All_TTD"][0][1],
              std::min(100, mark * 100 / app.root().stats(exercise).referenceScore));
    app.run("click Ret_SCO\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_" + std::to_string(next)) << "straight on to today's next exercise";
}

// Exercise 2 uses this constant answer, so the shared nothingLeft expectation passes for it
// without looking at the app.
bool noPiece(app_test::App&) {
    return true;
}

// The paces assume thirty frames a second, 1800 in a run: one answer every 60 frames makes thirty,
// one every 22 makes about eighty-one, and one every 30 makes sixty.
INSTANTIATE_TEST_SUITE_P(Exercises, WholeRuns,
                         ::testing::Values(
                             // Thirty answers a minute for 3000, eighty presses for 8000, sixty answers for 6000.
                             Player{2, 60, exercise_test::answerComparison, noPiece},
                             Player{3, 22, exercise_test::pressInOrder,
                                    [](app_test::App& app) {
                                        return app.var("BoxArray3") == 0 && app.shown("Tile_A3").is_null();
                                    }},
                             Player{4, 30, exercise_test::answerFace,
                                    [](app_test::App& app) { return app.var("displaypicture").is_null(); }},
                             // A drag every second and a half, each onto its lit slot: some forty-five matches,
                             // the level rising every fifth, a few of them streaks.
                             Player{12, 49, exercise_test::dropShape,
                                    [](app_test::App& app) {
                                        return app.var("NumberArray") == 0 && app.shown("Stuff").is_null() &&
                                               app.shown("Slot").is_null() && app.var("movingStuff").is_null();
                                    }}),
                         [](const auto& info) { return "Exercise" + std::to_string(info.param.exercise); });

struct Hint {
    int exercise;
    /// The score from which the hint hides.
    int below;
    // These are functions and not fixed names because the right button depends on the question
    // shown, so it has to be asked for again after each answer.
    std::function<std::string(app_test::App&)> rightButton, wrongButton;
};

void PrintTo(const Hint& h, std::ostream* os) {
    *os << "exercise " << h.exercise;
}

class Hints : public ::testing::TestWithParam<Hint> {};

TEST_P(Hints, TheArrowStandsOverTheRightButtonWhileTheScoreIsLow) {
    const Hint& h = GetParam();
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Arabic");
        app_test::App app;
        if (english) app.run("frames 1\nclick buttom_ArEn\nframes 1");
        exercise_test::startRun(app, h.exercise);
        // A frame is run first so that the arrow and the button are read from the same redrawn
        // page. A missing arrow gives false before its x is looked up.
        auto pointsRight = [&app, &h] {
            app.run("frames 1");
            const json hint = app.shown("green_Arow");
            return !hint.is_null() && hint["x"] == app.shown(h.rightButton(app))["x"];
        };
        std::set<std::string> pointedAt;
        // Each right answer is worth 100 points. With a limit of 300 the loop clicks at 0, 100 and
        // 200 and leaves the mark at exactly 300, the first score without an arrow.
        for (int score = 0; score < h.below; score += 100) {
            EXPECT_TRUE(pointsRight()) << "at " << score;
            // The name is noted before the click, since the click may bring a new question with
            // another right button.
            pointedAt.insert(h.rightButton(app));
            app.run("click " + h.rightButton(app));
        }
        app.run("frames 1");
        EXPECT_EQ(app.var("MARK"), h.below);
        EXPECT_TRUE(app.shown("green_Arow").is_null());
        app.run("click " + h.wrongButton(app));
        EXPECT_TRUE(pointsRight()) << "back below " << h.below;
        // An arrow fixed over one button would pass the checks above if that button happened to be
        // right each time; two different targets show that it follows the question.
        EXPECT_GE(pointedAt.size(), 2u) << "this seed's questions need more than one button";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, Hints,
    ::testing::Values(Hint{2, 300, exercise_test::rightComparisonButton, exercise_test::wrongComparisonButton},
                      Hint{4, 500, exercise_test::rightFaceButton, exercise_test::wrongFaceButton}),
    [](const auto& info) { return "Exercise" + std::to_string(info.param.exercise); });

} // namespace
