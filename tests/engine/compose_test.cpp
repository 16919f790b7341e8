// compose_test.cpp: frames composed from cached bitmaps: what lands on which pixel, and what is rasterised when.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/compose.h"
#include "engine_fixture.h"
#include "platform/cairo_canvas.h"

namespace {

using engine::Color;
using engine_test::Engine;

class ComposeTest : public ::testing::Test {
protected:
    /// The canvas pixel at (x, y), unpremultiplied back to a colour.
    Color pixel(int x, int y) {
        const auto* row = canvas.pixels() + static_cast<std::ptrdiff_t>(y) * canvas.stride();
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        const auto a = static_cast<std::uint8_t>(argb >> 24);
        auto channel = [a](std::uint32_t v) {
            return static_cast<std::uint8_t>(a == 0 ? 0 : (v & 0xFF) * 255 / a);
        };
        return {channel(argb >> 16), channel(argb >> 8), channel(argb), a};
    }
    void compose(const engine::Affine& toDevice = {}) { engine::compose(e.runtime.stage(), canvas, toDevice); }

    Engine e;
    platform::CairoCanvas canvas{480, 800};
    const Color blue = *Color::parse("#2E86DE");
    const Color background = e.runtime.stage().background();
};

TEST_F(ComposeTest, DrawsPicturesWhereTheyStandInDrawingOrder) {
    e.piece("Box", 100, 100);
    auto ring = e.piece("Ring", 150, 150);
    compose();
    EXPECT_EQ(pixel(120, 120), blue);
    EXPECT_EQ(pixel(200, 200), *Color::parse("#F5B041")); // the ring, added later, on top
    EXPECT_EQ(pixel(155, 155), blue);                    // a corner of the ring's box: the box shows through
    EXPECT_EQ(pixel(90, 90), background);
}

TEST_F(ComposeTest, AppliesMirroringTintOpacityAndVisibility) {
    auto mirrored = e.piece("Box", 200, 0);
    mirrored->setMirrored(true); // covers x 100 to 200
    auto tinted = e.piece("Box", 0, 200);
    tinted->setTint(Color{255, 0, 0, 255});
    auto faded = e.piece("Box", 0, 400);
    faded->setAlpha(0.5);
    auto hidden = e.piece("Box", 200, 400);
    hidden->setVisible(false);
    compose();
    EXPECT_EQ(pixel(150, 50), blue);
    EXPECT_EQ(pixel(250, 50), background);
    EXPECT_EQ(pixel(50, 250), (Color{255, 0, 0, 255}));
    const Color mix = pixel(50, 450);
    EXPECT_NEAR(mix.r, (blue.r + background.r) / 2, 2);
    EXPECT_NEAR(mix.b, (blue.b + background.b) / 2, 2);
    EXPECT_EQ(pixel(250, 450), background);
}

TEST_F(ComposeTest, ALookIsRasterisedOncePerScaleAndReused) {
    for (int i = 0; i < 5; ++i) e.piece("Box", 10.0 * i, 0);
    auto& looks = e.runtime.looks();
    const std::size_t before = looks.rasterizations();
    compose();
    EXPECT_EQ(looks.rasterizations(), before + 1); // five pictures, one look
    compose();
    EXPECT_EQ(looks.rasterizations(), before + 1);
    compose(engine::Affine::scaling(2, 2)); // a window at twice the pixel density
    compose(engine::Affine::scaling(2, 2));
    EXPECT_EQ(looks.rasterizations(), before + 2);
}

TEST_F(ComposeTest, AnEnlargedPictureGetsASharperBitmapOnce) {
    auto box = e.piece("Box", 0, 0);
    compose();
    auto& looks = e.runtime.looks();
    const std::size_t before = looks.rasterizations();
    box->setScale(3);
    compose();
    compose();
    EXPECT_EQ(looks.rasterizations(), before + 1);
    EXPECT_EQ(pixel(290, 290), blue);
}

TEST_F(ComposeTest, TheStageRevisionMovesOnlyWhenAFrameWouldChange) {
    auto box = e.piece("Box", 10, 10);
    auto strip = e.piece("Strip", 0, 300);
    const auto revision = [&] { return e.runtime.stage().revision(); };
    const auto idle = revision();
    e.frames(10);
    box->setPosition(10, 10);
    box->setVisible(true);
    strip->showLook(1);
    EXPECT_EQ(revision(), idle);
    box->setX(11);
    EXPECT_GT(revision(), idle);
    const auto moved = revision();
    strip->play();
    e.frames(1);
    EXPECT_GT(revision(), moved);
    const auto playing = revision();
    auto offStage = std::make_shared<engine::Picture>(e.catalog.picture("Box"));
    offStage->setX(99); // not on the stage: nothing to redraw
    EXPECT_EQ(revision(), playing);
}

} // namespace
