// write_back_bench.cpp: one write-back of the score histories to the SQLite database, as the score screen does.
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "platform/sqlite_store.h"
#include "store/local_store.h"

namespace {

namespace fs = std::filesystem;

void writeBackFullHistories(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("nabih-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    platform::DataFolder folder = platform::SqliteStore::open(dir, "bench");
    if (!folder.device->persistent()) {
        state.SkipWithError(folder.notices.empty() ? "no database" : folder.notices.front().c_str());
        return;
    }
    store::LocalStore local(*folder.device);
    store::LocalRecord& rapor0 = local.openRecord("Rapor0");
    store::List all{store::Value{}};
    for (int exercise = 1; exercise <= 12; ++exercise) {
        store::List scores;
        for (int k = 0; k < 7; ++k) scores.emplace_back(1000 + 137 * exercise + 29 * k);
        all.emplace_back(std::move(scores));
    }
    rapor0.set("All_Train", store::Value{std::move(all)});
    std::int64_t score = 0;
    for (auto _ : state) {
        // A new score in front, the oldest dropped, then the write-back.
        store::List& history = rapor0.at("All_Train").list().at(1 + score % 12).list();
        history.insert(history.begin(), store::Value{++score});
        history.resize(7);
        if (!local.writeBack(rapor0)) state.SkipWithError("the write-back failed");
    }
    fs::remove_all(dir);
}

double p99(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
}

BENCHMARK(writeBackFullHistories)->Unit(benchmark::kMillisecond);
// Single write-backs, many times over: the slow ones are what a player would notice.
BENCHMARK(writeBackFullHistories)
    ->Name("writeBackFullHistories/single")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(400)
    ->ComputeStatistics("p99", p99)
    ->ReportAggregatesOnly(true);

} // namespace
