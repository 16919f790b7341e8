// lexicon.cpp: the reviewed word list the generator draws from, with words as sets of letter numbers.
#include "lexicon.h"

#include "wordcircle/arabic_letters.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace wordcircle {

namespace {

int letterNumber(Lexicon& lexicon, const std::string& letter) {
    auto found = std::find(lexicon.letters.begin(), lexicon.letters.end(), letter);
    if (found != lexicon.letters.end()) return static_cast<int>(found - lexicon.letters.begin());
    lexicon.letters.push_back(letter);
    return static_cast<int>(lexicon.letters.size()) - 1;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

} // namespace

Lexicon readLexicon(const std::filesystem::path& file) {
    Lexicon lexicon;
    std::ifstream in(file);
    if (!in) lexicon.error = "cannot read " + file.string();
    int lineNumber = 0;
    for (std::string line; lexicon.error.empty() && std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> parts = fields(line);
        if (parts.size() != 4) {
            lexicon.error = file.string() + ":" + std::to_string(lineNumber) + ": expected four fields";
            break;
        }
        LexiconWord word{parts[0], {}, 0, parts[2] == "inflected" ? 1 : 2};
        for (const std::string& letter : splitLetters(parts[0])) {
            int number = letterNumber(lexicon, letter);
            word.letters.push_back(number);
            word.mask |= std::uint64_t{1} << number;
        }
        lexicon.words.push_back(std::move(word));
    }
    return lexicon;
}

} // namespace wordcircle
