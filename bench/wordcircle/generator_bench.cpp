// generator_bench.cpp: the word-circle generator's speed target, a whole course of forty levels from the committed
// word list in well under a minute.
#include "level_generator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void generateTheCommittedCourse(benchmark::State& state) {
    const wordcircle::Lexicon lexicon =
        wordcircle::readLexicon(std::string(NABIH_ASSETS_DIR) + "/wordcircle/words.tsv");
    if (!lexicon.error.empty()) state.SkipWithError(lexicon.error.c_str());
    for (auto _ : state) {
        std::vector<wordcircle::GeneratedLevel> levels =
            wordcircle::generateLevels(lexicon, wordcircle::kCommittedSeed);
        if (levels.size() != 40 || !levels.back().error.empty()) state.SkipWithError("the course was not built");
        benchmark::DoNotOptimize(levels);
    }
}

} // namespace

BENCHMARK(generateTheCommittedCourse)->Unit(benchmark::kSecond)->Iterations(1);
