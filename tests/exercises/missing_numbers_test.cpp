// missing_numbers_test.cpp: exercise 1 played headless: the boards, picks and scoring, the trial loop and its
// timers, and how the run ends in each phase.
#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercises/ex01_missing_numbers.h"
#include "support/app_harness.h"

namespace {

using nlohmann::json;

// One tile as the player sees it. The look is 1 for an unmarked tile, 2 after a right pick and 3
// after a wrong one.
struct TileSeen {
    int index; ///< K of `Tile_A#K`
    int look;
    int number;
};

// A tile does not carry its number itself: the number is the text of the entry right after it in
// the shown list. The loop therefore stops one entry early, which keeps the look-ahead in range
// and also copes with an empty list.
std::vector<TileSeen> tiles(app_test::App& app) {
    std::vector<TileSeen> out;
    const json shown = app.state()["shown"];
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i]["name"] == "Tile_A")
            out.push_back({static_cast<int>(out.size()) + 1, shown[i]["look"].get<int>(),
                           std::stoi(shown[i + 1]["text"].get<std::string>())});
    return out;
}

// A set drops repeats, so comparing its size with the tile count shows whether a number appears
// twice.
std::set<int> numbers(const std::vector<TileSeen>& seen) {
    std::set<int> out;
    for (const TileSeen& t : seen)
        out.insert(t.number);
    return out;
}

// The three numbers missing from the memorise board. They stay readable through the recall phase,
// where they are the right picks.
std::vector<int> hidden(app_test::App& app) {
    return app.var("Short_Array_Number").get<std::vector<int>>();
}

// Finds the tile by its number, since the shuffle decides where it lies, and returns after the
// first one pressed. If no tile fits, FAIL leaves this helper only, and the calling test goes on.
void pressNumber(app_test::App& app, int number) {
    for (const TileSeen& t : tiles(app))
        if (t.number == number)
            return app.run("press Tile_A#" + std::to_string(t.index) + "\nrelease Tile_A#" + std::to_string(t.index));
    FAIL() << "no tile shows " << number;
}

/// A number of the recall board that was on the memorise board.
int shownBefore(app_test::App& app) {
    // Takes the lowest of 1 to 12 that is not hidden. With three hidden numbers one is always
    // found by 4, so the 0 at the end is not reached.
    const std::vector<int> h = hidden(app);
    for (int n = 1; n <= 12; ++n)
        if (std::find(h.begin(), h.end(), n) == h.end()) return n;
    return 0;
}

/// Enters "T_1", starts a run and ends the memorise phase with OK; `hiddenNow` holds the trial's hidden numbers.
void startAndRecall(app_test::App& app, std::vector<int>& hiddenNow) {
    // The hidden numbers are read while the memorise board is still up, before OK, so a test can
    // check that the recall board keeps them.
    app.root().goToScreen("T_1");
    app.run("frames 1\nclick btnStartGame1\nframes 1");
    hiddenNow = hidden(app);
    app.run("click Ok_1\nframes 1");
}

// Pins the number of random draws as well as the result, because a change in draws would shift
// every later value taken from the same generator.
TEST(MissingNumbers, ShuffleWorksInPlaceWithTwoDrawsPerSwapTenTimesTheLength) {
    // Two generators with one seed run in step. The shuffle uses the first; the second is then
    // advanced by 12 * 10 swaps of 2 draws, 240 in all, and the next value of both must agree.
    engine::Random random(42), twin(42);
    std::vector<int> list(12);
    std::iota(list.begin(), list.end(), 1);
    exercises::shuffle(list, random);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_NE(list, sorted);
    for (int i = 0; i < 12 * 10 * 2; ++i)
        twin.next();
    EXPECT_EQ(random.next(), twin.next()) << "240 draws for twelve numbers, no more, no fewer";
}

