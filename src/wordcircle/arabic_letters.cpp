// arabic_letters.cpp: splitting words into letters and the letters a word-circle word may use.
#include "wordcircle/arabic_letters.h"

#include <algorithm>
#include <array>

namespace wordcircle {

namespace {

// Alef with hamza or madda is folded to bare alef before a word is played, so only bare alef is listed.
constexpr std::array<std::string_view, 33> kPlayable{"ء", "ؤ", "ئ", "ا", "ب", "ة", "ت", "ث", "ج", "ح", "خ",
                                                     "د", "ذ", "ر", "ز", "س", "ش", "ص", "ض", "ط", "ظ", "ع",
                                                     "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ى", "ي"};

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::vector<std::string> splitLetters(std::string_view text) {
    std::vector<std::string> letters;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        bool whole = i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = isContinuation(static_cast<unsigned char>(text[i + k]));
        if (!whole) length = 1;
        letters.emplace_back(text.substr(i, length));
        i += length;
    }
    return letters;
}

bool isPlayableLetter(std::string_view letter) {
    return std::find(kPlayable.begin(), kPlayable.end(), letter) != kPlayable.end();
}

bool isFinalOnlyLetter(std::string_view letter) {
    return letter == "ة" || letter == "ى";
}

} // namespace wordcircle
