// wheel_plan.cpp: which five letters each of the forty levels is played with.
#include "wheel_plan.h"

#include "random_source.h"
#include "wordcircle/level_shapes.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <set>

namespace wordcircle {

namespace {

constexpr int kSpareWordsWanted = 4;

bool canSpell(const WheelPool& pool, const LevelShape& shape) {
    for (int length = 2; length <= 5; ++length)
        if (static_cast<int>(pool.wordsOfLength[length].size()) < shape.wordsOf(length)) return false;
    return true;
}

// Spare words of each length give the grid search room; beyond a few more they no longer help.
int roominess(const WheelPool& pool, const LevelShape& shape) {
    int room = 0;
    for (int length = 2; length <= 5; ++length) {
        int spare = static_cast<int>(pool.wordsOfLength[length].size()) - shape.wordsOf(length);
        if (shape.wordsOf(length) > 0 || length == 5) room += std::min(spare, kSpareWordsWanted);
    }
    return room;
}

std::vector<int> candidatesFor(const std::vector<WheelPool>& pools, const LevelShape& shape) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(pools.size()); ++i)
        if (canSpell(pools[i], shape)) candidates.push_back(i);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](int a, int b) { return roominess(pools[a], shape) > roominess(pools[b], shape); });
    return candidates;
}

bool usedNextDoor(const std::vector<std::uint64_t>& plan, int level, std::uint64_t mask) {
    return (level > 0 && plan[level - 1] == mask) || (level + 1 < kLevelCount && plan[level + 1] == mask);
}

} // namespace

std::vector<WheelPool> wheelPools(const Lexicon& lexicon) {
    std::set<std::uint64_t> masks;
    for (const LexiconWord& word : lexicon.words)
        if (word.letters.size() == 5 && std::popcount(word.mask) == 5) masks.insert(word.mask);
    std::vector<WheelPool> pools;
    for (std::uint64_t mask : masks) {
        WheelPool pool{mask, {}};
        for (int i = 0; i < static_cast<int>(lexicon.words.size()); ++i) {
            const LexiconWord& word = lexicon.words[i];
            if ((word.mask & ~mask) == 0) pool.wordsOfLength[word.letters.size()].push_back(i);
        }
        pools.push_back(std::move(pool));
    }
    return pools;
}

std::vector<std::uint64_t> planWheels(const Lexicon& lexicon, std::uint64_t seed) {
    std::vector<WheelPool> pools = wheelPools(lexicon);
    std::vector<std::vector<int>> candidates;
    for (const LevelShape& shape : kLevelShapes)
        candidates.push_back(candidatesFor(pools, shape));
    // The levels with the fewest possible wheels choose first, so the rare wheels go where nothing else fits.
    std::vector<int> order(kLevelCount);
    std::iota(order.begin(), order.end(), 0);
    RandomSource random(seed);
    std::vector<std::uint64_t> tieBreak(kLevelCount);
    for (auto& value : tieBreak)
        value = random.next();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return candidates[a].size() != candidates[b].size() ? candidates[a].size() < candidates[b].size()
                                                            : tieBreak[a] < tieBreak[b];
    });
    std::vector<std::uint64_t> plan(kLevelCount, 0);
    std::set<std::uint64_t> used;
    for (int level : order) {
        for (bool allowReuse : {false, true}) {
            for (int pool : candidates[level]) {
                std::uint64_t mask = pools[pool].mask;
                if ((allowReuse || !used.contains(mask)) && !usedNextDoor(plan, level, mask)) {
                    plan[level] = mask;
                    break;
                }
            }
            if (plan[level] != 0) break;
        }
        used.insert(plan[level]);
    }
    return plan;
}

} // namespace wordcircle
