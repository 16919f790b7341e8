// card_deal.cpp: the faces of the sixteen positions, and their shuffle.
#include "cards/card_deal.h"

#include <utility>

namespace cards {

CardValues orderedCardValues() {
    CardValues values;
    for (int i = 0; i < kCardCount; ++i)
        values[i] = "card" + std::to_string(i / 2 + 1);
    return values;
}

void shuffleCardValues(CardValues& values, engine::Random& random) {
    constexpr int kSwaps = 100;
    for (int n = 0; n < kSwaps; ++n) {
        const int a = random.below(kCardCount);
        const int b = random.below(kCardCount);
        std::swap(values[a], values[b]);
    }
}

} // namespace cards
