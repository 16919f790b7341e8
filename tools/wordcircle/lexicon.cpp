// lexicon.cpp: the reviewed word list the generator draws from, with words as sets of letter numbers.
#include "lexicon.h"

#include "wordcircle/arabic_letters.h"
#include "wordcircle/word_list.h"

#include <algorithm>

namespace wordcircle {

namespace {

// Numbers follow first appearance in the list, so a letter seen before gets its old index back and
// a new one gets the next free index. Reordering the word list can therefore renumber the letters.
int letterNumber(Lexicon& lexicon, const std::string& letter) {
    auto found = std::find(lexicon.letters.begin(), lexicon.letters.end(), letter);
    if (found != lexicon.letters.end()) return static_cast<int>(found - lexicon.letters.begin());
    lexicon.letters.push_back(letter);
    return static_cast<int>(lexicon.letters.size()) - 1;
}

} // namespace

Lexicon readLexicon(const std::filesystem::path& file) {
    Lexicon lexicon;
    WordList list = readWordList(file);
    // The error travels inside the result instead of stopping here, so a caller must check it
    // before using the words, as main does.
    lexicon.error = list.error;
    for (const ListedWord& listed : list.words) {
        LexiconWord word{listed.text, {}, 0, listed.tier, !listed.base.empty()};
        for (const std::string& letter : splitLetters(listed.text)) {
            int number = letterNumber(lexicon, letter);
            word.letters.push_back(number);
            // A repeated letter sets the same bit again, so the mask can have fewer bits than the
            // word has letters; wheelPools relies on this to pick words with five different
            // letters.
            word.mask |= std::uint64_t{1} << number;
        }
        lexicon.words.push_back(std::move(word));
    }
    return lexicon;
}

} // namespace wordcircle
