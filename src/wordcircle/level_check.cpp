// level_check.cpp: the rules every word-circle level keeps, checked on a level definition.
#include "wordcircle/level_check.h"

#include "wordcircle/arabic_letters.h"
#include "wordcircle/word_cells.h"

#include <algorithm>
#include <set>

namespace wordcircle {

namespace {

// Cells are numbered row by row from 0 to kCells - 1, so cell / kGridSize is the row and cell %
// kGridSize the column.
constexpr int kCells = kGridSize * kGridSize;

// Off-grid positions are ruled out before level.grid is indexed, so collectRuns may ask for the
// cell just past the end of a line.
bool isLetterSquare(const LevelDefinition& level, int row, int column) {
    return row >= 0 && row < kGridSize && column >= 0 && column < kGridSize && level.grid[row][column] != "#";
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

GridRun readRun(const LevelDefinition& level, char dir, std::vector<int> cells) {
    GridRun run{dir, std::move(cells), {}};
    for (int cell : run.cells)
        run.word += level.grid[cell / kGridSize][cell % kGridSize];
    return run;
}

// Across runs are collected left to right and then reversed, so that they start at their head like the words.
void collectRuns(const LevelDefinition& level, char dir, std::vector<GridRun>& runs) {
    for (int line = 0; line < kGridSize; ++line) {
        std::vector<int> cells;
        // Goes one step past the last cell on purpose: that step is never a letter square, so a
        // run that touches the edge is closed by the same code as one that ends at a "#".
        for (int along = 0; along <= kGridSize; ++along) {
            int row = dir == 'H' ? line : along;
            int column = dir == 'H' ? along : line;
            if (isLetterSquare(level, row, column)) {
                cells.push_back(row * kGridSize + column);
                continue;
            }
            if (dir == 'H') std::reverse(cells.begin(), cells.end());
            // Single squares and the empty list between two blocked cells are not runs. A letter
            // that stands alone in both directions is reported later by checkEverySquareOnARun.
            if (cells.size() >= 2) runs.push_back(readRun(level, dir, cells));
            cells.clear();
        }
    }
}

bool onWheel(const LevelDefinition& level, const std::string& letter) {
    const auto& wheel = level.wheel;
    return std::find(wheel.begin(), wheel.end(), letter) != wheel.end();
}

// Returns the first broken rule as text and an empty string when there is none, as the other check
// functions here do.
std::string checkWheel(const LevelDefinition& level) {
    const auto& wheel = level.wheel;
    if (wheel.size() != kWheelSize) return "the wheel must hold 5 letters, not " + std::to_string(wheel.size());
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        if (!isPlayableLetter(wheel[i])) return "the wheel entry " + inQuotes(wheel[i]) + " is not one Arabic letter";
        // Searches only the entries before i, so begin() + i means not found. In A, B, A the entry
        // at 2 is reported because of the one at 0, and no entry is compared with itself.
        if (std::find(wheel.begin(), wheel.begin() + i, wheel[i]) != wheel.begin() + i)
            return "the wheel holds the letter " + inQuotes(wheel[i]) + " twice";
    }
    return {};
}

// A letter square must also be on the wheel, or no trace could spell a word through it. The test
// for a playable letter comes first, so a malformed square gets the message about its form.
std::string checkSquares(const LevelDefinition& level) {
    for (int cell = 0; cell < kCells; ++cell) {
        const std::string& square = level.grid[cell / kGridSize][cell % kGridSize];
        if (square == "#") continue;
        if (!isPlayableLetter(square))
            return "the square at cell " + std::to_string(cell) + " holds " + inQuotes(square) +
                   ", which is neither \"#\" nor one Arabic letter";
        if (!onWheel(level, square))
            return "the letter " + inQuotes(square) + " at cell " + std::to_string(cell) + " is not on the wheel";
    }
    return {};
}

// Shared by grid words and bonus words. It counts code points, not bytes, because an Arabic letter
// takes two bytes in UTF-8: a word of three letters has size() 6.
std::string checkWordLetters(const LevelDefinition& level, const std::string& word) {
    std::vector<std::string> letters = splitLetters(word);
    if (letters.size() < 2 || letters.size() > 5) return "the word " + inQuotes(word) + " is not 2 to 5 letters long";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (!isPlayableLetter(letters[i]) || !onWheel(level, letters[i]))
            return "the word " + inQuotes(word) + " uses " + inQuotes(letters[i]) + ", which is not on the wheel";
        // Each letter sits on the wheel once, so a word may use it only once.
        if (std::find(letters.begin(), letters.begin() + i, letters[i]) != letters.begin() + i)
            return "the word " + inQuotes(word) + " uses the letter " + inQuotes(letters[i]) + " twice";
        if (isFinalOnlyLetter(letters[i]) && i + 1 != letters.size())
            return "the word " + inQuotes(word) + " has " + inQuotes(letters[i]) + " before its end";
    }
    return {};
}

// Checks entry k by itself and against the earlier ones. It reads Dir[k] and Head[k] without a
// size test, so checkEntries has to compare the list lengths first. For a placeholder neither of
// them is looked at.
std::string checkEntry(const LevelDefinition& level, std::size_t k) {
    const std::string& word = level.acceptedWords[k];
    if (isPlaceholder(word)) return {};
    if (std::string reason = checkWordLetters(level, word); !reason.empty()) return reason;
    for (std::size_t earlier = 0; earlier < k; ++earlier)
        if (level.acceptedWords[earlier] == word) return "the word " + inQuotes(word) + " is accepted twice";
    const std::string& dir = level.Dir[k];
    // checkWordCells later takes the first character of this string as the run's direction, so an
    // empty or longer string has to stop here.
    if (dir != "H" && dir != "V") return "the word " + inQuotes(word) + " has the direction " + inQuotes(dir);
    if (level.Head[k] < 0 || level.Head[k] >= kCells)
        return "the word " + inQuotes(word) + " has the head " + std::to_string(level.Head[k]) + ", off the grid";
    return {};
}

// The word entry finds a word's cells by the board lookups, so a word is only sound if those lookups land exactly
// on its run and hand its letters over in order.
std::string checkWordCells(const LevelDefinition& level, std::size_t k, const std::vector<BoardCell>& board,
                           const std::vector<GridRun>& runs) {
    const std::string& word = level.acceptedWords[k];
    std::vector<std::string> letters = splitLetters(word);
    std::vector<FilledCell> filled = cellsOfAcceptedWord(board, level.Head[k], level.Dir[k], letters.size());
    std::string where = "the word " + inQuotes(word) + " with head " + std::to_string(level.Head[k]) + " " +
                        (level.Dir[k] == "H" ? "across" : "down");
    // Turns the lookup's answer into cell numbers in letter order: boardIndex is a place in board,
    // and number is the cell on the grid. A position the lookup leaves out stays -1, which is no
    // cell number, so it cannot match a run.
    std::vector<int> cells(letters.size(), -1);
    for (const FilledCell& cell : filled)
        if (cell.letterPosition < cells.size()) cells[cell.letterPosition] = board[cell.boardIndex].number;
    char dir = level.Dir[k][0];
    auto run =
        std::find_if(runs.begin(), runs.end(), [&](const GridRun& r) { return r.dir == dir && r.cells == cells; });
    // The size test also catches surplus cells, such as two for one letter position, which the
    // cells vector alone would hide.
    if (filled.size() != letters.size() || run == runs.end()) return where + " leads to no run of its length";
    if (run->word != word) return where + " leads to a run that spells " + inQuotes(run->word);
    return {};
}

// The counterpart of checkWordCells: there each word must lead to a run, here each run must be a
// word, so letters that merely touch cannot form an unlisted string.
std::string checkRunsAreWords(const LevelDefinition& level, const std::vector<GridRun>& runs) {
    for (const GridRun& run : runs) {
        std::string reading = run.dir == 'H' ? "across" : "down";
        const auto& words = level.acceptedWords;
        if (std::find(words.begin(), words.end(), run.word) == words.end())
            return "the run " + reading + " from cell " + std::to_string(run.head()) + " spells " + inQuotes(run.word) +
                   ", which is not an accepted word";
    }
    return {};
}

// Merges the cells of both directions, so one run through a square is enough for it to pass.
std::string checkEverySquareOnARun(const std::vector<BoardCell>& board, const std::vector<GridRun>& runs) {
    std::set<int> covered;
    for (const GridRun& run : runs)
        covered.insert(run.cells.begin(), run.cells.end());
    for (const BoardCell& cell : board)
        if (!covered.contains(cell.number))
            return "the letter square at cell " + std::to_string(cell.number) + " lies on no word";
    return {};
}

// Makes the shared index k valid in all three lists before checkEntry uses it. Placeholders count
// towards kMaxEntries too.
std::string checkEntries(const LevelDefinition& level) {
    std::size_t count = level.acceptedWords.size();
    if (level.Head.size() != count || level.Dir.size() != count)
        return "the words, heads and directions are not of the same length";
    if (count > kMaxEntries)
        return "it has " + std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries);
    for (std::size_t k = 0; k < count; ++k)
        if (std::string reason = checkEntry(level, k); !reason.empty()) return reason;
    return {};
}

