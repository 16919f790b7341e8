// generator_test.cpp: the generator rebuilds the committed level file byte for byte from the committed seed.
#include "level_generator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace wordcircle {
namespace {

std::string committedFile() {
    std::ifstream in(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The committed file cut into the texts of its level objects; each starts on a line of its own.
std::vector<std::string> committedLevelTexts() {
    std::string file = committedFile();
    const std::string start = "\n  {\"level\": ";
    std::vector<std::size_t> starts;
    for (std::size_t at = file.find(start); at != std::string::npos; at = file.find(start, at + 1))
        starts.push_back(at + 1);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 2 : file.rfind("\n]");
        texts.push_back(file.substr(starts[i], end - starts[i]));
    }
    return texts;
}

const Lexicon& committedLexicon() {
    static const Lexicon lexicon = readLexicon(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv");
    return lexicon;
}

// The levels depend on each other, so they are generated once, together.
const std::vector<GeneratedLevel>& generatedLevels() {
    static const std::vector<GeneratedLevel> levels = generateLevels(committedLexicon(), kCommittedSeed);
    return levels;
}

TEST(GeneratedFile, IsTheFortyLevelTextsInOrder) {
    std::vector<std::string> texts = committedLevelTexts();
    ASSERT_EQ(texts.size(), 40u);
    EXPECT_EQ(levelFileText(texts), committedFile());
}

class GeneratedLevelMatches : public testing::TestWithParam<int> {};

TEST_P(GeneratedLevelMatches, TheCommittedLevelText) {
    ASSERT_EQ(committedLexicon().error, "");
    ASSERT_EQ(generatedLevels().size(), 40u);
    const GeneratedLevel& generated = generatedLevels()[GetParam() - 1];
    ASSERT_EQ(generated.error, "");
    std::vector<std::string> texts = committedLevelTexts();
    ASSERT_EQ(texts.size(), 40u);
    EXPECT_EQ(levelText(generated.level), texts[GetParam() - 1]);
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedLevelMatches, testing::Range(1, 41));

} // namespace
} // namespace wordcircle
