// box_pattern_test.cpp: exercise 9 played headless: the grid of each level and its lit boxes, the timing of a
// trial, taps and the level rules, the tally row, and leaving in each phase.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "memory_play.h"

namespace {

using exercise_test::boxLooks;
using exercise_test::litBoxes;
using exercise_test::pressBox;
using exercise_test::tallyLooks;
using exercise_test::untappedBox;

struct Level {
    int rows, columns, lit;
};
// The expected levels, written out here and indexed by level - 1. The last entry serves each trial
// played at level 8, the top level.
const std::vector<Level> kLevels{{2, 2, 1}, {2, 2, 2}, {3, 3, 3}, {3, 4, 4},
                                 {4, 4, 5}, {5, 4, 6}, {5, 5, 7}, {6, 5, 7}};

// Runs frame by frame until the boxes have gone dark again. The limit of 200 frames makes a trial
// that never gets there fail instead of hanging.
void waitForTaps(app_test::App& app) {
    for (int frame = 0; frame < 200 && app.var("Choose_a_box") == false; ++frame)
        app.run("frames 1");
    ASSERT_EQ(app.var("Choose_a_box"), true) << "the boxes never went dark";
}

/// Waits out the pause after a trial until the next one has begun.
void waitForNextTrial(app_test::App& app) {
    // Call it only after a trial's last tap. The count of chosen boxes falls back to 0 when the
    // next trial begins, so before the first tap this would return at once.
    for (int frame = 0; frame < 100 && app.var("Box_ALL_Chose") != 0; ++frame)
        app.run("frames 1");
    ASSERT_EQ(app.var("Box_ALL_Chose"), 0);
}

// Plays one perfect trial. The list of lit boxes is read once, before the first tap, so the
// changing looks don't affect it.
void tapAllLit(app_test::App& app) {
    waitForTaps(app);
    for (int box : litBoxes(app))
        pressBox(app, box);
}

/// Starts a run and plays perfect trials until a trial of `level` has begun.
void startAtLevel(app_test::App& app, int level) {
    // Each perfect trial climbs one level, so level 3 takes two trials and leaves the score at
    // scoreBefore(3). Level 1 takes none.
    exercise_test::startRun(app, 9);
    while (app.var("Level_number_9") != level) {
        tapAllLit(app);
        waitForNextTrial(app);
    }
}

/// The score of the perfect trials below `level`.
int scoreBefore(int level) {
    // A right tap is worth 100, so level 3 gives 100 + 200 = 300. The largest argument the table
    // allows is 9, which sums all eight levels to 3500.
    int score = 0;
    for (int l = 1; l < level; ++l)
        score += 100 * kLevels[static_cast<std::size_t>(l - 1)].lit;
    return score;
}

int count(const std::vector<std::string>& events, const std::string& sound) {
    return static_cast<int>(std::count(events.begin(), events.end(), sound));
}

// Expects a trial in which nothing has been tapped yet, since every tally mark must still have
// look 1.
void expectGridOf(app_test::App& app, const Level& level) {
    const int boxes = level.rows * level.columns;
    ASSERT_EQ(boxLooks(app).size(), static_cast<std::size_t>(boxes));
    // Centred on the stage, 80 apart, row by row.
    const int left = 240 - (level.columns - 1) * 40, top = 400 - (level.rows - 1) * 40 - 5;
    // The first box fixes the corner, the second the column step and the last the far end. For
    // three rows of four, left is 240 - 120 = 120 and top is 400 - 80 - 5 = 315, so the last box
    // stands at 360, 475.
    for (int index : {0, 1, boxes - 1}) {
        const nlohmann::json box = app.shown("T_9_T#" + std::to_string(index + 1));
        EXPECT_EQ(box["x"], left + 80 * (index % level.columns)) << index;
        EXPECT_EQ(box["y"], top + 80 * (index / level.columns)) << index;
    }
    const std::vector<int> lit = litBoxes(app);
    EXPECT_EQ(lit.size(), static_cast<std::size_t>(level.lit));
    EXPECT_EQ(std::set<int>(lit.begin(), lit.end()).size(), lit.size()) << "a box lit twice";
    for (int box : lit)
        EXPECT_LT(box, boxes);
    EXPECT_EQ(app.var("Number_Of_Box"), level.lit);
    EXPECT_EQ(tallyLooks(app), std::vector<int>(static_cast<std::size_t>(level.lit), 1));
    // Centres marks that stand 60 apart: three of them start at 180.
    EXPECT_EQ(app.shown("T_9_T_Small#1")["x"], 240 - (level.lit - 1) * 30);
    EXPECT_EQ(app.shown("T_9_T_Small#1")["y"], 680);
}

TEST(BoxPattern, TheIntroShowsAPlainPreviewThatTakesNoTaps) {
    app_test::App app;
    app.root().goToScreen("T_9");
    app.run("frames 1");
    EXPECT_EQ(boxLooks(app), std::vector<int>(12, 1));
    EXPECT_EQ(app.shown("T_9_T#1")["x"], 120) << "three rows of four";
    // The fifth box opens the second row, 80 below the first row at 315.
    EXPECT_EQ(app.shown("T_9_T#5")["y"], 395);
    EXPECT_TRUE(app.shown("T_9_T_Small").is_null());
    app.audio().events.clear();
    pressBox(app, 5);
    // Longer than the three seconds in which a trial would light its boxes and darken them, so a
    // trial running behind the intro would show.
    app.run("wait 4000");
    EXPECT_EQ(boxLooks(app), std::vector<int>(12, 1));
    EXPECT_EQ(app.var("Box_ALL_Chose"), 0);
    EXPECT_TRUE(app.audio().events.empty());
}

TEST(BoxPattern, EachLevelHasItsGridAndLightsItsNumberOfDifferentBoxes) {
    for (std::uint64_t seed : {1, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        app_test::App app({.seed = seed});
        exercise_test::startRun(app, 9);
        for (int level = 1; level <= 8; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_EQ(app.var("Level_number_9"), level);
            expectGridOf(app, kLevels[static_cast<std::size_t>(level - 1)]);
            tapAllLit(app);
            // The score before the next level includes the trial just played, at level 8 as well.
            EXPECT_EQ(app.var("MARK"), scoreBefore(level + 1));
            waitForNextTrial(app);
        }
        EXPECT_EQ(app.var("Level_number_9"), 8) << "level 8 is the top";
        expectGridOf(app, kLevels[7]);
    }
}

TEST(BoxPattern, BoxesLightAfterOneSecondAndGoDarkAfterThreeAndOnlyThenTakeTaps) {
    app_test::App app;
    startAtLevel(app, 3);
    app.audio().events.clear();
    // The choice of boxes can be read before they light up, which lets the test tap one of them
    // while it is still dark.
    const std::vector<int> lit = litBoxes(app);
    pressBox(app, lit[0]);
    app.run("wait 900");
    EXPECT_EQ(boxLooks(app), std::vector<int>(9, 1)) << "dark for the first second";
    EXPECT_EQ(count(app.audio().events, "click3"), 0);
    // The two waits close in on the one-second mark: still dark at 0.9 s, lit at 1.1 s.
    app.run("wait 200");
    for (int box = 0; box < 9; ++box)
        EXPECT_EQ(boxLooks(app)[static_cast<std::size_t>(box)],
                  std::find(lit.begin(), lit.end(), box) != lit.end() ? 2 : 1)
            << box;
    EXPECT_EQ(count(app.audio().events, "click3"), 3) << "one click for each lit box";
    pressBox(app, lit[1]);
    // Does the same for the end of the lit time: no taps taken at about 2.8 s, taps taken at about
    // 3 s.
    app.run("wait 1700");
    EXPECT_EQ(app.var("Choose_a_box"), false);
    app.run("wait 200");
    EXPECT_EQ(app.var("Choose_a_box"), true);
    EXPECT_EQ(boxLooks(app), std::vector<int>(9, 1));
    EXPECT_EQ(app.var("Box_ALL_Chose"), 0) << "the taps while dark and while lit counted nothing";
    EXPECT_EQ(app.var("MARK"), scoreBefore(3));
}

// One way to tap through a trial and its outcome. A trial ends when as many boxes are tapped as
// were lit, whether right or wrong. Each wrong tap costs a level, down to level 1, and a trial
// without one gains a level, up to level 8.
struct Taps {
    const char* name;
    int level;
    /// R for a lit box, W for another one.
    std::string taps;
    // 100 for each R less 50 for each W, before the score is held at zero: WRWRR gives 300 - 100 =
    // 200.
    int gained;
    int levelAfter;
    // One look for each mark in the order of the taps: 2 for right, 3 for wrong, 1 for a tap still
    // to come.
    std::vector<int> tally;
    bool trialEnds;
    const char* lastSound;
};

void PrintTo(const Taps& c, std::ostream* os) {
    *os << c.name;
}

class BoxTaps : public ::testing::TestWithParam<Taps> {};

TEST_P(BoxTaps, ScoreMarkTheTallyAndMoveTheLevel) {
    const Taps& c = GetParam();
    app_test::App app;
    startAtLevel(app, c.level);
    waitForTaps(app);
    std::vector<int> expectedLooks = boxLooks(app);
    for (char tap : c.taps) {
        // Cleared before each tap, so that after the loop only the sound of the last one is left.
        app.audio().events.clear();
        const int box = untappedBox(app, tap == 'R');
        // A negative number means no such box is left, and it must not be used as an index below.
        ASSERT_GE(box, 0);
        pressBox(app, box);
        // A tapped box shows look 3 if it was lit and 4 if not, apart from 1 for dark and 2 for
        // lit.
        expectedLooks[static_cast<std::size_t>(box)] = tap == 'R' ? 3 : 4;
    }
    EXPECT_EQ(app.audio().events, std::vector<std::string>{c.lastSound});
    // At level 1 a wrong tap would make -50, which shows as 0.
    const int mark = std::max(scoreBefore(c.level) + c.gained, 0);
    EXPECT_EQ(app.var("MARK"), mark);
    EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(mark));
    EXPECT_EQ(app.var("Level_number_9"), c.levelAfter) << "the level moves at the tap";
    EXPECT_EQ(tallyLooks(app), c.tally);
    EXPECT_EQ(app.var("Choose_a_box"), !c.trialEnds);
    // With taps still to come there is no pause and no next trial to check.
    if (!c.trialEnds) return;
    app.run("wait 900");
    EXPECT_EQ(boxLooks(app), expectedLooks) << "the tapped boxes keep their looks through the pause";
    waitForNextTrial(app);
    expectGridOf(app, kLevels[static_cast<std::size_t>(c.levelAfter - 1)]);
}

INSTANTIATE_TEST_SUITE_P(
    BoxPattern, BoxTaps,
    ::testing::Values(Taps{"LevelOneRight", 1, "R", 100, 2, {2}, true, "true1"},
                      Taps{"LevelOneWrongKeepsLevelOneAndZero", 1, "W", -50, 1, {3}, true, "false1"},
                      Taps{"LevelTwoWrongThenRight", 2, "WR", 50, 1, {3, 2}, true, "true1"},
                      Taps{"LevelThreeRightWrongRight", 3, "RWR", 150, 2, {2, 3, 2}, true, "true1"},
                      Taps{"LevelFiveTwoWrongSoFar", 5, "WW", -100, 3, {3, 3, 1, 1, 1}, false, "false1"},
                      Taps{"LevelFiveTwoWrongAndThreeRight", 5, "WRWRR", 200, 3, {3, 2, 3, 2, 2}, true, "true1"},
                      Taps{"LevelEightPerfectStaysAtEight", 8, "RRRRRRR", 700, 8, std::vector<int>(7, 2), true,
                           "true1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxPattern, ATappedBoxAndTheBoxesInThePauseTakeNoMoreTaps) {
    app_test::App app;
    startAtLevel(app, 3);
    waitForTaps(app);
    const std::vector<int> lit = litBoxes(app);
    pressBox(app, lit[0]);
    app.audio().events.clear();
    pressBox(app, lit[0]);
    EXPECT_EQ(app.var("Box_ALL_Chose"), 1) << "a second tap on a tapped box";
    EXPECT_TRUE(app.audio().events.empty());
    pressBox(app, lit[1]);
    pressBox(app, lit[2]);
    ASSERT_EQ(app.var("Level_number_9"), 4);
    // The third right tap ended the trial, so this tap on an unlit box falls in the pause. If it
    // counted, it would cost points and a level.
    pressBox(app, untappedBox(app, false));
    EXPECT_EQ(app.var("Box_ALL_Chose"), 3) << "a tap in the pause";
    EXPECT_EQ(app.var("MARK"), scoreBefore(4));
}

TEST(BoxPattern, StartingAgainStartsOverAtLevelOne) {
    app_test::App app;
    startAtLevel(app, 4);
    // At 1.5 s the old trial's boxes are lit and their darkening is still pending.
    app.run("wait 1500\nclick btnStartGame9\nframes 1");
    EXPECT_EQ(app.var("Level_number_9"), 1);
    EXPECT_EQ(app.var("MARK"), 0);
    expectGridOf(app, kLevels[0]);
    // Half a second into the new trial its own boxes are not due to light yet.
    app.run("wait 500");
    EXPECT_EQ(boxLooks(app), std::vector<int>(4, 1)) << "the old trial's lighting is dropped";
}

struct WayOut {
    const char* name;
    const char* button;
    /// Taps the lit boxes first and leaves during the pause.
    bool inPause;
    // Counted from the start of the trial, or from its last tap when `inPause` is set.
    int msIntoTrial;
    const char* screen;
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

class BoxWaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(BoxWaysOut, LeavingDuringATrialLightsNoBoxAfterwards) {
    const WayOut& w = GetParam();
    app_test::App app;
    startAtLevel(app, 2);
    if (w.inPause) tapAllLit(app);
    app.run("wait " + std::to_string(w.msIntoTrial) + "\nclick " + w.button + "\nframes 1");
    // Drops the clicks of boxes that lit up before leaving, so any click3 counted below came
    // afterwards.
    app.audio().events.clear();
    // Long enough for a lighting still pending at the moment of leaving to happen.
    app.run("wait 5000");
    EXPECT_EQ(app.state()["screen"], w.screen);
    EXPECT_EQ(count(app.audio().events, "click3"), 0);
    EXPECT_TRUE(app.shown("T_9_T").is_null());
    EXPECT_TRUE(app.shown("T_9_T_Small").is_null());
    EXPECT_EQ(app.var("you_can_play"), false);
}

// 500 ms falls in the dark first second and 1500 ms in the lit time. 300 ms after the last tap is
// well inside the pause, which lasts over 900 ms. The help button stays on the exercise's own
// screen, so there the boxes have to go without a change of screen.
INSTANTIATE_TEST_SUITE_P(BoxPattern, BoxWaysOut,
                         ::testing::Values(WayOut{"ReturnWhileDark", "Ret_9", false, 500, "T_0"},
                                           WayOut{"HowToPlayWhileLit", "btn_help9", false, 1500, "T_9"},
                                           WayOut{"ReturnInThePause", "Ret_9", true, 300, "T_0"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