// A bonus word must be traceable on the wheel and must not already be a word of the grid, where it would open
// cells.
std::string checkBonus(const LevelDefinition& level) {
    // Unlike checkEntry, this loop makes no exception for placeholders: every bonus entry has to
    // pass the letter rules.
    const auto& words = level.acceptedWords;
    for (std::size_t k = 0; k < level.bonus.size(); ++k) {
        const std::string& word = level.bonus[k];
        if (std::string reason = checkWordLetters(level, word); !reason.empty()) return "bonus: " + reason;
        if (std::find(words.begin(), words.end(), word) != words.end())
            return "the bonus word " + inQuotes(word) + " is also a word of the grid";
        if (std::find(level.bonus.begin(), level.bonus.begin() + k, word) != level.bonus.begin() + k)
            return "the bonus word " + inQuotes(word) + " is listed twice";
    }
    return {};
}

} // namespace

std::vector<GridRun> gridRuns(const LevelDefinition& level) {
    std::vector<GridRun> runs;
    collectRuns(level, 'H', runs);
    collectRuns(level, 'V', runs);
    // Down runs are collected column by column, so the sort is what orders them by head: a run
    // starting in row 0 of column 3 comes before one starting in row 2 of column 1.
    std::stable_sort(runs.begin(), runs.end(), [](const GridRun& a, const GridRun& b) {
        return a.dir != b.dir ? a.dir == 'H' : a.head() < b.head();
    });
    return runs;
}

