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

TEST(GeneratedFile, IsTheFortyLevelTextsInOrder) {
    std::vector<std::string> texts = committedLevelTexts();
    ASSERT_EQ(texts.size(), 40u);
    EXPECT_EQ(levelFileText(texts), committedFile());
}

// One test for all forty: each level depends on the others, so they are generated together, once.
TEST(GeneratedLevels, MatchTheCommittedLevelTexts) {
    ASSERT_EQ(committedLexicon().error, "");
    std::vector<GeneratedLevel> generated = generateLevels(committedLexicon(), kCommittedSeed);
    std::vector<std::string> texts = committedLevelTexts();
    ASSERT_EQ(generated.size(), 40u);
    ASSERT_EQ(texts.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(generated[i].error, "");
        EXPECT_EQ(levelText(generated[i].level), texts[i]);
    }
}

} // namespace
} // namespace wordcircle
