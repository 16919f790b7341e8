// word_list_test.cpp: the word list is reviewed, playable, graded and free of the weak forms, and its reader
// refuses broken lines.
#include "wordcircle/arabic_letters.h"
#include "wordcircle/word_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace wordcircle {
namespace {

const WordList& committedList() {
    static const WordList list = readWordList(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv");
    return list;
}

std::map<std::string, const ListedWord*> byText() {
    std::map<std::string, const ListedWord*> out;
    for (const ListedWord& word : committedList().words)
        out[word.text] = &word;
    return out;
}

std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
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

TEST(WordList, EveryWordIsPlayableOnceWithAGloss) {
    ASSERT_EQ(committedList().error, "");
    ASSERT_GT(committedList().words.size(), 2000u);
    std::set<std::string> seen;
    for (const ListedWord& word : committedList().words) {
        SCOPED_TRACE(word.text);
        EXPECT_EQ(unplayable(word.text), "");
        EXPECT_FALSE(word.gloss.empty());
        EXPECT_TRUE(seen.insert(word.text).second) << "listed twice";
    }
}

// A person form is only listed beside the word it is formed from, which is itself no person form.
TEST(WordList, EveryPersonFormHasItsBaseListed) {
    auto words = byText();
    for (const ListedWord& word : committedList().words) {
        if (word.base.empty()) continue;
        SCOPED_TRACE(word.text);
        ASSERT_TRUE(words.contains(word.base)) << word.base;
        EXPECT_TRUE(words.at(word.base)->base.empty()) << word.base;
    }
}

TEST(WordList, HoldsTheBasicWordsInTheFirstTierAndEveryTierIsWellFilled) {
    auto words = byText();
    for (const char* basic : {"اب", "ام", "شمس", "قمر", "ولد", "بنت", "قلم", "كلب", "فرح", "يوم", "نور", "سمك", "اسد",
                              "جبل", "طفل", "بيت", "كتاب", "مدرسة"}) {
        SCOPED_TRACE(basic);
        ASSERT_TRUE(words.contains(basic));
        EXPECT_EQ(words.at(basic)->tier, kEasiestTier);
    }
    std::map<int, int> perTier;
    for (const ListedWord& word : committedList().words)
        ++perTier[word.tier];
    for (int tier = kEasiestTier; tier <= kHardestTier; ++tier)
        EXPECT_GT(perTier[tier], 300) << tier;
}

// Fragments, clitic-glued forms, person forms without their base, indefinite forms spelled as definite and words
// with a dropped medial or final hamza (read as misspellings) are kept out; a dropped hamza is at most third tier.
TEST(WordList, KeepsOutTheWeakForms) {
    auto words = byText();
    for (const char* weak : {"بسلام", "عما",  "سيرا",  "بكم",   "لنا",  "اسمي", "مباني", "تالي", "نادي", "قاضي",
                             "باقي",  "هادي", "نتامل", "يتامل", "تملا", "يقرا", "يسال",  "نبدا", "تالم", "تاكل"}) {
        EXPECT_FALSE(words.contains(weak)) << weak;
    }
    for (const char* droppedHamza : {"قرا", "راس", "فار", "خطا"}) {
        if (words.contains(droppedHamza)) {
            EXPECT_EQ(words.at(droppedHamza)->tier, kHardestTier) << droppedHamza;
        }
    }
}

TEST(WordList, HoldsNoDeniedWord) {
    std::vector<std::string> denied = lines(std::string(NABIH_TEST_DATA_DIR) + "/../../tools/wordcircle/denylist.txt");
    ASSERT_FALSE(denied.empty());
    auto words = byText();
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

TEST(WordListReader, RefusesBrokenLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{"# header\nقلم\t3\t1\t-\tpen\n", ""}, Case{"قلم\t3\t1\tpen\n", "w.tsv:1: expected five fields"},
          Case{"# header\nقلم\t4\t1\t-\tpen\n", "w.tsv:2: the length is not the word's"},
          Case{"قلم\t3\t4\t-\tpen\n", "w.tsv:1: the tier must be 1, 2 or 3"},
          Case{"قلم\t3\t1\t-\t\n", "w.tsv:1: expected five fields"}}) {
        SCOPED_TRACE(c.text);
        WordList list = parseWordList(c.text, "w.tsv");
        EXPECT_EQ(list.error, c.error);
        EXPECT_EQ(list.words.size(), list.error.empty() ? 1u : 0u);
    }
}

TEST(WordListReader, ReadsTheBaseOfAPersonForm) {
    WordList list = parseWordList("كتب\t3\t1\t-\twrote\nيكتب\t4\t1\tكتب\twrites\n", "w.tsv");
    ASSERT_EQ(list.words.size(), 2u);
    EXPECT_EQ(list.words[0].base, "");
    EXPECT_EQ(list.words[1].base, "كتب");
    EXPECT_EQ(list.words[1].gloss, "writes");
}

} // namespace
} // namespace wordcircle
