// hex_rules_test.cpp: the board's neighbours against its drawn layout, the merge scan on boards of nineteen
// numbers, the tile's draws, the pair's anchors and the help wheel's reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "hexagon/hex_rules.h"

namespace {

using hexagon::Board;

// The rules are called directly, with no app or screen, on boards written out as literals and on a
// generator with a fixed seed, so each result is repeatable. The neighbour table and the cell
// layout are checked against each other first, since both the merge scan and the drop test depend
// on them. Merge results are turned into sets here because the order in which a group's cells are
// found does not matter. The remaining tests cover the numbers a tile may draw, the places of its
// two pieces and the sharing out of a reward.
std::set<int> asSet(const std::vector<int>& cells) {
    return {cells.begin(), cells.end()};
}

// Cells touch exactly when their centres lie one cell apart, so the neighbour table and the layout agree.
TEST(HexRules, NeighboursAreTheCellsOneStepAway) {
    // Starting b above a visits each pair of cells once and never compares a cell with itself.
    for (int a = 0; a < hexagon::kCellCount; ++a)
        for (int b = a + 1; b < hexagon::kCellCount; ++b) {
            const engine::Point p = hexagon::cellCentre(a), q = hexagon::cellCentre(b);
            // Seventy units lies between the distance of two neighbouring centres and the next
            // larger distance on the board, so it separates the two without needing the exact
            // step.
            const bool near = std::hypot(p.x - q.x, p.y - q.y) < 70;
            EXPECT_EQ(hexagon::touching(a, b), near) << "cells " << a << " and " << b;
        }
    // The list holds higher-numbered neighbours only, so each touching pair appears once in the
    // whole table. The last cell, 18, therefore has none.
    EXPECT_EQ(hexagon::forwardNeighbours(0), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(hexagon::forwardNeighbours(18).empty());
}

// Boards are written in cell order, row by row from the top with 3, 4, 5, 4 and 3 cells, so the
// rows start at cells 0, 3, 7, 12 and 16.
struct ScanCase {
    const char* name;
    Board board;
    int number; // 0: no merge
    std::set<int> cells;
};

class MergeScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(MergeScan, FindsTheGroupThatMerges) {
    const ScanCase& c = GetParam();
    const std::optional<hexagon::Merge> merge = hexagon::findMerge(c.board);
    if (c.number == 0) {
        // The message reads through the optional only when the expectation fails, which is exactly
        // when a merge is present.
        EXPECT_FALSE(merge) << "merged " << merge->number;
        return;
    }
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->number, c.number);
    EXPECT_EQ(asSet(merge->cells), c.cells);
    // The set comparison hides repeats: cells 0, 1, 1, 3 and cells 0, 1, 3 make the same set, but
    // their sizes are 4 and 3.
    EXPECT_EQ(merge->cells.size(), c.cells.size()) << "a cell twice";
}

//                    row 1   row 2       row 3          row 4       row 5
INSTANTIATE_TEST_SUITE_P(
    Boards, MergeScan,
    ::testing::Values(
        ScanCase{"EmptyBoard", {}, 0, {}},
        ScanCase{"TwoTouchingStay", {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
        ScanCase{"ThreeInARow", {0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, {7, 8, 9}},
        ScanCase{"AVBesideAPairElsewhere", {4, 4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0}, 4, {0, 1, 3}},
        ScanCase{"ThreeWhoseLowestCellTouchesNeither",
                 {0, 5, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 5,
                 {1, 3, 4}},
        ScanCase{"FourTouching", {2, 2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {0, 1, 2, 5}},
        ScanCase{"ALongChainOfFive", {0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0}, 6, {7, 8, 9, 10, 11}},
        ScanCase{"LowestNumberFirst", {0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 1, 1, 1}, 1, {16, 17, 18}},
        ScanCase{"TwoGroupsOfOneNumberMergeTogether",
                 {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2},
                 2,
                 {0, 1, 2, 16, 17, 18}},
        ScanCase{"EightsNeverMerge", {8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
        ScanCase{"SevensMergeBesideEights", {8, 8, 0, 7, 7, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 7, {3, 4, 8}},
        ScanCase{"FullBoardWithoutAGroup", {1, 2, 1, 3, 4, 3, 4, 1, 2, 1, 2, 1, 3, 4, 3, 4, 1, 2, 1}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HexRules, TopNumberIgnoresEightsAndNeverFallsBelowTwo) {
    EXPECT_EQ(hexagon::highestDrawable(Board{}), 2);
    // The cells left out of the braces are zero, so the highest number below 8 on this board is 1,
    // and the floor raises it to 2.
    EXPECT_EQ(hexagon::highestDrawable(Board{8, 8, 1}), 2);
    EXPECT_EQ(hexagon::highestDrawable(Board{8, 5, 7, 3}), 7);
}

TEST(HexRules, TileDrawsStayWithinTheTopNumberAndNeverRepeatOne) {
    engine::Random random(11);
    std::set<std::pair<int, int>> seen;
    // With the seed fixed, the 3000 draws are the same on each run and are plenty to bring up all
    // four possible tiles at least once.
    for (int i = 0; i < 3000; ++i) {
        const hexagon::TileNumbers tile = hexagon::drawTileNumbers(2, random);
        ASSERT_GE(tile.first, 1);
        ASSERT_LE(tile.first, 2);
        ASSERT_LE(tile.second, 2);
        // A second number of 0 stands for a single tile, so this also holds for singles, whose
        // first number is at least 1.
        ASSERT_NE(tile.first, tile.second);
        seen.insert({tile.first, tile.second});
    }
    // A single 1, a single 2, and the pair both ways round.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 0}, {2, 0}, {1, 2}, {2, 1}}));
}

TEST(HexRules, PairAnchorsFollowTheOrientationAndAreCutTowardZero) {
    struct Case {
        int orientation;
        engine::Point first, second;
    };
    // The fractions make cutting visible: in orientation 1 the y of 550.6 must come out as 550,
    // where rounding would give 551.
    const engine::Point centre{240.9, 550.6};
    for (const Case& c :
         {Case{1, {276, 550}, {204, 550}}, Case{2, {258, 580}, {223, 521}}, Case{3, {223, 580}, {258, 521}},
          Case{4, {211, 550}, {270, 550}}, Case{5, {223, 521}, {258, 580}}, Case{6, {258, 521}, {223, 580}}}) {
        SCOPED_TRACE(c.orientation);
        const engine::Point a = hexagon::pieceAnchor(centre, c.orientation, true);
        const engine::Point b = hexagon::pieceAnchor(centre, c.orientation, false);
        EXPECT_EQ(a.x, c.first.x);
        EXPECT_EQ(a.y, c.first.y);
        EXPECT_EQ(b.x, c.second.x);
        EXPECT_EQ(b.y, c.second.y);
    }
    // Orientations count from 1 to 6, so the step after 6 goes back to 1 and not to 0 or 7.
    EXPECT_EQ(hexagon::nextOrientation(6), 1);
    EXPECT_EQ(hexagon::nextOrientation(3), 4);
}

// Every orientation of a pair dropped over two touching cells lands each piece inside one of them.
TEST(HexRules, APairOverTwoTouchingCellsFallsInBothDropAreas) {
    for (int orientation = 1; orientation <= hexagon::kOrientations; ++orientation) {
        // Taking the first piece's offset away from the centre of cell 9 gives the tile centre
        // that puts that piece exactly on the cell, leaving only the second piece's landing to be
        // checked.
        const engine::Point offset = hexagon::pieceOffset(orientation, true);
        const engine::Point centre = hexagon::cellCentre(9);
        const engine::Point tileCentre{centre.x - offset.x, centre.y - offset.y};
        const engine::Point second = hexagon::pieceAnchor(tileCentre, orientation, false);
        int landing = 0;
        // Cell 9 is the middle of the board and has neighbours on all six sides, so each
        // orientation must find exactly one; two hits would mean that drop areas overlap.
        for (int cell = 0; cell < hexagon::kCellCount; ++cell)
            if (hexagon::touching(cell, 9) && hexagon::inDropArea(second, hexagon::cellCentre(cell))) ++landing;
        EXPECT_EQ(landing, 1) << "orientation " << orientation;
    }
}

TEST(HexRules, WheelRewardFollowsWhichToolsAreUsedUp) {
    struct Case {
        hexagon::ToolCounters before;
        int result;
        hexagon::ToolCounters after;
    };
    // With both tools at 0 the reward is shared, the change tool taking the odd one, so 3 gives 2
    // and 1, while a reward of 1 still gives each tool one. With one tool at 0 that tool gets the
    // whole reward: 0 and 2 with 4 won become 4 and 2. If both have uses left, or the result is
    // outside 1 to 5, nothing changes.
    for (const Case& c :
         {Case{{0, 0}, 1, {1, 1}}, Case{{0, 0}, 2, {1, 1}}, Case{{0, 0}, 3, {2, 1}}, Case{{0, 0}, 4, {2, 2}},
          Case{{0, 0}, 5, {3, 2}}, Case{{0, 2}, 1, {1, 2}}, Case{{0, 2}, 4, {4, 2}}, Case{{3, 0}, 2, {3, 2}},
          Case{{1, 0}, 5, {1, 5}}, Case{{2, 1}, 5, {2, 1}}, Case{{0, 0}, 0, {0, 0}}, Case{{0, 3}, 6, {0, 3}}}) {
        SCOPED_TRACE(testing::Message() << c.before.change << "/" << c.before.destruction << " won " << c.result);
        const hexagon::ToolCounters after = hexagon::wheelReward(c.before, c.result);
        EXPECT_EQ(after.change, c.after.change);
        EXPECT_EQ(after.destruction, c.after.destruction);
    }
}

} // namespace
