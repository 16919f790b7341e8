// launch_bench.cpp: from nothing to the first composed frame of the home page, headless, as nabih starts.
#include <benchmark/benchmark.h>

#include "app/app_root.h"
#include "engine/audio.h"
#include "engine/catalog.h"
#include "engine/compose.h"
#include "engine/key_value_store.h"
#include "platform/cairo_canvas.h"
#include "platform/cairo_rasterizer.h"
#include "store/local_store.h"

namespace {

class FixedClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override { return {2026, 3, 1, 9, 0, 0}; }
};

void launchToFirstHomeFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Catalog catalog;
        if (!catalog.load(NABIH_ASSETS_DIR).empty()) state.SkipWithError("the assets do not load");
        platform::CairoRasterizer rasterizer(NABIH_ASSETS_DIR);
        engine::MemoryStore device;
        store::LocalStore local(device);
        engine::SilentAudio audio;
        FixedClock clock;
        engine::RuntimeOptions options;
        options.now = clock.localNow();
        engine::Runtime runtime({rasterizer, audio, clock}, options);
        app::AppRoot root({runtime, catalog, local});
        root.launch();
        runtime.runFrame();
        platform::CairoCanvas canvas(480, 800);
        engine::compose(runtime.stage(), canvas, engine::Affine{});
        benchmark::DoNotOptimize(canvas.pixels());
        if (runtime.screens().screen() != "T_0") state.SkipWithError("the launch did not reach the home page");
    }
}
BENCHMARK(launchToFirstHomeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
