// compose_test.cpp: frames composed from cached bitmaps: what lands on which pixel, and what is rasterised when.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "engine/compose.h"
#include "engine_fixture.h"
#include "platform/cairo_canvas.h"

namespace {

using engine::Color;
using engine_test::Engine;

// Draws small stages of fixture pictures into a 480 x 800 canvas and checks the outcome by pixel,
// by rasterisation count or by stage revision. Tests place pictures through the Engine fixture,
// call compose() and then read the canvas, which stays untouched until that call. CompositorTest
// builds on the same fixture but keeps a compositor between frames, and its update() repaints just
// the rectangles that changed. The canvas must therefore still hold the previous frame when
// update() runs, and expectSameAsWholeFrame() compares the result with a full composition on a
// fresh canvas.
class ComposeTest : public ::testing::Test {
protected:
    /// The canvas pixel at (x, y), unpremultiplied back to a colour.
    Color pixel(int x, int y) {
        // The stride counts bytes, so the row is located in bytes before it is indexed as 32-bit
        // pixels. Neither x nor y is checked, so callers must stay inside the canvas.
        const auto* row = canvas.pixels() + static_cast<std::ptrdiff_t>(y) * canvas.stride();
        const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        const auto a = static_cast<std::uint8_t>(argb >> 24);
        // Division truncates: a stored 64 at alpha 128 gives 64 * 255 / 128 = 127. Alpha 0 would
        // divide by zero and gives 0 instead, and the mask drops the higher channels that the
        // shift leaves in place.
        auto channel = [a](std::uint32_t v) {
            return static_cast<std::uint8_t>(a == 0 ? 0 : (v & 0xFF) * 255 / a);
        };
        return {channel(argb >> 16), channel(argb >> 8), channel(argb), a};
    }
    void compose(const engine::Affine& toDevice = {}) { engine::compose(e.runtime.stage(), canvas, toDevice); }

    Engine e;
    platform::CairoCanvas canvas{480, 800};
    const Color blue = *Color::parse("#2E86DE");
    // Read from the stage during construction, so e must stay declared above it.
    const Color background = e.runtime.stage().background();
};

// The box spans 100 to 200 on both axes and the ring's square 150 to 250. Point (155, 155) is
// about 64 from the ring's centre at (200, 200), beyond its radius of 50.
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
    // An unmirrored box at x 200 would cover this point, so background here proves the flip.
    EXPECT_EQ(pixel(250, 50), background);
    EXPECT_EQ(pixel(50, 250), (Color{255, 0, 0, 255}));
    const Color mix = pixel(50, 450);
    // Half opacity lands midway between box and background; the tolerance of 2 absorbs rounding in
    // the blend and in pixel().
    EXPECT_NEAR(mix.r, (blue.r + background.r) / 2, 2);
    EXPECT_NEAR(mix.b, (blue.b + background.b) / 2, 2);
    EXPECT_EQ(pixel(250, 450), background);
}

// The boxes differ in position alone, which must not cost a new bitmap, while a new device scale
// must cost exactly one. Counts are compared with a starting value, so earlier rasterisations do
// not matter.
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
    // Inside the box at three times its size (0 to 300) but far outside its original 100 units.
    EXPECT_EQ(pixel(290, 290), blue);
}

