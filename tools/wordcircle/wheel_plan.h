// wheel_plan.h: which five letters each of the forty levels is played with.
#pragma once

#include "lexicon.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wordcircle {

/// The words a wheel can spell, by length (index 2 to 5).
struct WheelPool {
    std::uint64_t mask = 0;
    std::array<std::vector<int>, 6> wordsOfLength;
};

/// Every letter set of a five-letter word with the words it can spell.
std::vector<WheelPool> wheelPools(const Lexicon& lexicon);

/// One wheel per level (index 0 is level 1), a different one for every level where the word list allows and never
/// the same one for two neighbouring levels. The choice depends only on the word list and the seed.
std::vector<std::uint64_t> planWheels(const Lexicon& lexicon, std::uint64_t seed);

} // namespace wordcircle
