// lexicon.h: the reviewed word list the generator draws from, with words as sets of letter numbers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wordcircle {

struct LexiconWord {
    std::string text;
    /// Letter numbers, first letter first; a number indexes Lexicon::letters.
    std::vector<int> letters;
    std::uint64_t mask = 0;
    /// Words straight from the dictionaries weigh more than regular inflections when the generator picks.
    int weight = 1;
};

struct Lexicon {
    std::vector<std::string> letters;
    std::vector<LexiconWord> words;
    std::string error;
};

/// Reads words.tsv: word, length, tier and gloss per line; lines starting with '#' are comments.
Lexicon readLexicon(const std::filesystem::path& file);

} // namespace wordcircle