// Checks the preview before start is pressed: its layout, and that a press neither marks a tile
// nor counts as a pick.
TEST(MissingNumbers, IntroShowsAnInertPreviewOfOneToNine) {
    app_test::App app;
    app.root().goToScreen("T_1");
    app.run("frames 1");
    const auto seen = tiles(app);
    ASSERT_EQ(seen.size(), 9u);
    // Creation runs column by column; the preview reads 1 2 3 / 4 5 6 / 7 8 9 row by row.
    EXPECT_EQ(app.shown("Tile_A#2")["y"], app.shown("Tile_A#1")["y"].get<int>() + 100);
    // The second tile created is the second row of the first column, which reads 4.
    EXPECT_EQ(tiles(app)[1].number, 4);
    EXPECT_EQ(numbers(seen), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(app.shown("Ok_1").is_null());
    // The tile showing 5 is the fifth created, second column and second row, hence index 4 in the
    // list.
    pressNumber(app, 5);
    EXPECT_EQ(tiles(app)[4].look, 1);
    EXPECT_EQ(app.var("totalmatches"), 0);
}

// Runs over several seeds because the hidden numbers are drawn at random. Nine different numbers
// on the board and none of the three hidden ones account for all twelve.
TEST(MissingNumbers, TheMemoriseBoardLeavesOutTheHiddenNumbersAndTakesNoPicks) {
    for (std::uint64_t seed : {1, 2, 3, 99}) {
        SCOPED_TRACE(seed);
        app_test::App app({.seed = seed});
        app.root().goToScreen("T_1");
        app.run("frames 1\nclick btnStartGame1\nframes 1");
        const std::vector<int> h = hidden(app);
        ASSERT_EQ(h.size(), 3u);
        const auto board = numbers(tiles(app));
        EXPECT_EQ(board.size(), 9u);
        for (int n : h)
            EXPECT_EQ(board.count(n), 0u) << n;
        EXPECT_FALSE(app.shown("Ok_1").is_null());
        EXPECT_EQ(app.shown("DekkatPanel")["look"], 2);
        // Any number on the board would do; the smallest is simply the first in the set.
        pressNumber(app, *board.begin());
        EXPECT_EQ(app.var("totalmatches"), 0);
        EXPECT_EQ(app.var("MARK"), 0);
    }
}

TEST(MissingNumbers, TheRecallBoardShowsAllTwelveOncePickable) {
    app_test::App app;
    std::vector<int> h;
    startAndRecall(app, h);
    const auto seen = tiles(app);
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(numbers(seen).size(), 12u);
    EXPECT_TRUE(app.shown("Ok_1").is_null());
    EXPECT_EQ(app.shown("DekkatPanel")["look"], 3);
    EXPECT_EQ(hidden(app), h) << "the second shuffle keeps the hidden numbers";
}

// One row of the parameterised test. Each entry of picksRight is one press: true picks a hidden
// number, false one that was on the memorise board.
struct Trial {
    const char* name;
    std::vector<bool> picksRight;
    int mark;
};

class Picks : public ::testing::TestWithParam<Trial> {};

// Plays one whole trial: three picks, their marks and score, a further press that must be ignored,
// and the pause of a second before the next board.
TEST_P(Picks, ScoreOnlyRightPicksAndEndTheTrialAfterThree) {
    const Trial trial = GetParam();
    app_test::App app;
    std::vector<int> h;
    startAndRecall(app, h);
    std::vector<int> wrong;
    for (int n = 1; n <= 12; ++n)
        if (std::find(h.begin(), h.end(), n) == h.end()) wrong.push_back(n);
    // Each counter points at the next unused number of its kind, so no tile is pressed twice.
    // After the loop they also hold how many right and wrong marks the board must show.
    std::size_t r = 0, w = 0;
    // Clears the sounds of starting and pressing OK, so the three clicks counted below belong to
    // the picks.
    app.audio().events.clear();
    for (bool right : trial.picksRight)
        pressNumber(app, right ? h[r++] : wrong[w++]);
    EXPECT_EQ(app.var("MARK"), trial.mark);
    EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(trial.mark));
    EXPECT_EQ(app.var("totalmatches"), 3);
    EXPECT_EQ(std::count(app.audio().events.begin(), app.audio().events.end(), "click1"), 3);
    const auto marked = tiles(app);
    EXPECT_EQ(std::count_if(marked.begin(), marked.end(), [](const TileSeen& t) { return t.look == 2; }),
              static_cast<long>(r));
    EXPECT_EQ(std::count_if(marked.begin(), marked.end(), [](const TileSeen& t) { return t.look == 3; }),
              static_cast<long>(w));

    // The trial is over: the board keeps its marks and takes no more picks.
    pressNumber(app, r < h.size() ? h[r] : wrong[w]);
    EXPECT_EQ(app.var("MARK"), trial.mark);
    EXPECT_EQ(app.var("totalmatches"), 3);
    // This stops one frame short of the second; the single frame further down completes it and
    // deals the next board.
    app.run("wait 966");
    EXPECT_EQ(app.var("BoxArray"), 12) << "the marks stay for a second";
    app.run("frames 1");
    EXPECT_EQ(app.var("BoxArray"), 9) << "then the next trial's memorise board";
    EXPECT_EQ(app.var("totalmatches"), 0);
    EXPECT_EQ(app.shown("DekkatPanel")["look"], 2);
}

