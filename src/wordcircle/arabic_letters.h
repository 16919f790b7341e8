// arabic_letters.h: splitting words into letters and the letters a word-circle word may use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wordcircle {

/// Splits UTF-8 text into one string per code point; invalid bytes come back as one-byte strings.
std::vector<std::string> splitLetters(std::string_view text);

/// True for the letters a playable word is made of: the Arabic letters after folding the hamza seats of alef.
bool isPlayableLetter(std::string_view letter);

/// True for the letters that may only end a word (taa marbuta and alef maqsura).
bool isFinalOnlyLetter(std::string_view letter);

} // namespace wordcircle
