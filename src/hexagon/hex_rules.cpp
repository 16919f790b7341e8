// hex_rules.cpp: the board's layout and neighbours, tile draws, the merge scan and the wheel's reward.
#include "hexagon/hex_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hexagon {

namespace {
// Rows of 3, 4, 5, 4 and 3 cells, each half a cell off the next.
struct Row {
    // The sum of the cells in the rows above; a wrong value would leave a gap or an overlap in the
    // numbering.
    int firstCell;
    int cells;
};
// {7, 5} is the middle row, cells 7 to 11. The rows together must cover kCellCount cells and agree
// with the neighbour table below.
constexpr std::array<Row, 5> kRows{{{0, 3}, {3, 4}, {7, 5}, {12, 4}, {16, 3}}};
constexpr double kBoardCentreX = 240;
constexpr double kTopRowY = 184;
constexpr double kCellStepX = 69;
constexpr double kRowStepY = 59;

// Entry n lists only neighbours with a higher number, so each touching pair appears once.
// touching() and mergeCells() both rely on that.
const std::array<std::vector<int>, kCellCount> kForward{{{1, 3, 4},
                                                         {2, 4, 5},
                                                         {5, 6},
                                                         {4, 7, 8},
                                                         {5, 8, 9},
                                                         {6, 9, 10},
                                                         {10, 11},
                                                         {8, 12},
                                                         {9, 12, 13},
                                                         {10, 13, 14},
                                                         {11, 14, 15},
                                                         {15},
                                                         {13, 16},
                                                         {14, 16, 17},
                                                         {15, 17, 18},
                                                         {18},
                                                         {17},
                                                         {18},
                                                         {}}};

// The first piece's place in each orientation; the second lies opposite. Lying left, the pair sits closer.
constexpr std::array<engine::Point, kOrientations> kFirstPieceOffset{
    {{36, 0}, {17.25, 29.5}, {-17.25, 29.5}, {-29.5, 0}, {-17.25, -29.5}, {17.25, -29.5}}};

bool contains(const std::vector<int>& cells, int cell) {
    return std::ranges::find(cells, cell) != cells.end();
}

bool share(const std::vector<int>& a, const std::vector<int>& b) {
    return std::ranges::any_of(a, [&b](int cell) { return contains(b, cell); });
}
} // namespace

const std::vector<int>& forwardNeighbours(int cell) {
    // at() throws for a cell outside 0 to 18; a negative one becomes a huge index in the cast and
    // throws as well.
    return kForward.at(static_cast<std::size_t>(cell));
}

bool touching(int a, int b) {
    // Only the lower cell's list names the pair, so touching(4, 0) looks for 4 in the list of 0. A
    // cell does not touch itself.
    return contains(forwardNeighbours(std::min(a, b)), std::max(a, b));
}

engine::Point cellCentre(int cell) {
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        const Row& row = kRows[r];
        if (cell < row.firstCell || cell >= row.firstCell + row.cells) continue;
        // Centres the row on the board. For cell 9, in the row of five, left is 240 - 4 * 69 / 2 =
        // 102, so x is 102 + 2 * 69 = 240 and y is 184 + 2 * 59 = 302.
        const double left = kBoardCentreX - (row.cells - 1) * kCellStepX / 2;
        return {left + (cell - row.firstCell) * kCellStepX, kTopRowY + static_cast<double>(r) * kRowStepY};
    }
    return {};
}

// The piece's box always overlaps the cell's when its anchor is this close, so the anchor alone decides.
bool inDropArea(engine::Point anchor, engine::Point centre) {
    // The reach is 17 across and 34 up and down, both exclusive. Cells in neighbouring rows are
    // 34.5 apart across, so their areas never meet and an anchor lies in one cell at most. A wider
    // reach would break that.
    return std::abs(anchor.x - centre.x) < kHalfCellWidth / 2 && std::abs(anchor.y - centre.y) < kHalfCellWidth;
}

std::optional<int> cellAt(engine::Point touch) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        const engine::Point centre = cellCentre(cell);
        // Neighbouring centres are at least 68 apart, more than twice the radius of 34, so the
        // circles are disjoint and the first hit is the only one. A touch between circles finds no
        // cell.
        if (std::hypot(touch.x - centre.x, touch.y - centre.y) < kHalfCellWidth) return cell;
    }
    return std::nullopt;
}

