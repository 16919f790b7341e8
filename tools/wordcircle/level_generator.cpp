// level_generator.cpp: builds word-circle levels from the word list and a seed, and writes the level file.
#include "level_generator.h"

#include "level_builder.h"
#include "random_source.h"
#include "wheel_plan.h"
#include "wordcircle/level_check.h"
#include "wordcircle/level_shapes.h"

#include <algorithm>
#include <array>
#include <bit>

namespace wordcircle {

namespace {

constexpr int kOrderingsPerWheel = 32;
constexpr std::array<std::size_t, 6> kFewWheelsTried{10, 20, 5, 15, 30, 60};

std::uint64_t levelSeed(std::uint64_t seed, int number) {
    RandomSource mix(seed ^ (0xA5A5A5A5ULL * static_cast<std::uint64_t>(number)));
    return mix.next();
}

std::vector<std::string> wheelLetters(const Lexicon& lexicon, std::uint64_t mask, RandomSource& random) {
    std::vector<std::string> letters;
    for (int i = 0; i < 64; ++i)
        if (mask & (std::uint64_t{1} << i)) letters.push_back(lexicon.letters[i]);
    for (std::size_t i = letters.size(); i > 1; --i)
        std::swap(letters[i - 1], letters[random.below(static_cast<std::uint32_t>(i))]);
    return letters;
}

int headOf(const Lexicon& lexicon, const PlacedWord& p) {
    int length = static_cast<int>(lexicon.words[p.word].letters.size());
    return p.row * kGridSize + p.column + (p.dir == 'H' ? length - 1 : 0);
}

// Entries follow the reading order of their heads, so a reader finds them on the grid in turn; the placeholders
// come last.
void fillEntries(const Lexicon& lexicon, std::vector<PlacedWord> words, int placeholders, LevelDefinition& level) {
    std::sort(words.begin(), words.end(), [&](const PlacedWord& a, const PlacedWord& b) {
        int ha = headOf(lexicon, a), hb = headOf(lexicon, b);
        return ha != hb ? ha < hb : a.dir < b.dir;
    });
    for (const PlacedWord& p : words) {
        const LexiconWord& word = lexicon.words[p.word];
        level.acceptedWords.push_back(word.text);
        level.Head.push_back(headOf(lexicon, p));
        level.Dir.push_back(std::string(1, p.dir));
        for (int i = 0; i < static_cast<int>(word.letters.size()); ++i) {
            int cell = p.dir == 'H' ? headOf(lexicon, p) - i : headOf(lexicon, p) + kGridSize * i;
            level.grid[cell / kGridSize][cell % kGridSize] = lexicon.letters[word.letters[i]];
        }
    }
    for (int k = 0; k < placeholders; ++k) {
        level.acceptedWords.push_back(std::string(2 + k % 3, '.'));
        level.Head.push_back(0);
        level.Dir.push_back(".");
    }
}

std::string quotedList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", \"" : "\"") + items[i] + "\"";
    return out + "]";
}

// Only a layout that has the shape's letter-square count, every wheel letter and no more pieces than the shape
// needs is taken.
bool fitsShape(const Lexicon& lexicon, const WheelPool& pool, const LevelShape& shape, const GridLayout& layout) {
    std::uint64_t letters = 0;
    for (const PlacedWord& p : layout.words)
        letters |= lexicon.words[p.word].mask;
    return letters == pool.mask && layout.letterSquares == shape.letterSquares && layout.pieces == fewestPieces(shape);
}

int wordNumber(const Lexicon& lexicon, const std::string& text) {
    for (int i = 0; i < static_cast<int>(lexicon.words.size()); ++i)
        if (lexicon.words[i].text == text) return i;
    return -1;
}

// Every listed word the wheel spells that is not on the grid, most common first.
std::vector<std::string> bonusWords(const Lexicon& lexicon, const WheelPool& pool, const LevelDefinition& level) {
    std::vector<int> words;
    const auto& onGrid = level.acceptedWords;
    for (const auto& ofLength : pool.wordsOfLength)
        for (int word : ofLength)
            if (std::find(onGrid.begin(), onGrid.end(), lexicon.words[word].text) == onGrid.end())
                words.push_back(word);
    std::stable_sort(words.begin(), words.end(),
                     [&](int a, int b) { return lexicon.words[a].rank() < lexicon.words[b].rank(); });
    std::vector<std::string> texts;
    for (int word : words)
        texts.push_back(lexicon.words[word].text);
    return texts;
}

