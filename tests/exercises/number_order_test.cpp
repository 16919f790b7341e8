// number_order_test.cpp: exercise 3 played headless: the preview, presses in and out of order, finished boards
// and their looks, and whole runs.
#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"

namespace {

using exercise_test::orderTiles;
using exercise_test::pressOrderTile;

// Takes a copy, so the caller's board keeps its order for later checks.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int> oneToSixteen() {
    std::vector<int> v(16);
    std::iota(v.begin(), v.end(), 1);
    return v;
}

// The two placeholders keep a missing NUM apart from a NUM without a text, and neither can be
// mistaken for the empty text of a fresh run.
std::string found(app_test::App& app) {
    const nlohmann::json shown = app.state()["shown"];
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i]["name"] == "NUM") return shown[i].value("text", "<none>");
    return "<not shown>";
}

/// The looks of every shown tile.
std::vector<int> looks(app_test::App& app) {
    std::vector<int> out;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown)
        if (item["name"] == "Tile_A3") out.push_back(item["look"]);
    return out;
}

TEST(NumberOrder, TheIntroShowsOneToSixteenInOrderAndTakesNoPresses) {
    app_test::App app;
    app.root().goToScreen("T_3");
    app.run("frames 1");
    // Tiles are made column by column; the board reads 1 2 3 4 / 5 6 7 8 / ... row by row.
    EXPECT_EQ(orderTiles(app), (std::vector<int>{1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}));
    // Tiles with consecutive indices are neighbours in one column, 88 units apart, which backs the
    // column-by-column order expected above.
    EXPECT_EQ(app.shown("Tile_A3#2")["y"], app.shown("Tile_A3#1")["y"].get<int>() + 88);
    app.audio().events.clear();
    pressOrderTile(app, 1);
    EXPECT_EQ(app.var("Current_number"), 0);
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_TRUE(app.audio().events.empty());
}

TEST(NumberOrder, StartShufflesAllSixteenAndEmptiesTheLastFound) {
    app_test::App app;
    exercise_test::startRun(app, 3);
    const std::vector<int> board = orderTiles(app);
    // Sorting proves that every number from 1 to 16 is there exactly once. It would also accept an
    // unshuffled board, so the next check compares against the intro's order.
    EXPECT_EQ(sorted(board), oneToSixteen());
    EXPECT_NE(board, (std::vector<int>{1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}));
    EXPECT_EQ(found(app), "");
    EXPECT_EQ(looks(app), std::vector<int>(16, 1));
}

// One sequence of presses on a fresh board. `current` is the last number found in order, and
// `lastSound` belongs to the final press only.
struct Presses {
    const char* name;
    std::vector<int> numbers;
    int current;
    int mark;
    const char* lastSound;
};

void PrintTo(const Presses& c, std::ostream* os) {
    *os << c.name;
}

class OrderPresses : public ::testing::TestWithParam<Presses> {};

TEST_P(OrderPresses, CountOnlyTheNextNumber) {
    const Presses c = GetParam();
    app_test::App app;
    exercise_test::startRun(app, 3);
    // Events are cleared before each press, so the last sound after the loop comes from the final
    // number.
    for (int n : c.numbers) {
        app.audio().events.clear();
        pressOrderTile(app, n);
    }
    EXPECT_EQ(app.audio().events.back(), c.lastSound);
    EXPECT_EQ(app.var("Current_number"), c.current);
    EXPECT_EQ(app.var("MARK"), c.mark);
    EXPECT_EQ(app.shown("TEXT_MARK")["text"], std::to_string(c.mark));
    EXPECT_EQ(found(app), c.current ? std::to_string(c.current) : "");
    // None of the sequences reaches 16, so no board may be counted as finished.
    EXPECT_EQ(app.var("LEVEL3"), 0);
}

// A wrong press costs nothing and does not reset the count. In {1, 2, 3, 4, 5, 3} the five right
// presses give 500 points, and the repeated 3 leaves both the 5 and the 500 alone. In {1, 3} the 3
// is refused because 2 is next.
INSTANTIATE_TEST_SUITE_P(NumberOrder, OrderPresses,
                         ::testing::Values(Presses{"TwoBeforeOne", {2}, 0, 0, "false1"},
                                           Presses{"OneTwoThree", {1, 2, 3}, 3, 300, "true1"},
                                           Presses{"AFoundNumberAgain", {1, 2, 3, 4, 5, 3}, 5, 500, "false1"},
                                           Presses{"SkippingOne", {1, 3}, 1, 100, "false1"},
                                           Presses{"TheSameTwice", {1, 1}, 1, 100, "false1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberOrder, SixteenFinishesTheBoardAndTheNextWearsTheNextLook) {
    app_test::App app;
    exercise_test::startRun(app, 3);
    for (int board = 1; board <= 7; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        // Six looks; from the seventh board on the last one stays.
        EXPECT_EQ(looks(app), std::vector<int>(16, std::min(board, 6)));
        for (int n = 1; n <= 16; ++n)
            pressOrderTile(app, n);
        // Sixteen right presses at 100 points each make 1600 a board, so the seventh board ends at
        // 11200.
        EXPECT_EQ(app.var("LEVEL3"), board);
        EXPECT_EQ(app.var("Current_number"), 0);
        // After a finished board the field reads "0", unlike the empty text it has at the start of
        // a run.
        EXPECT_EQ(found(app), "0");
        EXPECT_EQ(sorted(orderTiles(app)), oneToSixteen()) << "a whole new board in the same press";
        EXPECT_EQ(app.var("MARK"), board * 1600);
    }
    // 2 is tried before 1 to show that the count really went back to zero and did not just run on.
    pressOrderTile(app, 2);
    EXPECT_EQ(app.var("Current_number"), 0) << "the new board starts again from 1";
    pressOrderTile(app, 1);
    EXPECT_EQ(app.var("Current_number"), 1);
}

TEST(NumberOrder, ComingBackToTheIntroStartsTheLooksOver) {
    app_test::App app;
    exercise_test::startRun(app, 3);
    for (int n = 1; n <= 16; ++n)
        pressOrderTile(app, n);
    // Makes sure the look has moved on to 2, otherwise the return to look 1 below would prove
    // nothing.
    ASSERT_EQ(looks(app), std::vector<int>(16, 2));
    app.run("click btn_help3\nframes 1\nclick btnNext\nframes 1");
    ASSERT_EQ(app.state()["page"], 1);
    // The count of finished boards is already cleared on the intro page, before a new run is
    // started.
    EXPECT_EQ(app.var("LEVEL3"), 0);
    app.run("click btnStartGame3\nframes 1");
    EXPECT_EQ(looks(app), std::vector<int>(16, 1));
}

} // namespace