TileNumbers drawTileNumbers(int highest, engine::Random& random) {
    int first = 0, second = 0;
    // Equal draws are repeated, two zeros among them, so at least one number is above 0. `highest`
    // must be at least 1, or the loop would never end; highestDrawable() gives 2 or more.
    do {
        first = random.below(highest + 1);
        second = random.below(3) == 0 ? 0 : random.below(highest + 1);
    } while (first == second);
    // A draw of 0 and 5 becomes the single tile {5, 0}.
    if (first == 0) std::swap(first, second);
    return {first, second};
}

int highestDrawable(const Board& board) {
    int highest = 2;
    // Top pieces are passed over: a board holding 8 and 5 gives 5, and an empty board gives 2.
    for (int number : board)
        if (number != kTopNumber) highest = std::max(highest, number);
    return highest;
}

int nextOrientation(int orientation) {
    // 1 goes to 2, and 6 goes to 6 % 6 + 1 = 1.
    return orientation % kOrientations + 1;
}

engine::Point pieceOffset(int orientation, bool first) {
    // The table is indexed from 0 and orientations count from 1; the clamp keeps an out-of-range
    // orientation inside the table.
    const engine::Point offset = kFirstPieceOffset.at(static_cast<std::size_t>(std::clamp(orientation, 1, 6) - 1));
    return first ? offset : engine::Point{-offset.x, -offset.y};
}

engine::Point pieceAnchor(engine::Point centre, int orientation, bool first) {
    const engine::Point offset = pieceOffset(orientation, first);
    // The sum is cut, not the offset: a centre of (240, 550) in orientation 2 puts the first piece
    // at 257.25 and 579.5, so at (257, 579).
    return {std::trunc(centre.x + offset.x), std::trunc(centre.y + offset.y)};
}

// Each cell of the number forms a group with its forward neighbours of the same number. A group of three stands
// alone; groups of two or more that share a cell are joined, and such joins take precedence.
std::vector<int> mergeCells(const Board& board, int number) {
    std::vector<std::vector<int>> groups;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (board[cell] != number) continue;
        std::vector<int> group{cell};
        for (int next : forwardNeighbours(cell))
            if (board[next] == number) group.push_back(next);
        // A cell without a forward match leaves an empty group, which the size tests below pass
        // over. It can still belong to the group of a lower cell.
        if (group.size() == 1) group.clear();
        groups.push_back(std::move(group));
    }
    std::vector<int> single;
    // Used only when nothing joins, as with cells 0, 1 and 3, where 0 lists both others and they
    // do not touch. Of several such groups the last one stays.
    for (const std::vector<int>& group : groups)
        if (group.size() >= 3) single = group;
    std::vector<int> joined;
    // For cells 0, 1 and 2 the groups are {0, 1}, {1, 2} and an empty one. The first two share
    // cell 1 and join into {0, 1, 2}, a row that no single group contains.
    for (std::size_t i = 0; i < groups.size(); ++i)
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            if (groups[i].size() < 2 || groups[j].size() < 2 || !share(groups[i], groups[j])) continue;
            for (const std::vector<int>* group : {&groups[i], &groups[j]})
                for (int cell : *group)
                    if (!contains(joined, cell)) joined.push_back(cell);
        }
    std::vector<int> cells = joined.empty() ? single : joined;
    if (cells.size() < 3) cells.clear();
    return cells;
}

std::optional<Merge> findMerge(const Board& board) {
    // Stops below the top number, so the piece a merge makes is at most kTopNumber.
    for (int number = 1; number < kTopNumber; ++number) {
        std::vector<int> cells = mergeCells(board, number);
        if (!cells.empty()) return Merge{number, std::move(cells)};
    }
    return std::nullopt;
}

namespace {
// What a result gives when both tools are used up: change, then destruction.
constexpr std::array<std::array<int, 2>, 5> kBothUsedUp{{{1, 1}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}};
} // namespace

ToolCounters wheelReward(ToolCounters counters, int result) {
    if (result < 1 || result > 5 || !counters.anyUsedUp()) return counters;
    // With both at 0, a result of 5 gives 3 changes and 2 destructions. With only one at 0, that
    // tool gets the whole result and the other keeps its count.
    if (counters.change == 0 && counters.destruction == 0) {
        counters.change = kBothUsedUp[result - 1][0];
        counters.destruction = kBothUsedUp[result - 1][1];
    } else if (counters.change == 0) {
        counters.change = result;
    } else {
        counters.destruction = result;
    }
    return counters;
}

} // namespace hexagon