// Each right pick pays 335 and a wrong one nothing, so the rows expect 1005, 0 and 670.
INSTANTIATE_TEST_SUITE_P(MissingNumbers, Picks,
                         ::testing::Values(Trial{"AllRight", {true, true, true}, 3 * 335},
                                           Trial{"AllWrong", {false, false, false}, 0},
                                           Trial{"Mixed", {true, false, true}, 2 * 335}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four presses on two tiles count as two picks. The trial is still open after them, so it is the
// mark on the tile, not the end of the trial, that blocks the repeats.
TEST(MissingNumbers, APickedTileIsNeverCountedTwice) {
    app_test::App app;
    std::vector<int> h;
    startAndRecall(app, h);
    pressNumber(app, h[0]);
    pressNumber(app, h[0]);
    const int wrong = shownBefore(app);
    pressNumber(app, wrong);
    pressNumber(app, wrong);
    EXPECT_EQ(app.var("totalmatches"), 2);
    EXPECT_EQ(app.var("MARK"), 335);
}

// Six seconds are 180 frames at 30 a second. The first part lets the phase run out by itself; the
// second checks that ending it early with OK leaves no timer behind for the next trial.
TEST(MissingNumbers, TheMemorisePhaseLastsSixSecondsFromEachTrialsStart) {
    app_test::App app;
    app.root().goToScreen("T_1");
    app.run("frames 1\nclick btnStartGame1\nframes 179");
    EXPECT_EQ(app.var("BoxArray"), 9);
    app.run("frames 1");
    EXPECT_EQ(app.var("BoxArray"), 12) << "the timer ends the memorise phase without OK";

    // OK a second into a trial, answered at once: the next trial still gets its full six seconds.
    for (int n : hidden(app))
        pressNumber(app, n);
    app.run("wait 1000");
    ASSERT_EQ(app.var("BoxArray"), 9);
    app.run("frames 30\nclick Ok_1\nframes 1");
    for (int n : hidden(app))
        pressNumber(app, n);
    app.run("wait 1000");
    ASSERT_EQ(app.var("BoxArray"), 9);
    // A timer left from the trial ended by OK would fire about four seconds into this one, well
    // before these 178 frames are over.
    app.run("frames 178");
    EXPECT_EQ(app.var("BoxArray"), 9);
    app.run("frames 2");
    EXPECT_EQ(app.var("BoxArray"), 12);
}

// The third pick starts the one-second pause, and start is pressed again halfway through it, after
// 15 of its 30 frames.
TEST(MissingNumbers, StartingAgainDuringThePauseBeginsOneTrialOnly) {
    app_test::App app;
    std::vector<int> h;
    startAndRecall(app, h);
    for (int n : h)
        pressNumber(app, n);
    app.run("frames 15\nclick btnStartGame1\nframes 1");
    const std::vector<int> fresh = hidden(app);
    ASSERT_EQ(app.var("BoxArray"), 9);
    // The pause of the abandoned trial would have ended here and begun yet another trial.
    app.run("wait 1500");
    EXPECT_EQ(hidden(app), fresh) << "the memorise board of the restart stays as it was dealt";
    EXPECT_EQ(app.var("BoxArray"), 9);
    // Together with the 1500 ms above this makes the six seconds of the new memorise phase.
    app.run("wait 4500");
    EXPECT_EQ(app.var("BoxArray"), 12) << "its memorise phase runs its six seconds from the restart";
}

// The pause lasts 30 frames but only 21 are left of the run, so the countdown ends while the next
// trial is still pending.
TEST(MissingNumbers, TimeOutDuringThePauseStartsNoNewTrial) {
    app_test::App app;
    app.root().goToScreen("T_1");
    // The recall board waits for its picks: the third comes 21 frames before the countdown's end.
    app.run("frames 1\nclick btnStartGame1\nframes 1\nclick Ok_1\nframes 1778");
    for (int n : hidden(app))
        pressNumber(app, n);
    // Since the start 1 + 1778 frames have run. These twenty make 1799, one short of the 1800
    // frames in sixty seconds, and the next one ends play.
    app.run("frames 20");
    ASSERT_EQ(app.var("you_can_play"), true);
    app.run("frames 1");
    ASSERT_EQ(app.var("you_can_play"), false);
    EXPECT_EQ(app.var("BoxArray"), 12);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    // Two seconds go well past the nine frames that were left of the pause.
    app.run("wait 2000");
    EXPECT_EQ(app.var("BoxArray"), 0) << "the pending pause starts no new trial";
    EXPECT_TRUE(app.shown("Tile_A").is_null());
}

TEST(MissingNumbers, TimeOutDuringMemoriseRemovesTheBoardAndNoRecallFollows) {
    app_test::App app;
    app.root().goToScreen("T_1");
    // The last trial begins a second before the countdown's end, and its memorise phase is cut short.
    app.run("frames 1\nclick btnStartGame1\nframes 1\nclick Ok_1\nframes 1739");
    for (int n : hidden(app))
        pressNumber(app, n);
    app.run("wait 1000");
    ASSERT_EQ(app.var("BoxArray"), 9);
    // The flag is true while the memorise phase is waiting for its timer, and must be cleared when
    // the run ends.
    ASSERT_EQ(app.var("Pause_Timer1"), true);
    app.run("frames 30");
    ASSERT_EQ(app.var("you_can_play"), false);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    EXPECT_EQ(app.var("Pause_Timer1"), false);
    EXPECT_EQ(app.var("BoxArray"), 0);
    // Longer than a full memorise phase, so a timer still running would have dealt the recall
    // board by now.
    app.run("wait 7000");
    EXPECT_EQ(app.var("BoxArray"), 0) << "the pending recall never runs";
    EXPECT_TRUE(app.shown("Tile_A").is_null());
}

} // namespace
