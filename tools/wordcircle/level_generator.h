// level_generator.h: builds the forty word-circle levels from the word list and a seed, and writes the level file.
#pragma once

#include "lexicon.h"
#include "wordcircle/level_set.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wordcircle {

/// The seed the committed level file was made with.
inline constexpr std::uint64_t kCommittedSeed = 20240607;

/// One generated level and how far it is from its shape.
struct GeneratedLevel {
    LevelDefinition level;
    int letterSquareDifference = 0;
    int pieces = 0;
    int fewestPieces = 0;
    /// Empty when the level was built and keeps every rule; otherwise why not.
    std::string error;
};

/// Builds the forty levels in order: each level's wheel and words depend on the levels before it, since no word
/// returns too often or on the next level and the wheels change from level to level.
std::vector<GeneratedLevel> generateLevels(const Lexicon& lexicon, std::uint64_t seed);

/// The text of one level object as it appears in the level file, without the separating comma.
std::string levelText(const LevelDefinition& level);

/// The whole level file: the level objects in order, one list.
std::string levelFileText(const std::vector<std::string>& levelTexts);

} // namespace wordcircle
