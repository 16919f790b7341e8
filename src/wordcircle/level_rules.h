// level_rules.h: the rules that make the forty levels a fair course: tiers by level, reuse and neighbours.
#pragma once

namespace wordcircle {

/// A grid word appears in at most this many levels, and never in two neighbouring levels.
inline constexpr int kMaxLevelsPerWord = 3;

/// Neighbouring levels share at most this many wheel letters, so the next level never feels like the last.
inline constexpr int kMaxSharedWheelLetters = 3;

/// The first levels are for beginners: their grid words come from the easiest tier, save this many per level
/// where the shape needs more words than any wheel holds in that tier.
inline constexpr int kBeginnerLevels = 10;
inline constexpr int kBeginnerHarderWords = 4;

/// The hardest tier a level's grid words may come from: the beginner levels stay within the first two (and use
/// few of the second), the rest may use all three; how much of the harder tiers a level uses grows with its number.
constexpr int hardestTierOf(int level) {
    return level <= kBeginnerLevels ? 2 : 3;
}

} // namespace wordcircle
