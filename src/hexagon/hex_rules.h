// hex_rules.h: the hexagon game's rules on plain values: the board's cells and neighbours, where a dragged piece
// lands, how the waiting tile's numbers are drawn, the merge scan, and the help wheel's reward.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/random.h"

namespace hexagon {

inline constexpr int kCellCount = 19;
/// The top number: it never merges and cannot be destroyed.
inline constexpr int kTopNumber = 8;
/// What each cell holds, by cell number from the top row, left to right; 0 is an empty cell.
using Board = std::array<int, kCellCount>;

/// The cells after this one (by number) that touch it, in the order the merge scan visits them.
[[nodiscard]] const std::vector<int>& forwardNeighbours(int cell);
/// Whether two cells touch.
[[nodiscard]] bool touching(int a, int b);
/// The centre of a cell on the stage.
[[nodiscard]] engine::Point cellCentre(int cell);

/// Half a cell's width: a piece lands on a cell when its anchor lies within half of this across and within all
/// of it up and down from the cell's centre.
inline constexpr int kHalfCellWidth = 34;
[[nodiscard]] bool inDropArea(engine::Point anchor, engine::Point cellCentre);
/// The cell a touch lands on: the one whose centre lies within half a cell's width.
[[nodiscard]] std::optional<int> cellAt(engine::Point touch);

/// The waiting tile: one number, or two different ones side by side.
struct TileNumbers {
    int first = 1;
    /// 0 for a single piece.
    int second = 0;
    [[nodiscard]] bool pair() const { return second != 0; }
};
/// Draws the numbers of a new tile: each from 0 to `highest`, the second left out one time in three, drawn again
/// until they differ; a single number is always the first.
[[nodiscard]] TileNumbers drawTileNumbers(int highest, engine::Random& random);
/// The highest number on the board other than the top one, never below 2: the most a new tile may hold.
[[nodiscard]] int highestDrawable(const Board& board);

/// The six ways a pair can lie; turning goes from 1 to 6 and back to 1, sixty degrees clockwise a step.
inline constexpr int kOrientations = 6;
[[nodiscard]] int nextOrientation(int orientation);
/// Where the first (`first` true) or second piece of a tile lies relative to the tile's centre.
[[nodiscard]] engine::Point pieceOffset(int orientation, bool first);
/// The piece's anchor for a tile centred at `centre`, in whole units cut toward zero.
[[nodiscard]] engine::Point pieceAnchor(engine::Point centre, int orientation, bool first);

/// One merge: the cells whose pieces fly together, all holding `number`.
struct Merge {
    int number = 0;
    std::vector<int> cells;
};
/// The cells of `number` that merge now (empty when none): groups of three or more touching cells; two such
/// groups found in one scan merge together.
[[nodiscard]] std::vector<int> mergeCells(const Board& board, int number);
/// The merge the board makes now, lowest number first; none when no group of three or more touches.
[[nodiscard]] std::optional<Merge> findMerge(const Board& board);

/// The uses left of the two tools.
struct ToolCounters {
    int change = 3;
    int destruction = 3;
    [[nodiscard]] int total() const { return change + destruction; }
    [[nodiscard]] bool anyUsedUp() const { return change == 0 || destruction == 0; }
};
/// The counters after collecting a help wheel result of 1 to 5; unchanged while both tools still have uses,
/// or for any other result.
[[nodiscard]] ToolCounters wheelReward(ToolCounters counters, int result);

} // namespace hexagon
