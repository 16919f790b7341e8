// word_list_test.cpp: every line of the word list is a playable, reviewed word with its length, tier and gloss.
#include "wordcircle/arabic_letters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace wordcircle {
namespace {

std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

// Why a word is not in playable form, or empty: folded alef, no marks, no leading article, no repeated letter,
// taa marbuta and alef maqsura only at the end.
std::string unplayable(const std::string& word) {
    std::vector<std::string> letters = splitLetters(word);
    if (letters.size() < 2 || letters.size() > 5) return "length";
    if (letters[0] == "ا" && letters[1] == "ل") return "starts with the article";
    std::set<std::string> seen;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (!isPlayableLetter(letters[i])) return "letter " + letters[i] + " is not playable";
        if (!seen.insert(letters[i]).second) return "letter " + letters[i] + " twice";
        if (isFinalOnlyLetter(letters[i]) && i + 1 < letters.size()) return "letter " + letters[i] + " inside";
    }
    return {};
}

TEST(WordList, EveryLineIsAPlayableWordWithItsLengthTierAndGloss) {
    std::vector<std::string> entries = lines(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv");
    ASSERT_GT(entries.size(), 500u);
    std::set<std::string> seen;
    const std::set<std::string> tiers{"common", "core", "inflected", "hand"};
    for (const std::string& line : entries) {
        SCOPED_TRACE(line);
        std::vector<std::string> f = fields(line);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_EQ(unplayable(f[0]), "");
        EXPECT_EQ(f[1], std::to_string(splitLetters(f[0]).size()));
        EXPECT_TRUE(tiers.contains(f[2]));
        EXPECT_FALSE(f[3].empty());
        EXPECT_TRUE(seen.insert(f[0]).second) << "listed twice";
    }
}

TEST(WordList, HoldsNoDeniedWord) {
    std::vector<std::string> denied = lines(std::string(NABIH_TEST_DATA_DIR) + "/../../tools/wordcircle/denylist.txt");
    ASSERT_FALSE(denied.empty());
    std::set<std::string> words;
    for (const std::string& line : lines(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv"))
        words.insert(fields(line)[0]);
    for (const std::string& word : denied)
        EXPECT_FALSE(words.contains(word)) << word;
}

TEST(WordList, UnplayableFormsAreRecognised) {
    struct Case {
        const char* word;
        bool playable;
    };
    for (const Case& c : {Case{"كتاب", true}, Case{"حالة", true}, Case{"أمل", false}, Case{"كَتَب", false},
                          Case{"الباب", false}, Case{"سلسل", false}, Case{"ةمر", false}, Case{"ا", false}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(unplayable(c.word).empty(), c.playable);
    }
}

} // namespace
} // namespace wordcircle
