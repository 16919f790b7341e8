// level_content_test.cpp: the committed forty levels have their shapes, their words on the board and their own wheels.
#include "wordcircle/arabic_letters.h"
#include "wordcircle/level_set.h"
#include "wordcircle/level_shapes.h"
#include "wordcircle/word_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace wordcircle {
namespace {

// Checks each committed level against its declared shape and the word list, by rebuilding every
// word's cells from its head, direction and length. Those rebuilt cells are compared with the
// grid, with the cells the game's own lookup fills and with the adjacent letter pairs on the
// board. The level file is loaded once and shared by the tests, and a failed load is reported on
// every call. Cells are numbered row * 10 + column, so 46 is row 4, column 6.
const std::vector<LevelDefinition>& committedLevels() {
    static const LevelSetLoad load = loadLevelSet(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json");
    EXPECT_TRUE(load.ok()) << load.error;
    return load.levels;
}

// Takes the text before the first tab, skipping empty lines and those starting with '#'. An
// unreadable file gives an empty set, which makes the listed-word test fail.
std::set<std::string> wordList() {
    std::set<std::string> words;
    std::ifstream in(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') words.insert(line.substr(0, line.find('\t')));
    return words;
}

std::size_t splitCount(const std::string& word) {
    return splitLetters(word).size();
}

// Positions outside the grid count as having no letter, so callers can probe past an edge without
// checking first.
bool letterAt(const LevelDefinition& level, int row, int column) {
    return row >= 0 && row < 10 && column >= 0 && column < 10 && level.grid[row][column] != "#";
}

// The cells a word lies on by its head and direction: across from the head leftwards, down from the head.
std::vector<int> placedCells(int head, const std::string& dir, std::size_t length) {
    // Head 46 and length 3 give 46, 45, 44 across, or 46, 56, 66 down. Nothing is clamped here: an
    // across word may run below 0 or into the row above, which isWholeRun rejects.
    std::vector<int> cells;
    for (int i = 0; i < static_cast<int>(length); ++i)
        cells.push_back(dir == "H" ? head - i : head + 10 * i);
    return cells;
}

// True when the cells are one straight, maximal run of letter squares.
bool isWholeRun(const LevelDefinition& level, const std::vector<int>& cells, const std::string& dir) {
    int step = dir == "H" ? -1 : 10;
    int row = cells.front() / 10, column = cells.front() % 10;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int r = dir == "H" ? row : row + static_cast<int>(i), c = dir == "H" ? column - static_cast<int>(i) : column;
        // The number check alone misses a word that wraps: across from 40, the next cell is 39,
        // and 4 * 10 - 1 is 39 too. letterAt then refuses it because column -1 is off the grid.
        if (cells[i] < 0 || cells[i] > 99 || cells[i] != r * 10 + c || !letterAt(level, r, c)) return false;
    }
    // The squares just before the head and just after the last letter must be empty. For 46, 45,
    // 44 across these are 47 and 43; for 46, 56, 66 down they are 36 and 76.
    int dr = step == 10, dc = step == -1 ? -1 : 0;
    int lastRow = cells.back() / 10, lastColumn = cells.back() % 10;
    return !letterAt(level, row - dr, column - dc) && !letterAt(level, lastRow + dr, lastColumn + dc);
}

struct WordOnBoard {
    std::vector<int> cells;
    std::string dir;
};

// Head, Dir and acceptedWords are parallel lists, so the index k must stay the same for all three
// even though placeholders are skipped.
std::vector<WordOnBoard> wordsOnBoard(const LevelDefinition& level) {
    std::vector<WordOnBoard> out;
    for (std::size_t k = 0; k < level.acceptedWords.size(); ++k)
        if (!isPlaceholder(level.acceptedWords[k]))
            out.push_back({placedCells(level.Head[k], level.Dir[k], splitCount(level.acceptedWords[k])), level.Dir[k]});
    return out;
}

// The parameter is the level number from 1, while both tables are indexed from 0. at() throws if a
// failed load left the list empty.
class CommittedLevel : public testing::TestWithParam<int> {
protected:
    const LevelDefinition& level() const { return committedLevels().at(GetParam() - 1); }
    const LevelShape& shape() const { return kLevelShapes[GetParam() - 1]; }
};

TEST_P(CommittedLevel, HasTheCountsOfItsShape) {
    const LevelDefinition& l = level();
    std::array<int, 6> ofLength{};
    int across = 0, down = 0, placeholders = 0;
    for (std::size_t k = 0; k < l.acceptedWords.size(); ++k) {
        if (isPlaceholder(l.acceptedWords[k])) {
            ++placeholders;
            continue;
        }
        // Words longer than five letters are counted with the fives, which keeps the index inside
        // the six-element array.
        ++ofLength[std::min<std::size_t>(5, splitCount(l.acceptedWords[k]))];
        ++(l.Dir[k] == "H" ? across : down);
    }
    EXPECT_EQ(across, shape().across);
    EXPECT_EQ(down, shape().down);
    EXPECT_EQ(placeholders, shape().placeholders);
    for (int length = 2; length <= 5; ++length)
        EXPECT_EQ(ofLength[length], shape().wordsOf(length)) << length;
    // The limit covers placeholders as well as real words.
    EXPECT_LE(l.acceptedWords.size(), 18u);
    EXPECT_EQ(static_cast<int>(boardList(l).size()), shape().letterSquares);
}

TEST_P(CommittedLevel, LookupsFillEachWordsOwnRunInOrder) {
    const LevelDefinition& l = level();
    std::vector<BoardCell> board = boardList(l);
    for (std::size_t k = 0; k < l.acceptedWords.size(); ++k) {
        const std::string& word = l.acceptedWords[k];
        if (isPlaceholder(word)) continue;
        SCOPED_TRACE(word);
        std::vector<std::string> letters = splitLetters(word);
        std::vector<FilledCell> filled = cellsOfAcceptedWord(board, l.Head[k], l.Dir[k], letters.size());
        ASSERT_EQ(filled.size(), letters.size());
        // A position that no filled cell claims stays -1, so a letter filled twice, with another
        // left out, fails the comparison below even though the sizes match.
        std::vector<int> cells(letters.size(), -1);
        for (const FilledCell& cell : filled) {
            // Must stop the test, because the position indexes both letters and cells next.
            ASSERT_LT(cell.letterPosition, letters.size());
            EXPECT_EQ(board[cell.boardIndex].letter, letters[cell.letterPosition]);
            cells[cell.letterPosition] = board[cell.boardIndex].number;
        }
        EXPECT_EQ(cells, placedCells(l.Head[k], l.Dir[k], letters.size()));
        EXPECT_TRUE(isWholeRun(l, cells, l.Dir[k]));
        // The last letter is left out of the loop, since ة and ى may only end a word.
        for (std::size_t i = 0; i + 1 < letters.size(); ++i)
            EXPECT_TRUE(letters[i] != "ة" && letters[i] != "ى") << "letter " << i;
    }
}

TEST_P(CommittedLevel, EveryLetterSquareIsOnAWordAndEveryAdjacentPairIsInOne) {
    const LevelDefinition& l = level();
    std::set<int> covered;
    // Pairs are stored smaller cell first. An across word runs 46, 45, so without that order the
    // lookup of {45, 46} below would miss it.
    std::set<std::pair<int, int>> joined;
    for (const WordOnBoard& w : wordsOnBoard(l)) {
        covered.insert(w.cells.begin(), w.cells.end());
        for (std::size_t i = 0; i + 1 < w.cells.size(); ++i)
            joined.insert(std::minmax(w.cells[i], w.cells[i + 1]));
    }
    for (const BoardCell& cell : boardList(l)) {
        EXPECT_TRUE(covered.contains(cell.number)) << cell.number;
        int row = cell.number / 10, column = cell.number % 10;
        // Looking only right and down is enough, as each pair is met from its left or upper
        // square. A pair in no word means two words merely touch.
        if (letterAt(l, row, column + 1)) {
            EXPECT_TRUE(joined.contains({cell.number, cell.number + 1})) << cell.number;
        }
        if (letterAt(l, row + 1, column)) {
            EXPECT_TRUE(joined.contains({cell.number, cell.number + 10})) << cell.number;
        }
    }
}

TEST_P(CommittedLevel, UsesOnlyListedWordsAndEveryWheelLetter) {
    static const std::set<std::string> listed = wordList();
    const LevelDefinition& l = level();
    std::set<std::string> onGrid;
    for (const BoardCell& cell : boardList(l))
        onGrid.insert(cell.letter);
    // Equality works both ways: no grid letter is off the wheel, and no wheel letter goes unused.
    EXPECT_EQ(onGrid, std::set<std::string>(l.wheel.begin(), l.wheel.end()));
    for (const std::string& word : l.acceptedWords)
        if (!isPlaceholder(word)) {
            EXPECT_TRUE(listed.contains(word)) << word;
        }
}

// Pieces are counted by joining squares that share a word; crossings beyond a tree would close loops, so the
// fewest pieces a shape allows is its word count less its crossings.
TEST_P(CommittedLevel, IsAsConnectedAsItsShapeAllowsAndCentred) {
    const LevelDefinition& l = level();
    std::vector<BoardCell> board = boardList(l);
    std::vector<int> piece(100, -1);
    int pieces = 0;
    for (const BoardCell& start : board) {
        if (piece[start.number] >= 0) continue;
        std::vector<int> stack{start.number};
        piece[start.number] = pieces;
        while (!stack.empty()) {
            int cell = stack.back();
            stack.pop_back();
            // At the left or right edge the neighbour becomes -1, so that 39 and 40 are not joined
            // across rows. The range test below handles the top and bottom.
            for (int next : {cell - 10, cell + 10, cell % 10 ? cell - 1 : -1, cell % 10 < 9 ? cell + 1 : -1})
                if (next >= 0 && next < 100 && letterAt(l, next / 10, next % 10) && piece[next] < 0) {
                    // Marked when pushed rather than when popped, so no cell enters the stack
                    // twice.
                    piece[next] = pieces;
                    stack.push_back(next);
                }
        }
        ++pieces;
    }
    int slots = 0;
    for (const WordOnBoard& w : wordsOnBoard(l))
        slots += static_cast<int>(w.cells.size());
    // A square shared by two words is counted twice in slots but once in board. Five three-letter
    // words on 12 squares give 15 - 12 = 3 crossings, so 5 - 3 = 2 pieces are expected.
    int crossings = slots - static_cast<int>(board.size());
    EXPECT_EQ(pieces, std::max(1, shape().words() - crossings));
    // The bounds start at the opposite extremes so that the first squares replace them.
    int top = 9, bottom = 0, left = 9, right = 0;
    for (const BoardCell& cell : board) {
        top = std::min(top, cell.number / 10), bottom = std::max(bottom, cell.number / 10);
        left = std::min(left, cell.number % 10), right = std::max(right, cell.number % 10);
    }
    // Opposite margins may differ by one, since an odd remainder cannot be split evenly: rows 2 to
    // 6 leave 2 above and 3 below.
    EXPECT_LE(std::abs(top - (9 - bottom)), 1);
    EXPECT_LE(std::abs(left - (9 - right)), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CommittedLevel, testing::Range(1, 41));

TEST(CommittedLevels, EveryLevelHasItsOwnWheel) {
    // Wheels are compared as sets, so the same letters in another order count as the same wheel.
    std::set<std::set<std::string>> wheels;
    for (const LevelDefinition& l : committedLevels())
        wheels.insert(std::set<std::string>(l.wheel.begin(), l.wheel.end()));
    EXPECT_EQ(wheels.size(), 40u);
}

} // namespace
} // namespace wordcircle
