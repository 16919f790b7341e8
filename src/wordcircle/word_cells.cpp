// word_cells.cpp: the board list of a level and the cells an accepted word fills.
#include "wordcircle/word_cells.h"

#include <algorithm>

namespace wordcircle {

namespace {

// An across word is looked up from its leftmost cell. When no cell has that number the lookup starts at the first
// cell of the board, so a malformed head still fills cells of the board rather than none.
std::vector<FilledCell> acrossCells(const std::vector<BoardCell>& board, int head, std::size_t length) {
    int leftmost = head - static_cast<int>(length) + 1;
    auto found = std::find_if(board.begin(), board.end(), [&](const BoardCell& c) { return c.number == leftmost; });
    std::size_t start = found == board.end() ? 0 : static_cast<std::size_t>(found - board.begin());
    std::vector<FilledCell> cells;
    for (std::size_t j = 0; j < length && start + j < board.size(); ++j)
        cells.push_back({start + j, length - 1 - j});
    return cells;
}

// A down word takes, in board order, every cell straight below the last one taken; a gap ends the run.
std::vector<FilledCell> downCells(const std::vector<BoardCell>& board, int head) {
    std::vector<FilledCell> cells;
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (board[i].number == head + 10 * static_cast<int>(cells.size())) cells.push_back({i, cells.size()});
    }
    return cells;
}

} // namespace

std::vector<BoardCell> boardList(const LevelDefinition& level) {
    std::vector<BoardCell> board;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const std::string& square = level.grid[row][column];
            if (square != "#") board.push_back({row * kGridSize + column, square});
        }
    }
    return board;
}

std::vector<FilledCell> cellsOfAcceptedWord(const std::vector<BoardCell>& board, int head, std::string_view dir,
                                            std::size_t length) {
    if (dir == "H") return acrossCells(board, head, length);
    if (dir == "V") return downCells(board, head);
    return {};
}

} // namespace wordcircle
