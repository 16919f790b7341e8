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
    int tier = 1;
    /// A person form of a verb (يكتب beside كتب) is a little harder than its tier's base words.
    bool personForm = false;

    /// Lower is more common: the tier first, then base words before person forms.
    int rank() const { return 2 * tier + (personForm ? 1 : 0); }
};

struct Lexicon {
    std::vector<std::string> letters;
    std::vector<LexiconWord> words;
    std::string error;
};

/// Reads words.tsv (see wordcircle/word_list.h).
Lexicon readLexicon(const std::filesystem::path& file);

} // namespace wordcircle
