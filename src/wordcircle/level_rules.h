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

/// Levels up to this one take no third-tier words: after the beginners, ten levels mix in the second tier alone.
inline constexpr int kLastLevelOfTwoTiers = 20;

/// The hardest tier a level's grid words may come from: the first two up to level 20 (the beginners use few of the
/// second), all three after it; how much of the harder tiers a level uses grows with its number.
constexpr int hardestTierOf(int level) {
    return level <= kLastLevelOfTwoTiers ? 2 : 3;
}

} // namespace wordcircle
