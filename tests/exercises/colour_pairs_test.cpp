// colour_pairs_test.cpp: exercise 10 played headless: the preview and the deal, turning two tiles, judging the
// pair after its second, dealing again, and how the wait ends when the run does.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "memory_play.h"

namespace {

using exercise_test::clickTiles;
using exercise_test::twoTiles;

// The look of a tile lying face down. Looks 1 to 8 are the colours.
constexpr int kBack = 9;

// Lists only the tiles still shown, so it shrinks by two with each pair found. An index matches a
// place in the deal only while all sixteen are there.
std::vector<int> tileLooks(app_test::App& app) {
    std::vector<int> looks;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown)
        if (item["name"] == "S_colors") looks.push_back(item["look"]);
    return looks;
}

// The dealt colours by place, read from the game's variable, so they are known even while the
// tiles lie face down.
std::vector<int> colours(app_test::App& app) {
    return app.var("BoxArray10").get<std::vector<int>>();
}

int count(const std::vector<std::string>& events, const std::string& sound) {
    return static_cast<int>(std::count(events.begin(), events.end(), sound));
}

// Needs a full board, because the tiles are reached by their number among those shown. Tile 6 has
// k = 5, so it stands in column 1, row 1, at 157, 342.
void expectBoardPlaces(app_test::App& app) {
    // Dealt column by column: the k-th tile stands in column k / 4, row k % 4.
    for (int k = 0; k < 16; ++k) {
        const nlohmann::json tile = app.shown("S_colors#" + std::to_string(k + 1));
        EXPECT_EQ(tile["x"], 75 + 82 * (k / 4)) << k;
        EXPECT_EQ(tile["y"], 260 + 82 * (k % 4)) << k;
    }
}

/// Turns a matching pair and waits out its judgement.
void findPair(app_test::App& app) {
    // The extra frame after the second makes sure the judgement has been made, so the next pair
    // can be turned at once.
    clickTiles(app, twoTiles(app, true));
    app.run("wait 1000\nframes 1");
}

// No run is started here. The taps go to bare points 39 right of and 39 below the places of tiles
// 1 and 6, and the last wait would outlast the judgement of a pair, had they turned one.
TEST(ColourPairs, TheIntroShowsSixteenBacksThatTakeNoTaps) {
    app_test::App app;
    app.root().goToScreen("T_10");
    app.run("frames 1");
    EXPECT_EQ(tileLooks(app), std::vector<int>(16, kBack));
    expectBoardPlaces(app);
    app.audio().events.clear();
    // Taps where two of the tiles stand.
    app.run("down 114 299\nup 114 299\ndown 196 381\nup 196 381\nwait 1500");
    EXPECT_EQ(tileLooks(app), std::vector<int>(16, kBack));
    EXPECT_TRUE(app.var("first_tile").is_null());
    EXPECT_TRUE(app.audio().events.empty());
}

TEST(ColourPairs, TheDealLaysEightPairsFaceDownInPlaceOfThePreview) {
    std::vector<std::vector<int>> deals;
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        app_test::App app({.seed = seed});
        exercise_test::startRun(app, 10);
        EXPECT_EQ(tileLooks(app), std::vector<int>(16, kBack)) << "the preview is gone, only the deal shows";
        expectBoardPlaces(app);
        std::vector<int> dealt = colours(app);
        // Kept before the sort below, since the comparison of the seeds needs the order of the
        // deal.
        deals.push_back(dealt);
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(dealt, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
        EXPECT_EQ(app.var("colordeck"), nlohmann::json::array()) << "every card of the deck dealt";
        EXPECT_EQ(app.var("number_tile"), 16);
    }
    EXPECT_NE(deals[0], deals[1]);
    EXPECT_NE(deals[1], deals[2]);
}

// One turn of two tiles and its result. A pair adds 500 and takes both tiles away. A mismatch
// costs 45 but never goes below zero, so 100 becomes 55 and 30 becomes 0, and all sixteen tiles
// stay.
struct Turn {
    const char* name;
    int startScore;
    bool samePair;
    /// A further tap: the first tile again before the second (0), a third tile after the second (2), or none (-1).
    int extraTap;
    int markAfter;
    int tilesLeft;
    const char* judgementSound;
};

void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.name;
}

class ColourTurns : public ::testing::TestWithParam<Turn> {};

