// word_cells.h: the board list of a level and the cells an accepted word fills.
#pragma once

#include "wordcircle/level_set.h"

#include <string>
#include <string_view>
#include <vector>

namespace wordcircle {

/// One letter square of the board: its cell number (row × 10 + column) and its letter.
struct BoardCell {
    int number = 0;
    std::string letter;
};

/// A cell that a found word fills, as an index into the board list, and the traced letter it receives.
struct FilledCell {
    std::size_t boardIndex = 0;
    std::size_t letterPosition = 0;
};

/// The level's letter squares in reading order: row 0 first, within a row from column 0 upward.
std::vector<BoardCell> boardList(const LevelDefinition& level);

/// The cells of a found word of `length` letters with the given head and direction ("H" or "V"), each with the
/// position of the traced letter it receives. Any other direction fills nothing.
std::vector<FilledCell> cellsOfAcceptedWord(const std::vector<BoardCell>& board, int head, std::string_view dir,
                                            std::size_t length);

} // namespace wordcircle
