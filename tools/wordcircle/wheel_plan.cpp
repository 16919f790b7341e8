// wheel_plan.cpp: the wheels a word list offers and the grid words each would give a level.
#include "wheel_plan.h"

#include "random_source.h"
#include "wordcircle/level_rules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>

namespace wordcircle {

namespace {

constexpr int kFirstRank = 2;
constexpr double kLastLevelRank = 4.5;
constexpr double kNewLetterWeight = 1.5;
constexpr double kPlannedWordWeight = 1.0;

bool mayUse(const Lexicon& lexicon, int word, int number, const CourseSoFar& course) {
    return lexicon.words[word].tier <= hardestTierOf(number) && !course.onNeighbourGrid[word] &&
           course.levelsOfWord[word] < kMaxLevelsPerWord;
}

bool mayTake(std::uint64_t mask, const CourseSoFar& course) {
    auto among = [&](const std::vector<std::uint64_t>& masks) {
        return std::find(masks.begin(), masks.end(), mask) != masks.end();
    };
    bool used = among(course.usedWheels) || among(course.reservedWheels);
    return !used && std::all_of(course.neighbourWheels.begin(), course.neighbourWheels.end(), [&](std::uint64_t other) {
        return std::popcount(mask & other) <= kMaxSharedWheelLetters;
    });
}

double meanRank(const Lexicon& lexicon, const std::vector<int>& words) {
    double sum = 0;
    for (int word : words)
        sum += lexicon.words[word].rank();
    return sum / static_cast<double>(words.size());
}

int harderWords(const Lexicon& lexicon, const std::vector<int>& words) {
    return static_cast<int>(
        std::count_if(words.begin(), words.end(), [&](int w) { return lexicon.words[w].tier > 1; }));
}

// The rank a level aims at: the easiest words for beginners, then a steady climb to the last level.
double targetRank(int number) {
    if (number <= kBeginnerLevels) return kFirstRank;
    return kFirstRank + (kLastLevelRank - kFirstRank) * (number - kBeginnerLevels) / (kLevelCount - kBeginnerLevels);
}

// How well a wheel suits a level, lower is better; infinite when it cannot fill the shape.
double suitability(const Lexicon& lexicon, const WheelPool& pool, int number, const CourseSoFar& course) {
    std::vector<int> words = gridWordsFor(lexicon, pool, number, course, 0);
    if (words.empty()) return std::numeric_limits<double>::infinity();
    double distance = std::abs(meanRank(lexicon, words) - targetRank(number));
    std::uint64_t carried = course.lettersOnWheels;
    for (std::uint64_t reserved : course.reservedWheels)
        carried |= reserved;
    return distance - kNewLetterWeight * std::popcount(pool.mask & ~carried);
}

// The share of the words that are already on some planned grid.
double plannedShare(const std::vector<int>& words, const std::vector<int>& plannedGrids) {
    long planned = std::count_if(words.begin(), words.end(), [&](int word) { return plannedGrids[word] > 0; });
    return static_cast<double>(planned) / static_cast<double>(words.size());
}

bool clashes(std::uint64_t mask, const std::vector<std::uint64_t>& plan, int level) {
    for (int other : {level - 1, level + 1})
        if (other >= 0 && other < kLevelCount && plan[other] != 0 &&
            std::popcount(mask & plan[other]) > kMaxSharedWheelLetters)
            return true;
    return std::find(plan.begin(), plan.end(), mask) != plan.end();
}

// True when another level's wheel also carries every letter that only this level's wheel carried.
bool keepsItsLetters(const std::vector<std::uint64_t>& masks, int level, std::uint64_t own, std::uint64_t replacement) {
    std::uint64_t elsewhere = replacement;
    for (int other = 0; other < kLevelCount; ++other)
        if (other != level) elsewhere |= masks[other];
    return (own & ~elsewhere) == 0;
}

// How many levels could take a wheel with the letter at all.
int hostsOf(const std::vector<WheelPool>& pools, const std::vector<std::vector<std::pair<double, int>>>& fitting,
            std::uint64_t bit) {
    return static_cast<int>(std::count_if(fitting.begin(), fitting.end(), [&](const auto& wheels) {
        return std::any_of(wheels.begin(), wheels.end(), [&](const auto& w) { return pools[w.second].mask & bit; });
    }));
}

// Every letter of the list gets a wheel where one fits: for a letter no planned wheel carries, the most flexible
// level that can take a wheel with it does so. The letters fewest levels could carry go first; a wheel may give up
// a letter that more levels could carry, since that letter comes later and finds another host.
void coverAlphabet(const Lexicon& lexicon, const std::vector<WheelPool>& pools,
                   const std::vector<std::vector<std::pair<double, int>>>& fitting, const std::vector<int>& order,
                   std::vector<int>& plan, std::vector<std::uint64_t>& masks) {
    std::vector<std::pair<int, int>> letters;
    for (int letter = 0; letter < static_cast<int>(lexicon.letters.size()); ++letter)
        letters.push_back({hostsOf(pools, fitting, std::uint64_t{1} << letter), letter});
    std::stable_sort(letters.begin(), letters.end());
    for (const auto& [hosts, letter] : letters) {
        std::uint64_t bit = std::uint64_t{1} << letter;
        std::uint64_t scarce = 0;
        for (const auto& [otherHosts, other] : letters)
            if (otherHosts <= hosts) scarce |= std::uint64_t{1} << other;
        auto carried = [&] { return std::any_of(masks.begin(), masks.end(), [&](auto m) { return m & bit; }); };
        for (auto level = order.rbegin(); level != order.rend() && !carried(); ++level) {
            std::uint64_t own = masks[*level];
            masks[*level] = 0;
            for (const auto& [score, pool] : fitting[*level]) {
                std::uint64_t mask = pools[pool].mask;
                if ((mask & bit) && !clashes(mask, masks, *level) &&
                    keepsItsLetters(masks, *level, own & scarce, mask)) {
                    plan[*level] = pool;
                    own = mask;
                    break;
                }
            }
            masks[*level] = own;
        }
    }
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
        for (auto& words : pool.wordsOfLength)
            std::stable_sort(words.begin(), words.end(),
                             [&](int a, int b) { return lexicon.words[a].rank() < lexicon.words[b].rank(); });
        pools.push_back(std::move(pool));
    }
    return pools;
}

std::vector<int> gridWordsFor(const Lexicon& lexicon, const WheelPool& pool, int number, const CourseSoFar& course,
                              std::uint64_t tieBreak) {
    const LevelShape& shape = kLevelShapes[number - 1];
    std::vector<int> chosen;
    for (int length = 2; length <= 5; ++length) {
        std::vector<int> allowed;
        for (int word : pool.wordsOfLength[length])
            if (mayUse(lexicon, word, number, course)) allowed.push_back(word);
        if (static_cast<int>(allowed.size()) < shape.wordsOf(length)) return {};
        RandomSource random(tieBreak + static_cast<std::uint64_t>(length));
        std::vector<std::uint64_t> key(lexicon.words.size());
        for (int word : allowed)
            key[word] = random.next();
        // Among words of equal rank the least used go first, so the common words last for the later levels.
        std::stable_sort(allowed.begin(), allowed.end(), [&](int a, int b) {
            int ra = lexicon.words[a].rank(), rb = lexicon.words[b].rank();
            int ua = course.levelsOfWord[a], ub = course.levelsOfWord[b];
            return ra != rb ? ra < rb : ua != ub ? ua < ub : key[a] < key[b];
        });
        chosen.insert(chosen.end(), allowed.begin(), allowed.begin() + shape.wordsOf(length));
    }
    if (number <= kBeginnerLevels && harderWords(lexicon, chosen) > kBeginnerHarderWords) return {};
    return chosen;
}

WheelPlan planWheels(const Lexicon& lexicon, const std::vector<WheelPool>& pools, std::size_t fewWheels) {
    CourseSoFar empty{
        std::vector<int>(lexicon.words.size(), 0), std::vector<bool>(lexicon.words.size(), false), {}, {}, {}, 0};
    std::vector<std::vector<std::pair<double, int>>> fitting(kLevelCount);
    for (int level = 0; level < kLevelCount; ++level) {
        for (int i = 0; i < static_cast<int>(pools.size()); ++i) {
            double score = suitability(lexicon, pools[i], level + 1, empty);
            if (score != std::numeric_limits<double>::infinity()) fitting[level].push_back({score, i});
        }
    }
    std::vector<int> order(kLevelCount);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return fitting[a].size() < fitting[b].size(); });
    std::vector<std::uint64_t> masks(kLevelCount, 0);
    std::vector<int> plan(kLevelCount, -1);
    std::vector<int> plannedGrids(lexicon.words.size(), 0);
    for (int level : order) {
        // Letters already planned elsewhere count as carried, so the choice keeps spreading the alphabet; words
        // another planned wheel would put on its grid count against a wheel, so the course keeps spreading its words.
        std::uint64_t carried = 0;
        for (std::uint64_t mask : masks)
            carried |= mask;
        double best = std::numeric_limits<double>::infinity();
        for (const auto& [score, pool] : fitting[level]) {
            double withLetters = score + kNewLetterWeight * std::popcount(pools[pool].mask & ~empty.lettersOnWheels) -
                                 kNewLetterWeight * std::popcount(pools[pool].mask & ~carried);
            if (withLetters >= best || clashes(pools[pool].mask, masks, level)) continue;
            withLetters += kPlannedWordWeight *
                           plannedShare(gridWordsFor(lexicon, pools[pool], level + 1, empty, 0), plannedGrids);
            if (withLetters < best) {
                best = withLetters;
                plan[level] = pool;
            }
        }
        if (plan[level] < 0) continue;
        masks[level] = pools[plan[level]].mask;
        for (int word : gridWordsFor(lexicon, pools[plan[level]], level + 1, empty, 0))
            ++plannedGrids[word];
    }
    coverAlphabet(lexicon, pools, fitting, order, plan, masks);
    // After the levels that have few wheels to choose from, a level whose wheel alone carries some letter is built,
    // before reuse can crowd its words out.
    auto group = [&](int level) {
        if (fitting[level].size() < fewWheels) return 0;
        std::uint64_t own = masks[level];
        masks[level] = 0;
        bool alone = !keepsItsLetters(masks, level, own, 0);
        masks[level] = own;
        return alone ? 1 : 2;
    };
    std::vector<int> groups(kLevelCount);
    for (int level = 0; level < kLevelCount; ++level)
        groups[level] = group(level);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return groups[a] < groups[b]; });
    for (int& level : order)
        ++level;
    return {plan, order};
}

std::vector<int> wheelOrderFor(const Lexicon& lexicon, const std::vector<WheelPool>& pools, int number,
                               const CourseSoFar& course) {
    std::vector<std::pair<double, int>> scored;
    for (int i = 0; i < static_cast<int>(pools.size()); ++i) {
        if (!mayTake(pools[i].mask, course)) continue;
        double score = suitability(lexicon, pools[i], number, course);
        if (score != std::numeric_limits<double>::infinity()) scored.push_back({score, i});
    }
    std::stable_sort(scored.begin(), scored.end());
    std::vector<int> order;
    for (const auto& [score, pool] : scored)
        order.push_back(pool);
    return order;
}

} // namespace wordcircle
