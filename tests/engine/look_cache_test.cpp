// look_cache_test.cpp: the bitmap cache's budget, its least-recently-used order and its growth with the scale.
#include <string>

#include <gtest/gtest.h>

#include "engine/look_cache.h"

namespace {

/// Square bitmaps of 10 x 10 units at any scale; counts what it is asked to draw.
class SquareRasterizer : public engine::Rasterizer {
public:
    engine::Bitmap rasterize(const engine::Look&, double scale) override {
        ++drawn;
        engine::Bitmap b;
        // The side grows with the scale, so the bytes grow with its square: 20 x 20 pixels at
        // scale 2 take 1600 bytes instead of 400.
        b.width = b.height = static_cast<int>(10 * scale);
        b.scale = scale;
        b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, 0xFF000000);
        return b;
    }
    engine::Rect measure(const engine::Look&) override { return {0, 0, 10, 10}; }
    // Rises on a cache miss and stays put on a hit, which is how the tests tell the two apart.
    int drawn = 0;
};

constexpr std::size_t kSquareBytes = 10 * 10 * 4;

TEST(LookCache, KeepsItsBudgetAndLetsTheLeastRecentlyUsedGoFirst) {
    SquareRasterizer squares;
    engine::LookCache cache(squares, 3 * kSquareBytes);
    // One empty look serves for all keys; the key string is what separates the cache entries.
    const engine::Look look;
    for (const char* key : {"a", "b", "c"}) cache.bitmap(look, key, 1);
    cache.bitmap(look, "a", 1); // "b" is now the least recently used
    cache.bitmap(look, "d", 1);
    EXPECT_EQ(cache.bytes(), 3 * kSquareBytes);
    EXPECT_EQ(squares.drawn, 4);
    // Both survivors are checked before "b" is requested, because bringing "b" back pushes another
    // bitmap out of the full cache.
    cache.bitmap(look, "a", 1);
    cache.bitmap(look, "c", 1);
    EXPECT_EQ(squares.drawn, 4) << "kept";
    cache.bitmap(look, "b", 1);
    EXPECT_EQ(squares.drawn, 5) << "went first";
}

TEST(LookCache, ABitmapInUseOutlivesItsEviction) {
    SquareRasterizer squares;
    engine::LookCache cache(squares, kSquareBytes);
    const engine::Look look;
    // The returned handle shares ownership, so the pixels stay valid after "b" takes the whole
    // budget.
    const auto held = cache.bitmap(look, "a", 1);
    cache.bitmap(look, "b", 1);
    EXPECT_EQ(cache.bytes(), kSquareBytes);
    EXPECT_EQ(held->width, 10);
}

TEST(LookCache, TheBudgetGrowsWithTheSquareOfTheLargestScale) {
    SquareRasterizer squares;
    engine::LookCache cache(squares, 2 * kSquareBytes);
    const engine::Look look;
    cache.bitmap(look, "a", 2);
    // The budget for scale 1 is 800 bytes; scale 2 multiplies it by 4 to 3200, room for two
    // bitmaps of 1600. The third one drawn below must evict one.
    EXPECT_EQ(cache.budget(), 8 * kSquareBytes);
    for (const char* key : {"b", "c"}) cache.bitmap(look, key, 2);
    EXPECT_EQ(cache.bytes(), 8 * kSquareBytes) << "two of the four-times-larger bitmaps fit";
}

} // namespace
