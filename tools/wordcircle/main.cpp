// main.cpp: the word-circle level generator; writes the level file and reports how each level meets its shape.
#include "level_generator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string words;
    std::string out;
    std::uint64_t seed = wordcircle::kCommittedSeed;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--words")
            options.words = argv[i + 1];
        else if (flag == "--out")
            options.out = argv[i + 1];
        else if (flag == "--seed")
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
            return false;
    }
    return argc % 2 == 1 && !options.words.empty() && !options.out.empty();
}

// The levels are independent of each other once the wheels are planned, so they are built side by side.
std::vector<wordcircle::GeneratedLevel> generateAll(const wordcircle::Lexicon& lexicon, std::uint64_t seed) {
    std::vector<wordcircle::GeneratedLevel> levels(wordcircle::kLevelCount);
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (int n = static_cast<int>(w); n < wordcircle::kLevelCount; n += static_cast<int>(workers))
                levels[n] = wordcircle::generateLevel(lexicon, seed, n + 1);
        });
    }
    threads.clear();
    return levels;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: wordcircle_generate --words words.tsv --out levels.json [--seed N]\n";
        return 2;
    }
    wordcircle::Lexicon lexicon = wordcircle::readLexicon(options.words);
    if (!lexicon.error.empty()) {
        std::cerr << lexicon.error << "\n";
        return 1;
    }
    std::vector<std::string> texts;
    bool failed = false;
    for (const wordcircle::GeneratedLevel& g : generateAll(lexicon, options.seed)) {
        if (!g.error.empty()) {
            std::cerr << "level " << g.level.STAG << ": " << g.error << "\n";
            failed = true;
        } else if (g.letterSquareDifference != 0 || g.pieces != g.fewestPieces) {
            std::cerr << "level " << g.level.STAG << ": letter squares " << std::showpos << g.letterSquareDifference
                      << std::noshowpos << ", pieces " << g.pieces << " (fewest possible " << g.fewestPieces << ")\n";
        }
        texts.push_back(wordcircle::levelText(g.level));
    }
    if (failed) return 1;
    std::ofstream(options.out, std::ios::binary) << wordcircle::levelFileText(texts);
    return 0;
}
