// word_glosses.cpp: reading the glosses of the word list.
#include "wordcircle/word_glosses.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace wordcircle {

std::map<std::string, std::string> readGlosses(const std::filesystem::path& file) {
    std::map<std::string, std::string> glosses;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // Drops the header line. If the file did not open, this read and the loop's both fail and the
    // map stays empty.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> columns;
        std::istringstream row(line);
        for (std::string column; std::getline(row, column, '\t');)
            columns.push_back(column);
        // Shorter lines and lines without a word are skipped; emplace keeps the first gloss of a
        // repeated word.
        if (columns.size() >= 4 && !columns[0].empty()) glosses.emplace(columns[0], columns[3]);
    }
    return glosses;
}

} // namespace wordcircle
