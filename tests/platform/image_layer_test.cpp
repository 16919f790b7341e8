// image_layer_test.cpp: a picture loaded at run time drawn scaled into its box, told apart by its pixels, and
// never kept among the game's own looks on disk.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/caching_rasterizer.h"
#include "platform/cairo_rasterizer.h"

namespace {

namespace fs = std::filesystem;

// Both colours are fully opaque, with alpha in the top byte, so drawing them on an empty bitmap
// should leave their values unchanged.
constexpr std::uint32_t kRed = 0xFFE5484Du, kGreen = 0xFF2BB673u;

engine::Look lookOf(std::uint32_t left, std::uint32_t right, double width, double height) {
    auto image = std::make_shared<engine::Bitmap>();
    // Width times height has to match the number of pixels given: 2 times 1 for the pair.
    image->width = 2;
    image->height = 1;
    image->pixels = {left, right};
    engine::Look look;
    look.layers.push_back({engine::imageLayer(image, width, height), {}});
    return look;
}

TEST(ImageLayer, FillsItsBoxWithThePictureScaled) {
    platform::CairoRasterizer rasterizer(NABIH_ASSETS_DIR);
    const engine::Look look = lookOf(kRed, kGreen, 16, 8);
    const engine::Rect box = rasterizer.measure(look);
    EXPECT_EQ(box.w, 16);
    EXPECT_EQ(box.h, 8);
    const engine::Bitmap drawn = rasterizer.rasterize(look, 2);
    ASSERT_EQ(drawn.width, 32);
    ASSERT_EQ(drawn.height, 16);
    // At scale 2 the 16 by 8 box becomes 32 by 16, and each source pixel fills about 16 columns.
    // Columns 2 and 29 of row 8 stay far from the seam in the middle, where scaling may blend the
    // colours.
    EXPECT_EQ(drawn.pixels[8 * 32 + 2], kRed);
    EXPECT_EQ(drawn.pixels[8 * 32 + 29], kGreen);
}

TEST(ImageLayer, PicturesShareACachedBitmapOnlyWhenTheirPixelsAndBoxesMatch) {
    const std::string key = lookOf(kRed, kGreen, 16, 8).cacheKey();
    EXPECT_EQ(lookOf(kRed, kGreen, 16, 8).cacheKey(), key);
    EXPECT_NE(lookOf(kGreen, kRed, 16, 8).cacheKey(), key);
    // The pixels are the same, and only the box is one unit taller.
    EXPECT_NE(lookOf(kRed, kGreen, 16, 9).cacheKey(), key);
}

TEST(ImageLayer, IsNeverKeptOnDisk) {
    const fs::path dir = fs::temp_directory_path() / ("nabih-image-looks-" + std::to_string(::getpid()));
    platform::CairoRasterizer inner(NABIH_ASSETS_DIR);
    {
        // The inner scope ends this object before the folder is looked at, so a file written by
        // its destructor would be found too.
        platform::CachingRasterizer kept(inner, dir, NABIH_ASSETS_DIR, "test renderer");
        const engine::Look look = lookOf(kRed, kGreen, 16, 8);
        EXPECT_EQ(kept.measure(look).w, 16);
        EXPECT_EQ(kept.rasterize(look, 1).pixels, inner.rasterize(look, 1).pixels);
    }
    // The answer is taken before the folder is removed, and the check comes last, so a failure
    // leaves nothing behind. A folder never created counts as empty; is_empty alone would throw
    // for it.
    const bool nothingKept = !fs::exists(dir) || fs::is_empty(dir);
    fs::remove_all(dir);
    EXPECT_TRUE(nothingKept);
}

} // namespace