TEST_P(ColourTurns, TheSecondTileWaitsASecondAndThenThePairIsJudged) {
    const Turn& t = GetParam();
    app_test::App app;
    exercise_test::startRun(app, 10);
    // Sets the score directly, so a mismatch can be judged from 100 or 30 without playing up to
    // it.
    app.root().run.score = t.startScore;
    const std::vector<int> dealt = colours(app);
    const std::vector<int> pair = twoTiles(app, t.samePair);
    int third = 0;
    // Finds the lowest place outside the pair. It is at most 2, so it is on the board.
    while (third == pair[0] || third == pair[1])
        ++third;
    app.audio().events.clear();
    clickTiles(app, {pair[0]});
    // The variable holds the tile's colour, not its place.
    EXPECT_EQ(app.var("first_tile"), dealt[static_cast<std::size_t>(pair[0])]);
    if (t.extraTap == 0) {
        clickTiles(app, {pair[0]});
        EXPECT_TRUE(app.var("second_tile").is_null()) << "the first tile is never its own second";
    }
    clickTiles(app, {pair[1]});
    // The checks below rely on a pair waiting to be judged, so the test stops here if the second
    // tile did not turn.
    ASSERT_FALSE(app.var("second_tile").is_null());
    if (t.extraTap == 2) clickTiles(app, {third});
    // Taken after the extra tap, so a click from an ignored tap would make it three.
    EXPECT_EQ(count(app.audio().events, "click1"), 2) << "one click for each tile turned";
    std::vector<int> looks = tileLooks(app);
    for (int place : pair)
        EXPECT_EQ(looks[static_cast<std::size_t>(place)], dealt[static_cast<std::size_t>(place)]) << "shows its colour";
    if (t.extraTap == 2) EXPECT_EQ(looks[static_cast<std::size_t>(third)], kBack) << "a third tile stays face down";
    // The waits of 900 and 200 ms enclose the one-second mark: no change to the score before it,
    // the judgement made after it.
    app.run("wait 900");
    EXPECT_EQ(app.var("MARK"), t.startScore) << "judged only after a second";
    app.run("wait 200");
    EXPECT_EQ(app.audio().events.back(), t.judgementSound);
    EXPECT_EQ(app.var("MARK"), t.markAfter);
    EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(t.markAfter));
    EXPECT_EQ(app.var("number_tile"), t.tilesLeft);
    EXPECT_TRUE(app.var("first_tile").is_null());
    EXPECT_TRUE(app.var("second_tile").is_null());
    looks = tileLooks(app);
    // Covers both outcomes: after a pair 14 backs are left, and after a mismatch the two turned
    // tiles are face down again among 16.
    EXPECT_EQ(looks, std::vector<int>(static_cast<std::size_t>(t.tilesLeft), kBack));
}

INSTANTIATE_TEST_SUITE_P(ColourPairs, ColourTurns,
                         ::testing::Values(Turn{"APairScores500", 0, true, -1, 500, 14, "true1"},
                                           Turn{"AMismatchCosts45", 100, false, -1, 55, 16, "false1"},
                                           Turn{"AMismatchAt30LeavesZero", 30, false, -1, 0, 16, "false1"},
                                           Turn{"AMismatchAtZeroStaysZero", 0, false, -1, 0, 16, "false1"},
                                           Turn{"TheFirstTileAgainIsIgnored", 0, true, 0, 500, 14, "true1"},
                                           Turn{"AThirdTileInTheWaitIsIgnored", 0, false, 2, 0, 16, "false1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourPairs, AClearedBoardIsDealtAgainAtOnceAndTwoBoardsReachTheReferenceScore) {
    app_test::App app;
    exercise_test::startRun(app, 10);
    const std::vector<int> first = colours(app);
    // Eight pairs clear the sixteen tiles. The count must then read 16 and not 0, as the new deal
    // comes with the last judgement.
    for (int pair = 1; pair <= 8; ++pair)
        findPair(app);
    EXPECT_EQ(app.var("number_tile"), 16);
    EXPECT_EQ(tileLooks(app), std::vector<int>(16, kBack));
    EXPECT_NE(colours(app), first) << "a fresh deal";
    expectBoardPlaces(app);
    for (int pair = 1; pair <= 8; ++pair)
        findPair(app);
    // Sixteen pairs at 500 each.
    EXPECT_EQ(app.var("MARK"), 8000);
    EXPECT_EQ(app.var("MARK"), app.root().stats(10).referenceScore);
}

TEST(ColourPairs, TimeRunningOutDuringTheWaitEndsWithoutJudging) {
    app_test::App app;
    exercise_test::startRun(app, 10);
    // The run is still on at 59.5 s, so a pair turned now would be judged at about 60.5 s. The run
    // must end before that.
    app.run("wait 59500");
    ASSERT_EQ(app.var("you_can_play"), true);
    clickTiles(app, twoTiles(app, true));
    app.audio().events.clear();
    app.run("wait 1500");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    // The pair matched, so a judgement made at the end of the run would have left 500 here.
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(count(app.audio().events, "true1"), 0);
}

// Turns a matching pair, because a judgement that slipped through would then show as a true1 sound
// and 500 points.
TEST(ColourPairs, LeavingOrStartingAgainDuringTheWaitDropsTheJudgement) {
    for (const char* button : {"Ret_10", "btnStartGame10"}) {
        SCOPED_TRACE(button);
        app_test::App app;
        exercise_test::startRun(app, 10);
        clickTiles(app, twoTiles(app, true));
        app.run(std::string("click ") + button + "\nframes 1");
        app.audio().events.clear();
        // Twice the wait for a judgement, so one still pending after the button would have come by
        // now.
        app.run("wait 2000");
        EXPECT_EQ(count(app.audio().events, "true1"), 0);
        EXPECT_EQ(app.var("MARK"), 0);
        EXPECT_TRUE(app.var("second_tile").is_null());
        // Leaving empties the board, while starting again deals a full one. A late judgement would
        // have taken two tiles from that new deal.
        EXPECT_EQ(app.var("number_tile"), std::string(button) == "Ret_10" ? 0 : 16);
    }
}

} // namespace
