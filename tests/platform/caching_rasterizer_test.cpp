// caching_rasterizer_test.cpp: looks kept in files across runs, and what makes a kept look count as stale.
#include "platform/caching_rasterizer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/cairo_rasterizer.h"

namespace {

namespace fs = std::filesystem;

/// The real rasteriser, counting what it is asked to draw and measure.
class CountingRasterizer : public engine::Rasterizer {
public:
    explicit CountingRasterizer(const fs::path& assets) : m_real(assets) {}
    engine::Bitmap rasterize(const engine::Look& look, double scale) override {
        ++drawn;
        return m_real.rasterize(look, scale);
    }
    engine::Rect measure(const engine::Look& look) override {
        ++measured;
        return m_real.measure(look);
    }
    // A count that stays at 0 is the proof that a result came from a kept file and not from the
    // real rasteriser.
    int drawn = 0;
    int measured = 0;

private:
    platform::CairoRasterizer m_real;
};

class CachingRasterizerTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folders. The
    // SVG is written before any test body runs, so each rasteriser finds it.
    CachingRasterizerTest() : dir(fs::temp_directory_path() / ("nabih-looks-" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "assets");
        writeSvg("#2E86DE");
        look.layers.push_back({engine::SvgLayer{"box.svg", "box"}, {}});
    }
    ~CachingRasterizerTest() override { fs::remove_all(dir); }
    // Opening the stream empties an older file, and the temporary stream closes at the end of the
    // statement, so the whole SVG is on disk before anything reads it.
    void writeSvg(const char* colour) {
        std::ofstream(dir / "assets" / "box.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><g id="box"><rect x="5" y="5" )"
            << R"(width="20" height="10" fill=")" << colour << R"("/></g></svg>)";
    }
    /// One run of the game: a fresh rasteriser over the same folder of kept looks.
    engine::Bitmap draw(CountingRasterizer& inner, double scale = 1) {
        // The caching object lives for this call only, so nothing in memory carries over to the
        // next one: what a later call finds again must come from the "kept" folder.
        platform::CachingRasterizer kept(inner, dir / "kept", dir / "assets", "test renderer");
        return kept.rasterize(look, scale);
    }
    static std::size_t fileCount(const fs::path& folder) {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
        return n;
    }

    fs::path dir;
    engine::Look look;
};

TEST_F(CachingRasterizerTest, ASecondRunDrawsFromTheKeptFileTheSamePixels) {
    CountingRasterizer first(dir / "assets");
    const engine::Bitmap made = draw(first);
    ASSERT_FALSE(made.empty());
    CountingRasterizer second(dir / "assets");
    const engine::Bitmap kept = draw(second);
    // The first rasteriser drew once, this one never. The checks below then show that the file
    // restores the bitmap's other fields as well as its pixels.
    EXPECT_EQ(second.drawn, 0);
    EXPECT_EQ(kept.pixels, made.pixels);
    EXPECT_EQ(kept.width, made.width);
    EXPECT_EQ(kept.origin.x, made.origin.x);
    EXPECT_EQ(kept.scale, made.scale);
    EXPECT_EQ(kept.opaque, made.opaque);
}

TEST_F(CachingRasterizerTest, AnotherScaleAChangedAssetOrADamagedFileIsDrawnAfresh) {
    CountingRasterizer inner(dir / "assets");
    draw(inner);
    // The same look at scale 2 must not be answered with the bitmap kept for scale 1.
    draw(inner, 2);
    EXPECT_EQ(inner.drawn, 2) << "each scale has a file of its own";

    writeSvg("#F5B041"); // an updated game: the next run reads the new file
    CountingRasterizer updated(dir / "assets");
    const engine::Bitmap changed = draw(updated);
    EXPECT_EQ(updated.drawn, 1);
    // The index is row 10 times the width plus column 10. The pixel reads as alpha, red, green,
    // blue, so the fill #F5B041 comes back with FF in front.
    EXPECT_EQ(changed.pixels[10 * changed.width + 10], 0xFFF5B041u) << "the new colour, not the kept one";

    // Each kept file is cut to 20 bytes, as a write broken off early would leave it. The reader
    // has to notice, draw again and give the same pixels as before the cut.
    for (const auto& entry : fs::directory_iterator(dir / "kept")) fs::resize_file(entry.path(), 20);
    const engine::Bitmap again = draw(updated);
    EXPECT_EQ(updated.drawn, 2);
    EXPECT_EQ(again.pixels, changed.pixels);
}

TEST_F(CachingRasterizerTest, MeasuresAreKeptAndNoHalfWrittenFileIsLeft) {
    CountingRasterizer first(dir / "assets");
    platform::CachingRasterizer keptFirst(first, dir / "kept", dir / "assets", "test renderer");
    const engine::Rect measured = keptFirst.measure(look);
    CountingRasterizer second(dir / "assets");
    // The first caching object is still alive here, so its measure must have reached the disk
    // during the call and not in its destructor.
    platform::CachingRasterizer keptSecond(second, dir / "kept", dir / "assets", "test renderer");
    const engine::Rect again = keptSecond.measure(look);
    EXPECT_EQ(second.measured, 0);
    EXPECT_EQ(again.w, measured.w);
    EXPECT_EQ(again.h, measured.h);
    // The measure is already kept, so drawing may add just one file. A temporary file left behind
    // would raise the count below to 3.
    keptSecond.rasterize(look, 1);
    EXPECT_EQ(fileCount(dir / "kept"), 2u) << "a measure and a look, no leftovers";
}

TEST_F(CachingRasterizerTest, AFolderThatCannotBeWrittenOnlyCostsTheKeeping) {
    // A plain file under this name makes it impossible to create the folder or to put a file in
    // it.
    std::ofstream(dir / "kept") << "a file where the folder should be";
    CountingRasterizer inner(dir / "assets");
    EXPECT_FALSE(draw(inner).empty());
    EXPECT_FALSE(draw(inner).empty());
    // Nothing could be kept between the two calls, so each one had to draw, and neither came back
    // empty.
    EXPECT_EQ(inner.drawn, 2);
}

} // namespace
