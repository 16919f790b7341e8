// launch_bench.cpp: the game's start-up, rest, composing and memory targets, headless: the first home frame (with
// looks drawn afresh and with looks kept from an earlier run), the banner on that frame, wake-ups of a resting
// page, whole frames of busy pages, and the memory and threads after visiting pages.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ads/house_ads.h"
#include "app/app_root.h"
#include "engine/audio.h"
#include "engine/catalog.h"
#include "engine/compose.h"
#include "engine/key_value_store.h"
#include "engine/script.h"
#include "platform/caching_rasterizer.h"
#include "platform/cairo_canvas.h"
#include "platform/cairo_rasterizer.h"
#include "store/local_store.h"

namespace {

namespace fs = std::filesystem;

class FixedClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override { return {2026, 3, 1, 9, 0, 0}; }
};

class NoHost : public engine::ScriptHost {
public:
    nlohmann::json records() override { return nlohmann::json::object(); }
    std::string screenshot(const std::string&) override { return {}; }
    void quit() override {}
};

fs::path keptLooksFolder() { return fs::temp_directory_path() / ("nabih-bench-looks-" + std::to_string(::getpid())); }

/// The game as a window runs it (instant house banner), headless; with a folder, looks are kept there.
class Game {
public:
    explicit Game(std::optional<fs::path> keptLooks = std::nullopt) : rasterizer(NABIH_ASSETS_DIR), local(device) {
        if (!catalog.load(NABIH_ASSETS_DIR).empty()) throw std::runtime_error("the assets do not load");
        if (keptLooks)
            kept.emplace(rasterizer, *keptLooks, NABIH_ASSETS_DIR, platform::CairoRasterizer::renderer());
        engine::RuntimeOptions options;
        options.now = clock.localNow();
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeServices{kept ? static_cast<engine::Rasterizer&>(*kept) : rasterizer, audio, clock},
            options);
        root = std::make_unique<app::AppRoot>(
            app::AppServices{*runtime, catalog, local, ads::houseAds(ads::kInstantHouseTimings)});
        root->launch();
    }
    /// The first frame as the window shows it: one logic frame, then the whole stage composed.
    void firstFrame() {
        runtime->runFrame();
        compositor.update(runtime->stage(), canvas, {});
    }
    void play(const std::string& lines) {
        NoHost host;
        engine::Script script(*runtime, host);
        std::istringstream in(lines);
        std::ostringstream out, err;
        if (script.run(in, out, err) != 0) throw std::runtime_error(err.str());
    }
    [[nodiscard]] bool shown(const std::string& name) {
        for (const auto& child : runtime->pieces().children())
            if (child->name() == name && child->shown()) return true;
        return false;
    }

    engine::Catalog catalog;
    platform::CairoRasterizer rasterizer;
    std::optional<platform::CachingRasterizer> kept;
    engine::MemoryStore device;
    store::LocalStore local;
    engine::SilentAudio audio;
    FixedClock clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<app::AppRoot> root;
    engine::Compositor compositor;
    platform::CairoCanvas canvas{480, 800};
};

// From nothing to the first composed home frame, every look drawn afresh; `bannerOnFirstFrame` is 1 when the
// house banner is already on it, so the page is settled at its first paint.
void launchToFirstHomeFrame(benchmark::State& state) {
    bool banner = false;
    for (auto _ : state) {
        Game game;
        game.firstFrame();
        banner = game.shown("HouseBanner");
        benchmark::DoNotOptimize(game.canvas.pixels());
    }
    state.counters["bannerOnFirstFrame"] = banner ? 1 : 0;
}
BENCHMARK(launchToFirstHomeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the looks kept by an earlier run: a second start.
void launchToFirstHomeFrameFromKeptLooks(benchmark::State& state) {
    const fs::path folder = keptLooksFolder();
    Game(folder).firstFrame();
    for (auto _ : state) {
        Game game(folder);
        game.firstFrame();
        benchmark::DoNotOptimize(game.canvas.pixels());
    }
    fs::remove_all(folder);
}
BENCHMARK(launchToFirstHomeFrameFromKeptLooks)->Unit(benchmark::kMillisecond)->UseRealTime();

// How often the window's loop wakes on a page where nothing moves, over ten seconds of play: it sleeps through
// the frames `framesAtRest` allows and wakes at least once a second. Page 0: home; 1: the day menu; 2: an
// exercise's intro; 3: the help pages.
void restingPageWakeUpsPerSecond(benchmark::State& state) {
    static const char* const kWayThere[] = {"", "click Day_Training0", "click T_1", "click B_help"};
    const int fps = 30;
    double wakeUps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        game.play(std::string("frames 1\n") + kWayThere[state.range(0)] + "\nwait 1000\n");
        state.ResumeTiming();
        int count = 0;
        for (std::uint64_t left = 10 * fps; left > 0; ++count) {
            const std::uint64_t rest = std::min<std::uint64_t>(game.runtime->framesAtRest(), fps - 1);
            const std::uint64_t step = std::min(left, rest + 1);
            game.runtime->runFrames(step);
            left -= step;
        }
        wakeUps = count / 10.0;
    }
    state.counters["wakeUpsPerSecond"] = wakeUps;
}
BENCHMARK(restingPageWakeUpsPerSecond)->ArgName("page")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A whole frame of a game page composed from its cached looks, as after an exposed window. Page 0: home; 1: the
// exit panel over it; 2: the card game's board; 3: the falling shapes with a handful of turned pieces in the air.
void composeWholeGamePage(benchmark::State& state) {
    static const char* const kWayThere[] = {"wait 1200", "wait 1200\npress exit_btn\nwait 3000",
                                            "wait 1100\nclick CARDS\nwait 800\nclick btnStartGame\nwait 3000",
                                            "wait 1100\nclick T_12\nwait 800\nclick btnStartGame12\nwait 5000"};
    Game game;
    game.play(kWayThere[state.range(0)]);
    engine::compose(game.runtime->stage(), game.canvas, {});
    for (auto _ : state) {
        engine::compose(game.runtime->stage(), game.canvas, {});
        benchmark::DoNotOptimize(game.canvas.pixels());
    }
}
BENCHMARK(composeWholeGamePage)->ArgName("page")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

int threads() {
    int n = 0;
    for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The look cache and the process after the home page, an ad break's exit panel and the card game: memory stays
// bounded whatever was shown, and librsvg's pool stays as small as RAYON_NUM_THREADS makes it (the game sets 1).
void memoryAfterVisitingPages(benchmark::State& state) {
    double cacheMiB = 0, peakCacheMiB = 0;
    for (auto _ : state) {
        Game game;
        const auto visit = [&](const std::string& lines) {
            game.play(lines);
            game.compositor.update(game.runtime->stage(), game.canvas, {});
            cacheMiB = static_cast<double>(game.runtime->looks().bytes()) / (1 << 20);
            peakCacheMiB = std::max(peakCacheMiB, cacheMiB);
        };
        visit("wait 1200");
        visit("press exit_btn\nwait 3000");
        visit("click button_No\nwait 1000\nclick CARDS\nwait 1000\nclick btnStartGame\nwait 3000");
    }
    state.counters["lookCacheMiB"] = cacheMiB;
    state.counters["peakLookCacheMiB"] = peakCacheMiB;
    state.counters["residentMiB"] = residentMiB();
    state.counters["threads"] = threads();
}
BENCHMARK(memoryAfterVisitingPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
