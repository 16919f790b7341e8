// level_set.h: the forty word-circle level definitions and their loader.
#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wordcircle/word_list.h"

namespace wordcircle {

inline constexpr int kGridSize = 10;
inline constexpr int kLevelCount = 40;
inline constexpr int kWheelSize = 5;
/// The word entry reads twenty head and direction pairs; the level set keeps a margin below that.
inline constexpr int kMaxEntries = 18;

/// One level as the level page sets it: the grid, the wheel and the accepted entries with their heads.
struct LevelDefinition {
    int STAG = 0;
    /// Row 0 is the top row, column 0 the leftmost; each entry is one letter or "#".
    std::array<std::array<std::string, kGridSize>, kGridSize> grid;
    std::vector<std::string> wheel;
    /// Words written first letter first; entries made only of dots are placeholders no trace can produce.
    std::vector<std::string> acceptedWords;
    /// Head1.. and Dir1..: the head cell and "H", "V" or "." of each entry, in entry order.
    std::vector<int> Head;
    std::vector<std::string> Dir;
    /// Listed words the wheel spells that lie on no run of the grid: finding one opens nothing.
    std::vector<std::string> bonus;
};

/// What loading the level file gives: either all forty levels, or an error text naming the level and the reason.
struct LevelSetLoad {
    std::vector<LevelDefinition> levels;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// True for an entry made only of dots: two to four of them.
bool isPlaceholder(std::string_view entry);

/// Parses and checks the text of a level file; every bonus word must be one of the listed words.
LevelSetLoad parseLevelSet(std::string_view jsonText, const std::set<std::string>& listedWords);

/// Reads, parses and checks a level file against the word list words.tsv beside it; a missing or unreadable file
/// is an error, never a crash.
LevelSetLoad loadLevelSet(const std::filesystem::path& file);
/// The same against a word list already read, for a caller that keeps the list for its glosses.
LevelSetLoad loadLevelSet(const std::filesystem::path& file, const WordList& words);

} // namespace wordcircle