TEST_F(ComposeTest, TheStageRevisionMovesOnlyWhenAFrameWouldChange) {
    auto box = e.piece("Box", 10, 10);
    auto strip = e.piece("Strip", 0, 300);
    const auto revision = [&] { return e.runtime.stage().revision(); };
    const auto idle = revision();
    e.frames(10);
    // These three calls set values the pictures already have, the strip being on look 1 from the
    // start, so the revision must stay put.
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

// A compositor kept over frames against a whole composition of the same stage, pixel for pixel.
class CompositorTest : public ComposeTest {
protected:
    std::vector<engine::Rect> update() { return compositor.update(e.runtime.stage(), canvas, {}); }
    // Works on the canvas as the last update() left it, so call it after update(), not straight
    // after a change to the stage.
    void expectSameAsWholeFrame() {
        platform::CairoCanvas whole(480, 800);
        engine::compose(e.runtime.stage(), whole, {});
        for (int y = 0; y < 800; ++y) {
            const auto* a = canvas.pixels() + static_cast<std::ptrdiff_t>(y) * canvas.stride();
            const auto* b = whole.pixels() + static_cast<std::ptrdiff_t>(y) * whole.stride();
            // Compares 480 pixels of 4 bytes and leaves out any padding at the end of the row. The
            // fatal assertion leaves this helper at the first differing row, so one fault does not
            // report up to 800 failures; the calling test carries on.
            ASSERT_EQ(std::memcmp(a, b, 480 * 4), 0) << "row " << y << " differs from a whole frame";
        }
    }
    static bool covers(const std::vector<engine::Rect>& rects, engine::Point p) {
        return std::any_of(rects.begin(), rects.end(), [p](const engine::Rect& r) { return r.contains(p); });
    }

    engine::Compositor compositor;
};

TEST_F(CompositorTest, AFrameLikeTheLastRedrawsNothing) {
    e.piece("Box", 100, 100);
    EXPECT_EQ(update().size(), 1u) << "the first frame is drawn whole";
    EXPECT_TRUE(update().empty());
    auto hidden = e.piece("Ring", 0, 0);
    hidden->setVisible(false);
    EXPECT_TRUE(update().empty()) << "a hidden piece draws nothing";
}

TEST_F(CompositorTest, RedrawsWhereAPieceWasAndWhereItIsNow) {
    e.piece("Box", 0, 600);
    auto box = e.piece("Box", 100, 100);
    // Uses up the first frame, which is drawn whole; without it the damage below would cover the
    // entire canvas.
    update();
    box->setPosition(300, 400);
    const auto damage = update();
    EXPECT_TRUE(covers(damage, {120, 120}));
    EXPECT_TRUE(covers(damage, {320, 420}));
    EXPECT_FALSE(covers(damage, {20, 620})) << "the piece that stayed is not redrawn";
    expectSameAsWholeFrame();
}

// The changes pile up on one stage, so each comparison also covers what the earlier ones left
// behind. The ring's tint and rotation have to come before its removal, since afterwards they
// would change nothing on the stage and update() would come back empty.
TEST_F(CompositorTest, EveryChangeOfAFrameEndsAsAWholeFrameWould) {
    auto box = e.piece("Box", 100, 100);
    auto ring = e.piece("Ring", 150, 150);
    auto strip = e.piece("Strip", 10, 700);
    update();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"drawing order", [&] { e.runtime.pieces().addChild(box); }},
        {"tint", [&] { ring->setTint(Color{255, 0, 0, 255}); }},
        {"opacity", [&] { box->setAlpha(0.4); }},
        {"rotation", [&] { ring->setRotation(30); }},
        {"look", [&] { strip->showLook(4); }},
        {"removal", [&] { ring->removeFromParent(); }},
        {"background", [&] { e.runtime.stage().setBackground(Color{10, 200, 10, 255}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_FALSE(update().empty());
        expectSameAsWholeFrame();
    }
}

TEST_F(CompositorTest, AnAnimationRedrawsOnlyItsOwnCornerFrameByFrame) {
    e.piece("Box", 200, 200);
    auto strip = e.piece("Strip", 10, 700);
    strip->play();
    update();
    // Seven frames take the five-look strip from look 1 through 2, 3, 4, 5, 1, 2, 3, so the wrap
    // back to the first look is included.
    for (int frame = 0; frame < 7; ++frame) {
        e.frames(1);
        const auto damage = update();
        ASSERT_FALSE(damage.empty());
        EXPECT_FALSE(covers(damage, {220, 220}));
        expectSameAsWholeFrame();
    }
}

TEST_F(ComposeTest, AnOpaqueBitmapIsCopiedAsItWouldBeBlended) {
    engine::Bitmap solid;
    solid.width = solid.height = 4;
    solid.pixels.assign(16, 0xFF2E86DE);
    solid.findOpaque();
    ASSERT_TRUE(solid.opaque);
    // The copy differs in its opaque flag alone, so any difference between the two canvases comes
    // from how that flag makes them draw.
    engine::Bitmap blended = solid;
    blended.opaque = false;
    platform::CairoCanvas other(480, 800);
    for (engine::Canvas* c : {static_cast<engine::Canvas*>(&canvas), static_cast<engine::Canvas*>(&other)}) {
        c->clear(background);
        c->draw(c == &canvas ? solid : blended, engine::Affine::translation(10, 10), 1.0, std::nullopt);
    }
    // Both canvases have the same size, so one stride serves for both buffers; row padding is
    // compared here too.
    EXPECT_EQ(std::memcmp(canvas.pixels(), other.pixels(), static_cast<std::size_t>(canvas.stride()) * 800), 0);
    EXPECT_EQ(pixel(9, 9), background) << "nothing around the bitmap is copied";
    EXPECT_EQ(pixel(10, 10), blue);
}

} // namespace
