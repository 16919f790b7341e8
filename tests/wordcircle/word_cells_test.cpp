// word_cells_test.cpp: the board list and the cells a found word fills, including the lookups' fallbacks.
#include "wordcircle/word_cells.h"

#include <gtest/gtest.h>

#include <map>

namespace wordcircle {
namespace {

LevelDefinition levelWith(const std::map<int, std::string>& squares) {
    LevelDefinition level;
    for (auto& row : level.grid)
        row.fill("#");
    for (const auto& [cell, letter] : squares)
        level.grid[cell / 10][cell % 10] = letter;
    return level;
}

// Cell numbers of the filled cells, indexed by the traced letter each receives.
std::vector<int> cellsByLetter(const std::vector<BoardCell>& board, const std::vector<FilledCell>& filled) {
    std::vector<int> cells(filled.size(), -1);
    for (const FilledCell& cell : filled)
        if (cell.letterPosition < cells.size()) cells[cell.letterPosition] = board[cell.boardIndex].number;
    return cells;
}

TEST(WordCells, BoardListIsInReadingOrder) {
    std::vector<BoardCell> board = boardList(levelWith({{57, "ا"}, {3, "ب"}, {50, "ت"}, {9, "ث"}}));
    std::vector<int> numbers;
    for (const BoardCell& cell : board)
        numbers.push_back(cell.number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 9, 50, 57}));
    EXPECT_EQ(board[1].letter, "ث");
}

TEST(WordCells, AcrossWordGivesItsFirstLetterToTheRightmostCell) {
    // "بحر" across with head 46: ب in 46, ح in 45, ر in 44.
    std::vector<BoardCell> board = boardList(levelWith({{44, "ر"}, {45, "ح"}, {46, "ب"}, {55, "ر"}}));
    EXPECT_EQ(cellsByLetter(board, cellsOfAcceptedWord(board, 46, "H", 3)), (std::vector<int>{46, 45, 44}));
}

TEST(WordCells, AcrossWordWithoutItsLeftmostCellStartsAtTheFirstBoardCell) {
    // Head 0 for a three-letter word: no cell −2 exists, so the word fills the first three cells of the board.
    std::vector<BoardCell> board = boardList(levelWith({{0, "ر"}, {1, "ح"}, {2, "ب"}, {12, "ا"}}));
    EXPECT_EQ(cellsByLetter(board, cellsOfAcceptedWord(board, 0, "H", 3)), (std::vector<int>{2, 1, 0}));
}

TEST(WordCells, AcrossWordNearTheEndOfTheBoardTakesOnlyTheCellsThere) {
    std::vector<BoardCell> board = boardList(levelWith({{98, "ا"}, {99, "ب"}}));
    EXPECT_EQ(cellsOfAcceptedWord(board, 99, "H", 3).size(), 2u);
}

TEST(WordCells, DownWordStopsAtTheFirstGap) {
    // Column 5 holds letters in rows 0, 1 and 3; row 2 is empty, so row 3 is never taken.
    std::vector<BoardCell> board = boardList(levelWith({{5, "ح"}, {15, "ر"}, {35, "م"}, {16, "ا"}}));
    EXPECT_EQ(cellsByLetter(board, cellsOfAcceptedWord(board, 5, "V", 3)), (std::vector<int>{5, 15}));
}

TEST(WordCells, OtherDirectionsFillNothing) {
    std::vector<BoardCell> board = boardList(levelWith({{0, "ا"}, {1, "ب"}}));
    for (const char* dir : {".", "", "h", "HV"}) {
        SCOPED_TRACE(dir);
        EXPECT_TRUE(cellsOfAcceptedWord(board, 1, dir, 2).empty());
    }
}

} // namespace
} // namespace wordcircle
