// png_file_test.cpp: a screenshot written as PNG reads back pixel for pixel, and an unreadable file reads as empty.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/cairo_canvas.h"

namespace {

TEST(PngFile, AScreenshotReadsBackAsItWasDrawn) {
    platform::CairoCanvas canvas(6, 4);
    canvas.clear({0x1D, 0x4E, 0x7A, 0xFF});
    engine::Bitmap square;
    square.width = square.height = 2;
    square.pixels.assign(4, 0xFFF5A623u);
    // The identity transform leaves the 2 by 2 square in the top left corner, over columns and
    // rows 0 and 1.
    canvas.draw(square, engine::Affine{}, 1.0, std::nullopt);
    const auto file = std::filesystem::temp_directory_path() / ("nabih-png-" + std::to_string(::getpid()) + ".png");
    // writePng returns the reason for a failure, so an empty text means success.
    ASSERT_EQ(canvas.writePng(file.string()), "");
    const engine::Bitmap read = platform::readPng(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(read.width, 6);
    ASSERT_EQ(read.height, 4);
    EXPECT_EQ(read.pixels[0], 0xFFF5A623u);
    // Index 7 is the square's last corner, and index 23 below is the canvas's last pixel, still in
    // the clear colour. A swapped row order or colour channel would show in one of them.
    EXPECT_EQ(read.pixels[1 * 6 + 1], 0xFFF5A623u);
    EXPECT_EQ(read.pixels[3 * 6 + 5], 0xFF1D4E7Au);
}

TEST(PngFile, AMissingFileReadsAsAnEmptyBitmap) {
    EXPECT_TRUE(platform::readPng("/nonexistent/nabih.png").empty());
}

} // namespace
