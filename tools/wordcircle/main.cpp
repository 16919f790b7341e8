// main.cpp: the word-circle level generator; writes the level file and prints how the levels meet the course rules.
#include "course_report.h"
#include "level_generator.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string words;
    std::string out;
    std::string report;
    std::uint64_t seed = wordcircle::kCommittedSeed;
};

// Reads flags and values in pairs, starting after the program name. A repeated flag overwrites its
// earlier value, and an unknown one fails at once.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--words")
            options.words = argv[i + 1];
        else if (flag == "--out")
            options.out = argv[i + 1];
        else if (flag == "--report")
            options.report = argv[i + 1];
        else if (flag == "--seed")
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
            return false;
    }
    // argc counts the program name, so complete pairs make it odd: "--words w --out o" gives 5,
    // while a flag left without its value gives an even count. The last test holds only when
    // exactly one of --out and --report was given.
    return argc % 2 == 1 && !options.words.empty() && (options.out.empty() != options.report.empty());
}

// Generates the levels and writes them; a level that cannot be built stops the run and writes nothing, and the
// report shows the levels built before it.
int generate(const wordcircle::Lexicon& lexicon, const Options& options) {
    std::vector<wordcircle::GeneratedLevel> generated = wordcircle::generateLevels(lexicon, options.seed);
    std::vector<std::string> texts;
    std::vector<wordcircle::LevelDefinition> levels;
    for (const wordcircle::GeneratedLevel& g : generated) {
        // This check comes before the pushes below, so a failed level reaches neither the texts
        // nor the report.
        if (!g.error.empty()) {
            std::cout << wordcircle::courseReport(lexicon, levels);
            std::cerr << "level " << g.level.STAG << ": " << g.error << "\n";
            return 1;
        }
        // A difference is only a warning and the level is still kept. The sign is forced so that a
        // surplus of 3 prints as +3, then reset because the stream would keep the setting.
        if (g.letterSquareDifference != 0)
            std::cerr << "level " << g.level.STAG << ": letter squares " << std::showpos << g.letterSquareDifference
                      << std::noshowpos << "\n";
        texts.push_back(wordcircle::levelText(g.level));
        levels.push_back(g.level);
    }
    // Binary mode keeps line ends as they are on every platform, so the same texts give the same
    // bytes.
    std::ofstream(options.out, std::ios::binary) << wordcircle::levelFileText(texts);
    std::cout << wordcircle::courseReport(lexicon, levels);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: wordcircle_generate --words words.tsv (--out levels.json | --report levels.json) "
                     "[--seed N]\n";
        return 2;
    }
    wordcircle::Lexicon lexicon = wordcircle::readLexicon(options.words);
    if (!lexicon.error.empty()) {
        std::cerr << lexicon.error << "\n";
        return 1;
    }
    // parseOptions let through exactly one of the two paths, so an empty out means report is set.
    // This branch reports on an existing level file and generates nothing, so the seed plays no
    // part.
    if (options.out.empty()) {
        wordcircle::LevelSetLoad load = wordcircle::loadLevelSet(options.report);
        if (!load.ok()) {
            std::cerr << load.error << "\n";
            return 1;
        }
        std::cout << wordcircle::courseReport(lexicon, load.levels);
        return 0;
    }
    return generate(lexicon, options);
}