std::string checkLevel(const LevelDefinition& level) {
    // These three run first because the later steps index the grid lists by entry and count on
    // valid heads and directions. They share one signature, so the loop can hold them as function
    // pointers.
    for (auto check : {checkWheel, checkSquares, checkEntries})
        if (std::string reason = check(level); !reason.empty()) return reason;
    std::vector<BoardCell> board = boardList(level);
    std::vector<GridRun> runs = gridRuns(level);
    for (std::size_t k = 0; k < level.acceptedWords.size(); ++k) {
        // The head and direction of a placeholder were never checked, so they must not reach the
        // lookup.
        if (isPlaceholder(level.acceptedWords[k])) continue;
        if (std::string reason = checkWordCells(level, k, board, runs); !reason.empty()) return reason;
    }
    if (std::string reason = checkRunsAreWords(level, runs); !reason.empty()) return reason;
    if (std::string reason = checkEverySquareOnARun(board, runs); !reason.empty()) return reason;
    return checkBonus(level);
}

// Compares whole strings byte for byte, so the list must spell a word exactly as the level does.
std::string checkBonusListed(const LevelDefinition& level, const std::set<std::string>& listedWords) {
    for (const std::string& word : level.bonus)
        if (!listedWords.contains(word)) return "the bonus word " + inQuotes(word) + " is not in the word list";
    return {};
}

} // namespace wordcircle
