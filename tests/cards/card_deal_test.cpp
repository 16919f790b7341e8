// card_deal_test.cpp: the shuffled faces are always the eight pairs, and seeds give different deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "cards/card_deal.h"

namespace {

TEST(CardDeal, EveryShuffleIsAPermutationOfTheEightPairs) {
    std::set<cards::CardValues> deals;
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random random(seed);
        cards::CardValues values = cards::orderedCardValues();
        cards::shuffleCardValues(values, random);
        std::map<std::string, int> count;
        for (const std::string& v : values)
            ++count[v];
        ASSERT_EQ(count.size(), 8u);
        for (int face = 1; face <= 8; ++face)
            EXPECT_EQ(count["card" + std::to_string(face)], 2);
        deals.insert(values);
    }
    // A shuffle that ignored its draws, or drew one index for both, would repeat deals or leave them ordered.
    EXPECT_GT(deals.size(), 495u);
    EXPECT_FALSE(deals.contains(cards::orderedCardValues()));
}

TEST(CardDeal, EveryFaceReachesEveryPosition) {
    std::map<std::pair<int, std::string>, int> seen;
    engine::Random random(7);
    for (int game = 0; game < 400; ++game) {
        cards::CardValues values = cards::orderedCardValues();
        cards::shuffleCardValues(values, random);
        for (int i = 0; i < cards::kCardCount; ++i)
            ++seen[{i, values[i]}];
    }
    EXPECT_EQ(seen.size(), 16u * 8u);
}

} // namespace
