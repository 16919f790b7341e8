// wheel_plan.h: the wheels a word list offers and the grid words each would give a level.
#pragma once

#include "lexicon.h"
#include "wordcircle/level_rules.h"
#include "wordcircle/level_shapes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wordcircle {

/// The words a wheel can spell, by length (index 2 to 5), most common first.
struct WheelPool {
    std::uint64_t mask = 0;
    std::array<std::vector<int>, 6> wordsOfLength;
};

/// Every letter set of a five-letter word with the words it can spell.
std::vector<WheelPool> wheelPools(const Lexicon& lexicon);

/// What the levels built so far leave open to the one built next.
struct CourseSoFar {
    /// How many levels each word is a grid word of.
    std::vector<int> levelsOfWord;
    /// The grid words of the neighbouring levels built so far, which this level may not use.
    std::vector<bool> onNeighbourGrid;
    /// The wheels of the neighbouring levels, built or planned, which this level's wheel must not resemble.
    std::vector<std::uint64_t> neighbourWheels;
    std::vector<std::uint64_t> usedWheels;
    /// The wheels planned for the levels still to come, kept for them.
    std::vector<std::uint64_t> reservedWheels;
    std::uint64_t lettersOnWheels = 0;
};

/// The grid words a wheel gives level `number`: for each length the most common words it may use, as many as the
/// shape asks for; `tieBreak` orders words of equal rank. Empty when the wheel cannot fill the shape.
std::vector<int> gridWordsFor(const Lexicon& lexicon, const WheelPool& pool, int number, const CourseSoFar& course,
                              std::uint64_t tieBreak);

/// A first wheel for every level, chosen before any grid is laid out, and the order to build the levels in.
struct WheelPlan {
    /// A pool index per level (index 0 is level 1), or -1 where none fits.
    std::vector<int> wheels;
    /// Level numbers, those with the fewest fitting wheels first: they choose their wheels and words first, so rare
    /// wheels and words go where nothing else fits.
    std::vector<int> buildOrder;
};

/// Plans the wheels: each level prefers letters no wheel carries yet. Levels with fewer than `fewWheels` fitting
/// wheels are built first, then those whose wheel alone carries some letter, then the rest.
WheelPlan planWheels(const Lexicon& lexicon, const std::vector<WheelPool>& pools, std::size_t fewWheels);

/// The wheels level `number` may take, best first: easiest for the beginner levels, then growing harder towards
/// the last level, with letters no wheel has carried yet drawn in.
std::vector<int> wheelOrderFor(const Lexicon& lexicon, const std::vector<WheelPool>& pools, int number,
                               const CourseSoFar& course);

} // namespace wordcircle
