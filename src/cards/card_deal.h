// card_deal.h: the faces of the sixteen positions, and their shuffle.
#pragma once

#include <array>
#include <string>

#include "engine/random.h"

namespace cards {

inline constexpr int kCardCount = 16;
using CardValues = std::array<std::string, kCardCount>;

/// "card1", "card1", "card2", "card2", ... "card8", "card8".
[[nodiscard]] CardValues orderedCardValues();

/// 100 swaps of two positions drawn independently of each other (they may coincide).
void shuffleCardValues(CardValues& values, engine::Random& random);

} // namespace cards