// The planned wheel first, if the levels built so far still allow it, then the others the course prefers.
std::vector<int> wheelsToTry(const Lexicon& lexicon, const std::vector<WheelPool>& pools, int number, int planned,
                             const CourseSoFar& course) {
    std::vector<int> order = wheelOrderFor(lexicon, pools, number, course);
    auto found = std::find(order.begin(), order.end(), planned);
    if (found != order.end()) std::rotate(order.begin(), found, found + 1);
    return order;
}

// Tries the wheels in turn and keeps the first whose most common words lay out in the shape; words of equal rank
// are ordered afresh for each try.
GeneratedLevel buildLevel(const Lexicon& lexicon, const std::vector<WheelPool>& pools, int number, int planned,
                          const CourseSoFar& course, RandomSource& random) {
    GeneratedLevel result;
    result.level.STAG = number;
    for (auto& row : result.level.grid)
        row.fill("#");
    const LevelShape& shape = kLevelShapes[number - 1];
    for (int pool : wheelsToTry(lexicon, pools, number, planned, course)) {
        for (int ordering = 0; ordering < kOrderingsPerWheel; ++ordering) {
            WheelPool chosen{pools[pool].mask, {}};
            for (int word : gridWordsFor(lexicon, pools[pool], number, course, random.next()))
                chosen.wordsOfLength[lexicon.words[word].letters.size()].push_back(word);
            GridLayout layout = buildLayout(lexicon, chosen, shape, random.next());
            if (!layout.complete || !fitsShape(lexicon, chosen, shape, layout)) continue;
            result.level.wheel = wheelLetters(lexicon, chosen.mask, random);
            fillEntries(lexicon, layout.words, shape.placeholders, result.level);
            result.level.bonus = bonusWords(lexicon, pools[pool], result.level);
            result.letterSquareDifference = layout.letterSquares - shape.letterSquares;
            result.pieces = layout.pieces;
            result.fewestPieces = fewestPieces(shape);
            result.error = checkLevel(result.level);
            return result;
        }
    }
    result.error = "no wheel of the word list lays out the words this level needs";
    return result;
}

// The levels built so far, their grid words and wheels, as the next level to build sees them.
class Course {
public:
    Course(const Lexicon& lexicon, const std::vector<WheelPool>& pools, const WheelPlan& plan)
        : m_lexicon(lexicon), m_pools(pools), m_plan(plan), m_grids(kLevelCount), m_wheels(kLevelCount, 0) {
        m_built.levelsOfWord.assign(lexicon.words.size(), 0);
    }

    /// What level `number` may use: no word of a built neighbour, no wheel built or kept for another level.
    const CourseSoFar& before(int number) {
        m_built.onNeighbourGrid.assign(m_lexicon.words.size(), false);
        m_built.neighbourWheels.clear();
        m_built.reservedWheels.clear();
        for (int other = 1; other <= kLevelCount; ++other) {
            std::uint64_t mask = wheelOf(other);
            bool neighbour = other == number - 1 || other == number + 1;
            if (neighbour && mask != 0) m_built.neighbourWheels.push_back(mask);
            if (neighbour)
                for (int word : m_grids[other - 1])
                    m_built.onNeighbourGrid[word] = true;
            if (other != number && m_wheels[other - 1] == 0 && mask != 0) m_built.reservedWheels.push_back(mask);
        }
        return m_built;
    }

    void record(const LevelDefinition& level) {
        std::uint64_t mask = 0;
        for (const std::string& text : level.acceptedWords) {
            int word = wordNumber(m_lexicon, text);
            if (word < 0) continue;
            ++m_built.levelsOfWord[word];
            m_grids[level.STAG - 1].push_back(word);
            mask |= m_lexicon.words[word].mask;
        }
        m_wheels[level.STAG - 1] = mask;
        m_built.usedWheels.push_back(mask);
        m_built.lettersOnWheels |= mask;
    }

private:
    // The built wheel of a level, else its planned one, else none.
    std::uint64_t wheelOf(int number) const {
        if (m_wheels[number - 1] != 0) return m_wheels[number - 1];
        int planned = m_plan.wheels[number - 1];
        return planned >= 0 ? m_pools[planned].mask : 0;
    }

