// word_glosses.h: the English gloss of each listed word-circle word, for the list of words a player has found.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace wordcircle {

/// Word to gloss, read from the tab-separated word list (word, length, tier, gloss, with a header line). A file
/// that cannot be read gives no glosses: the found words are then listed without them.
std::map<std::string, std::string> readGlosses(const std::filesystem::path& file);

} // namespace wordcircle
