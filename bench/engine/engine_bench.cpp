// engine_bench.cpp: composing a full stage from cached bitmaps, whole and only where it changed, copying an opaque
// backdrop, logic frames busy and at rest, and rasterising one Arabic text look.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio.h"
#include "engine/compose.h"
#include "engine/picture.h"
#include "engine/runtime.h"
#include "platform/cairo_canvas.h"
#include "platform/cairo_rasterizer.h"

namespace {

class FixedClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override { return {2026, 3, 1, 9, 0, 0}; }
};

engine::TextStyle arabicStyle(double size, double width) {
    engine::TextStyle style;
    style.font = "Noto Naskh Arabic";
    style.size = size;
    style.width = width;
    return style;
}

/// Twenty kinds of drawn pieces (cards, tiles, badges), each a rounded panel with a disc on it.
std::vector<std::shared_ptr<const engine::PictureDef>> pieceKinds() {
    std::vector<std::shared_ptr<const engine::PictureDef>> kinds;
    for (int k = 0; k < 20; ++k) {
        auto def = std::make_shared<engine::PictureDef>();
        def->name = "piece" + std::to_string(k);
        const double size = 40 + 4 * k;
        engine::Shape panel;
        panel.kind = engine::Shape::Kind::Rectangle;
        panel.points = {{0, 0}, {size, size}};
        panel.fill = engine::Color{static_cast<std::uint8_t>(40 + 10 * k), 120, 200, 255};
        panel.stroke = engine::Color{255, 255, 255, 255};
        panel.radius = 12;
        engine::Shape disc;
        disc.kind = engine::Shape::Kind::Ellipse;
        disc.points = {{size / 4, size / 4}, {size * 3 / 4, size * 3 / 4}};
        disc.fill = engine::Color{255, 200, 60, 255};
        engine::Look look;
        look.layers.push_back({engine::ShapeLayer{{panel, disc}}, {}});
        def->looks.push_back(look);
        def->computeKeys();
        kinds.push_back(std::move(def));
    }
    return kinds;
}

/// A 480 x 800 stage with 300 pictures and 40 text displays, every look already rasterised. With `turned`, every
/// 7th picture is rotated and every 11th half transparent, which the compositor cannot copy straight.
class FullStage {
public:
    explicit FullStage(bool turned = false) : rasterizer(NABIH_ASSETS_DIR), runtime({rasterizer, audio, clock}, {}), canvas(480, 800) {
        const auto kinds = pieceKinds();
        for (int i = 0; i < 300; ++i) {
            auto p = std::make_shared<engine::Picture>(kinds[i % kinds.size()], "p" + std::to_string(i));
            p->setPosition((i * 37) % 440, (i * 53) % 760);
            if (turned && i % 7 == 0) p->setRotation(15.0 * (i % 5));
            if (turned && i % 11 == 0) p->setAlpha(0.6);
            runtime.pieces().addChild(p);
        }
        for (int i = 0; i < 40; ++i) {
            auto t = std::make_shared<engine::TextField>("t" + std::to_string(i), arabicStyle(20, 0));
            t->setText(i % 2 ? "النتيجة " + std::to_string(i * 10) : "Score " + std::to_string(i * 10));
            t->setPosition(16 + (i % 4) * 112, 16 + (i / 4) * 76);
            runtime.pieces().addChild(t);
        }
        engine::compose(runtime.stage(), canvas, engine::Affine{});
    }

    platform::CairoRasterizer rasterizer;
    engine::SilentAudio audio;
    FixedClock clock;
    engine::Runtime runtime;
    platform::CairoCanvas canvas;
};

void composeFullStage(benchmark::State& state) {
    FullStage s(state.range(0) != 0);
    const std::size_t before = s.runtime.looks().rasterizations();
    for (auto _ : state) {
        engine::compose(s.runtime.stage(), s.canvas, engine::Affine{});
        benchmark::ClobberMemory();
    }
    if (s.runtime.looks().rasterizations() != before) state.SkipWithError("a cached look was rasterised again");
}
BENCHMARK(composeFullStage)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame kept up to date by the compositor, the way the window does: with nothing changed it costs only the walk
// that finds nothing to redraw; with one piece moved, only that piece's two rectangles are redrawn.
void composeChangedFrame(benchmark::State& state) {
    FullStage s;
    engine::Compositor compositor;
    compositor.update(s.runtime.stage(), s.canvas, engine::Affine{});
    auto* moving = s.runtime.pieces().children().front().get();
    double x = moving->x();
    for (auto _ : state) {
        if (state.range(0) != 0) moving->setX(x = x > 400 ? 0 : x + 1);
        benchmark::DoNotOptimize(compositor.update(s.runtime.stage(), s.canvas, engine::Affine{}));
    }
}
BENCHMARK(composeChangedFrame)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A full-stage opaque backdrop copied (as the canvas does for opaque bitmaps) against blended.
void drawFullStageBackdrop(benchmark::State& state) {
    platform::CairoCanvas canvas(480, 800);
    engine::Bitmap backdrop;
    backdrop.width = 480;
    backdrop.height = 800;
    backdrop.pixels.assign(480 * 800, 0xFF0F2C4C);
    backdrop.findOpaque();
    backdrop.opaque = state.range(0) != 0;
    for (auto _ : state) {
        canvas.draw(backdrop, engine::Affine{}, 1.0, std::nullopt);
        benchmark::DoNotOptimize(canvas.pixels());
    }
}
BENCHMARK(drawFullStageBackdrop)->ArgName("copied")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Thirty logic frames at rest (a timer that is not due, no tick, nothing playing) run as one batch.
void restingSecondOfFrames(benchmark::State& state) {
    FullStage s;
    auto timer = s.runtime.makeTimer(60000);
    timer->start();
    for (auto _ : state) s.runtime.runFrames(30);
}
BENCHMARK(restingSecondOfFrames)->Unit(benchmark::kMicrosecond);

void logicFrameWith200Handlers(benchmark::State& state) {
    FullStage s;
    std::vector<int> counts(200);
    for (int i = 0; i < 200; ++i) s.runtime.frameTick().attach("h" + std::to_string(i), [&counts, i] { ++counts[i]; });
    auto timer = s.runtime.makeTimer(1000.0 / 30);
    timer->start();
    for (auto _ : state) s.runtime.runFrame();
    benchmark::DoNotOptimize(counts.data());
}
BENCHMARK(logicFrameWith200Handlers)->Unit(benchmark::kMicrosecond);

void rasteriseArabicTextLook(benchmark::State& state) {
    platform::CairoRasterizer rasterizer(NABIH_ASSETS_DIR);
    engine::Look look;
    look.layers.push_back(
        {engine::TextLayer{"تمرين اليوم: احفظ ترتيب الأشكال ثم أعد رسمها في ٣٠ ثانية", arabicStyle(28, 400)}, {}});
    for (auto _ : state) benchmark::DoNotOptimize(rasterizer.rasterize(look, state.range(0)));
}
BENCHMARK(rasteriseArabicTextLook)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