    const Lexicon& m_lexicon;
    const std::vector<WheelPool>& m_pools;
    const WheelPlan& m_plan;
    std::vector<std::vector<int>> m_grids;
    std::vector<std::uint64_t> m_wheels;
    CourseSoFar m_built;
};

// One build of the forty levels in the plan's order; on a level that cannot be built, that level alone.
std::vector<GeneratedLevel> buildCourse(const Lexicon& lexicon, const std::vector<WheelPool>& pools,
                                        const WheelPlan& plan, std::uint64_t seed) {
    Course course(lexicon, pools, plan);
    std::vector<GeneratedLevel> levels(kLevelCount);
    for (int number : plan.buildOrder) {
        RandomSource random(levelSeed(seed, number));
        const CourseSoFar& allowed = course.before(number);
        GeneratedLevel& level = levels[number - 1];
        level = buildLevel(lexicon, pools, number, plan.wheels[number - 1], allowed, random);
        if (!level.error.empty()) return {level};
        course.record(level.level);
    }
    return levels;
}

// The letters of the list that no wheel of the course carries; `wheelable` holds the letters a wheel can carry.
int lettersOnNoWheel(const Lexicon& lexicon, const std::vector<GeneratedLevel>& levels, std::uint64_t wheelable) {
    std::uint64_t carried = 0;
    for (const GeneratedLevel& level : levels)
        for (const std::string& text : level.level.acceptedWords)
            if (int word = wordNumber(lexicon, text); word >= 0) carried |= lexicon.words[word].mask;
    return std::popcount(wheelable & ~carried);
}

} // namespace

std::vector<GeneratedLevel> generateLevels(const Lexicon& lexicon, std::uint64_t seed) {
    std::vector<WheelPool> pools = wheelPools(lexicon);
    std::uint64_t wheelable = 0;
    for (const WheelPool& pool : pools)
        wheelable |= pool.mask;
    std::vector<GeneratedLevel> best;
    int bestMissing = 0;
    // Building the rare-letter levels earlier saves their words from reuse but can crowd out a scarce level; the
    // first course that completes with every letter a wheel can carry wins, else the one with the most letters on
    // wheels, the earlier on a tie.
    for (std::size_t fewWheels : kFewWheelsTried) {
        std::vector<GeneratedLevel> levels = buildCourse(lexicon, pools, planWheels(lexicon, pools, fewWheels), seed);
        if (levels.size() != kLevelCount) {
            if (best.empty()) best = std::move(levels);
            continue;
        }
        int missing = lettersOnNoWheel(lexicon, levels, wheelable);
        if (best.size() != kLevelCount || missing < bestMissing) {
            best = std::move(levels);
            bestMissing = missing;
        }
        if (bestMissing == 0) break;
    }
    return best;
}

std::string levelText(const LevelDefinition& level) {
    std::string text = "  {\"level\": " + std::to_string(level.STAG) + ",\n   \"map\": [\n";
    for (int row = 0; row < kGridSize; ++row) {
        std::vector<std::string> squares(level.grid[row].begin(), level.grid[row].end());
        text += "    " + quotedList(squares) + (row + 1 < kGridSize ? ",\n" : "],\n");
    }
    std::vector<std::string> heads;
    for (int head : level.Head)
        heads.push_back(std::to_string(head));
    std::string headList = "[";
    for (std::size_t i = 0; i < heads.size(); ++i)
        headList += (i ? ", " : "") + heads[i];
    text += "   \"wheel\": " + quotedList(level.wheel) + ",\n";
    text += "   \"words\": " + quotedList(level.acceptedWords) + ",\n";
    text += "   \"heads\": " + headList + "],\n";
    text += "   \"dirs\": " + quotedList(level.Dir) + ",\n";
    text += "   \"bonus\": " + quotedList(level.bonus) + "}";
    return text;
}

std::string levelFileText(const std::vector<std::string>& levelTexts) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < levelTexts.size(); ++i)
        text += levelTexts[i] + (i + 1 < levelTexts.size() ? ",\n" : "\n");
    return text + "]\n";
}

} // namespace wordcircle
