// word_list.h: the reviewed word-circle word list, each word with its tier, the word it is a person form of, and
// its gloss.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace wordcircle {

/// The easiest tier: words a primary-school child knows. Tier 2 holds everyday adult words, tier 3 correct but
/// less common ones.
inline constexpr int kEasiestTier = 1;
inline constexpr int kHardestTier = 3;

struct ListedWord {
    std::string text;
    int tier = kEasiestTier;
    /// For a person form of a verb (يكتب, كتبت), the listed word it is formed from; empty otherwise.
    std::string base;
    std::string gloss;
};

struct WordList {
    std::vector<ListedWord> words;
    /// Empty when the whole file was read; otherwise the file, the line and what is wrong with it.
    std::string error;

    std::set<std::string> texts() const;
};

/// Parses the text of words.tsv: word, length, tier, base ("-" for none) and gloss per line, separated by tabs;
/// lines starting with '#' are comments.
WordList parseWordList(const std::string& text, const std::string& fileName);

/// Reads words.tsv; a missing file is an error, never a crash.
WordList readWordList(const std::filesystem::path& file);

} // namespace wordcircle
