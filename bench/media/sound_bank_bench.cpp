// sound_bank_bench.cpp: synthesising the whole sound bank, which happens once at start-up.
#include <benchmark/benchmark.h>

#include "media/sound_bank.h"

namespace {

void synthesiseWholeBank(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(media::synthesiseSoundBank());
}
BENCHMARK(synthesiseWholeBank)->Unit(benchmark::kMillisecond);

} // namespace
