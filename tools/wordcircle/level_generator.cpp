// level_generator.cpp: builds word-circle levels from the word list and a seed, and writes the level file.
#include "level_generator.h"

#include "level_builder.h"
#include "random_source.h"
#include "wheel_plan.h"
#include "wordcircle/level_check.h"
#include "wordcircle/level_shapes.h"

#include <algorithm>
#include <bit>

namespace wordcircle {

namespace {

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

} // namespace

GeneratedLevel generateLevel(const Lexicon& lexicon, std::uint64_t seed, int number) {
    GeneratedLevel result;
    result.level.STAG = number;
    for (auto& row : result.level.grid)
        row.fill("#");
    const LevelShape& shape = kLevelShapes[number - 1];
    std::uint64_t mask = planWheels(lexicon, seed)[number - 1];
    std::vector<WheelPool> pools = wheelPools(lexicon);
    auto pool = std::find_if(pools.begin(), pools.end(), [&](const WheelPool& p) { return p.mask == mask; });
    if (pool == pools.end()) {
        result.error = "no wheel of the word list can spell the words this level needs";
        return result;
    }
    RandomSource random(levelSeed(seed, number));
    result.level.wheel = wheelLetters(lexicon, mask, random);
    GridLayout layout = buildLayout(lexicon, *pool, shape, random.next());
    if (!layout.complete) {
        result.error = "no layout of the wheel's words fits the grid";
        return result;
    }
    fillEntries(lexicon, layout.words, shape.placeholders, result.level);
    result.letterSquareDifference = layout.letterSquares - shape.letterSquares;
    result.pieces = layout.pieces;
    result.fewestPieces = fewestPieces(shape);
    result.error = checkLevel(result.level);
    return result;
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
    text += "   \"dirs\": " + quotedList(level.Dir) + "}";
    return text;
}

std::string levelFileText(const std::vector<std::string>& levelTexts) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < levelTexts.size(); ++i)
        text += levelTexts[i] + (i + 1 < levelTexts.size() ? ",\n" : "\n");
    return text + "]\n";
}

} // namespace wordcircle
