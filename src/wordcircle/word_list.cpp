// word_list.cpp: the reviewed word-circle word list, each word with its tier, the word it is a person form of, and
// its gloss.
#include "wordcircle/word_list.h"

#include "wordcircle/arabic_letters.h"

#include <fstream>
#include <sstream>

namespace wordcircle {

namespace {

// Two tabs in a row give an empty field, but one tab at the end of the line gives none: "a", tab,
// "b", tab yields two fields.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

// Why a line is not a word entry, or empty.
std::string lineFault(const std::vector<std::string>& parts, ListedWord& word) {
    // Checked first, since the checks below index up to parts[4].
    if (parts.size() != 5) return "expected five fields";
    word.text = parts[0];
    // The length is compared as text, so "04" does not match a word of 4 letters. Letters are
    // counted by splitLetters, not by the bytes of the string.
    if (parts[1] != std::to_string(splitLetters(word.text).size())) return "the length is not the word's";
    if (parts[2].size() != 1 || parts[2][0] < '0' + kEasiestTier || parts[2][0] > '0' + kHardestTier)
        return "the tier must be 1, 2 or 3";
    word.tier = parts[2][0] - '0';
    word.base = parts[3] == "-" ? "" : parts[3];
    word.gloss = parts[4];
    if (word.gloss.empty()) return "the gloss is empty";
    return {};
}

} // namespace

std::set<std::string> WordList::texts() const {
    std::set<std::string> out;
    for (const ListedWord& word : words)
        out.insert(word.text);
    return out;
}

// All or nothing: the first faulty line empties the words and sets an error such as "words.tsv:12:
// the gloss is empty". Blank and comment lines are skipped but still counted, so the number
// matches the file.
WordList parseWordList(const std::string& text, const std::string& fileName) {
    WordList list;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        ListedWord word;
        if (std::string fault = lineFault(fields(line), word); !fault.empty()) {
            list.error = fileName + ":" + std::to_string(lineNumber) + ": " + fault;
            list.words.clear();
            break;
        }
        list.words.push_back(std::move(word));
    }
    return list;
}

// The path is passed on as the file name, so a fault found while parsing names the file too.
WordList readWordList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, "the word list " + file.string() + " cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return parseWordList(text.str(), file.string());
}

} // namespace wordcircle
