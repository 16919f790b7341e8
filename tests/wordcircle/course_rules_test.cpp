// course_rules_test.cpp: the committed forty levels make a fair course: tiers by level, common words on the grid,
// every other listed word as a bonus, limited reuse, changing wheels and every letter on some wheel.
#include "wordcircle/arabic_letters.h"
#include "wordcircle/level_rules.h"
#include "wordcircle/level_set.h"
#include "wordcircle/word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace wordcircle {
namespace {

const std::vector<LevelDefinition>& levels() {
    static const LevelSetLoad load = loadLevelSet(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json");
    EXPECT_TRUE(load.ok()) << load.error;
    return load.levels;
}

const std::map<std::string, ListedWord>& listed() {
    static const std::map<std::string, ListedWord> words = [] {
        std::map<std::string, ListedWord> out;
        for (const ListedWord& word : readWordList(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv").words)
            out[word.text] = word;
        return out;
    }();
    return words;
}

// Lower is more common: the tier first, then base words before person forms.
int rank(const std::string& word) {
    const ListedWord& w = listed().at(word);
    return 2 * w.tier + (w.base.empty() ? 0 : 1);
}

std::vector<std::string> gridWords(const LevelDefinition& level) {
    std::vector<std::string> out;
    for (const std::string& word : level.acceptedWords)
        if (!isPlaceholder(word)) out.push_back(word);
    return out;
}

bool spells(const LevelDefinition& level, const std::string& word) {
    std::vector<std::string> letters = splitLetters(word);
    std::set<std::string> distinct(letters.begin(), letters.end());
    return distinct.size() == letters.size() && std::all_of(letters.begin(), letters.end(), [&](const auto& l) {
               return std::find(level.wheel.begin(), level.wheel.end(), l) != level.wheel.end();
           });
}

std::map<std::string, int> levelsOfEachWord() {
    std::map<std::string, int> count;
    for (const LevelDefinition& level : levels())
        for (const std::string& word : gridWords(level))
            ++count[word];
    return count;
}

bool onGrid(const LevelDefinition& level, const std::string& word) {
    std::vector<std::string> words = gridWords(level);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The beginners keep to the first tier save a few words of the second, the next ten levels mix in the second
// tier, and the third comes in from level 21.
TEST(Course, GridWordsComeFromTheTiersOfTheirLevel) {
    struct Stage {
        int first, last, hardestTier, mostAboveFirstTier;
    };
    ASSERT_EQ(levels().size(), 40u);
    for (const Stage& stage : {Stage{1, 10, 2, 4}, Stage{11, 20, 2, 18}, Stage{21, 40, 3, 18}}) {
        int ofHardestTier = 0;
        for (int number = stage.first; number <= stage.last; ++number) {
            SCOPED_TRACE(number);
            int aboveFirstTier = 0;
            for (const std::string& word : gridWords(levels()[number - 1])) {
                ASSERT_TRUE(listed().contains(word)) << word;
                int tier = listed().at(word).tier;
                EXPECT_LE(tier, stage.hardestTier) << word;
                aboveFirstTier += tier > kEasiestTier ? 1 : 0;
                ofHardestTier += tier == stage.hardestTier ? 1 : 0;
            }
            EXPECT_LE(aboveFirstTier, stage.mostAboveFirstTier);
        }
        EXPECT_GT(ofHardestTier, 0) << "levels " << stage.first << " to " << stage.last;
    }
}

TEST(Course, GetsHarderFromTenLevelsToTheNext) {
    std::vector<double> meanRank;
    for (int first = 1; first <= 31; first += 10) {
        int sum = 0, count = 0;
        for (int number = first; number < first + 10; ++number)
            for (const std::string& word : gridWords(levels()[number - 1])) {
                sum += rank(word);
                ++count;
            }
        meanRank.push_back(static_cast<double>(sum) / count);
    }
    for (std::size_t i = 1; i < meanRank.size(); ++i)
        EXPECT_GT(meanRank[i], meanRank[i - 1]) << "levels " << 10 * i + 1 << " to " << 10 * i + 10;
}

// A word the wheel spells may be left off the grid for a less common one of its length only when the reuse
// rules keep it off: it is on a neighbouring grid, or already in three other levels.
TEST(Course, TheMostCommonWordsTheWheelSpellsAreOnTheGrid) {
    std::map<std::string, int> count = levelsOfEachWord();
    for (const LevelDefinition& level : levels()) {
        SCOPED_TRACE(level.STAG);
        std::map<std::size_t, int> hardestOnGrid;
        for (const std::string& word : gridWords(level)) {
            int& hardest = hardestOnGrid[splitLetters(word).size()];
            hardest = std::max(hardest, rank(word));
        }
        for (const std::string& word : level.bonus) {
            const ListedWord& w = listed().at(word);
            bool nextDoor = (level.STAG > 1 && onGrid(levels()[level.STAG - 2], word)) ||
                            (level.STAG < kLevelCount && onGrid(levels()[level.STAG], word));
            if (w.tier > hardestTierOf(level.STAG) || nextDoor || count[word] >= kMaxLevelsPerWord) continue;
            std::size_t length = splitLetters(word).size();
            if (hardestOnGrid.contains(length)) {
                EXPECT_GE(rank(word), hardestOnGrid[length]) << word;
            }
        }
    }
}

TEST(Course, EveryOtherListedWordTheWheelSpellsIsABonusWord) {
    for (const LevelDefinition& level : levels()) {
        SCOPED_TRACE(level.STAG);
        std::set<std::string> expected;
        for (const auto& [word, entry] : listed())
            if (spells(level, word) && !onGrid(level, word)) expected.insert(word);
        EXPECT_EQ(std::set<std::string>(level.bonus.begin(), level.bonus.end()), expected);
    }
}

TEST(Course, NoWordReturnsTooOftenOrOnTheNextLevel) {
    for (const auto& [word, count] : levelsOfEachWord())
        EXPECT_LE(count, kMaxLevelsPerWord) << word;
    for (int i = 1; i < kLevelCount; ++i)
        for (const std::string& word : gridWords(levels()[i]))
            EXPECT_FALSE(onGrid(levels()[i - 1], word)) << "levels " << i << " and " << i + 1 << ": " << word;
}

TEST(Course, NeighbouringWheelsShareAtMostThreeLetters) {
    for (int i = 1; i < kLevelCount; ++i) {
        const auto& wheel = levels()[i].wheel;
        std::set<std::string> before(levels()[i - 1].wheel.begin(), levels()[i - 1].wheel.end());
        long shared = std::count_if(wheel.begin(), wheel.end(), [&](const auto& l) { return before.contains(l); });
        EXPECT_LE(shared, kMaxSharedWheelLetters) << "levels " << i << " and " << i + 1;
    }
}

// A wheel is the letter set of a five-letter word, so a letter that no such word holds (ؤ) can be on none.
TEST(Course, EveryLetterAFiveLetterWordHoldsIsOnSomeWheel) {
    std::set<std::string> onWheels;
    for (const LevelDefinition& level : levels())
        onWheels.insert(level.wheel.begin(), level.wheel.end());
    std::set<std::string> wheelable;
    for (const auto& [word, entry] : listed()) {
        std::vector<std::string> letters = splitLetters(word);
        if (letters.size() == kWheelSize && std::set<std::string>(letters.begin(), letters.end()).size() == kWheelSize)
            wheelable.insert(letters.begin(), letters.end());
    }
    EXPECT_GE(wheelable.size(), 30u);
    for (const std::string& letter : wheelable)
        EXPECT_TRUE(onWheels.contains(letter)) << letter;
}

} // namespace
} // namespace wordcircle
