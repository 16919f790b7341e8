// hit_test.cpp: bounding-rectangle overlap of pictures and points against their drawn shapes.
#include <gtest/gtest.h>

#include "case_name.h"

#include "engine_fixture.h"

namespace {

using engine_test::Engine;

// Places fixture pictures on a headless stage and asks whether they overlap, whether a point hits
// their shape, and which object the pointer would reach. Overlap works on bounding rectangles in
// stage space, point hits follow the drawn pixels, and the pointer target is the topmost object
// willing to take input, with the stage as the fallback. The table-driven cases build a new Engine
// each, so no placement carries over.
struct Placement {
    double x = 0, y = 0, scale = 1, rotation = 0;
};

struct OverlapCase {
    // Becomes the test name through CaseName, which replaces spaces and nothing else. GoogleTest
    // wants names that are unique within the suite and made of letters, digits and underscores, so
    // other punctuation must stay out.
    const char* what;
    Placement other; ///< a 100 x 100 box against one at (0, 0)
    bool overlaps;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlap, ComparesStageRectangles) {
    Engine e;
    auto a = e.piece("Box");
    auto b = e.piece("Box");
    const Placement& p = GetParam().other;
    b->setPosition(p.x, p.y);
    b->setScale(p.scale);
    b->setRotation(p.rotation);
    EXPECT_EQ(a->overlaps(*b), GetParam().overlaps);
    // Asked from both sides, because overlap has to be symmetric whichever picture is scaled or
    // rotated.
    EXPECT_EQ(b->overlaps(*a), GetParam().overlaps);
}

// Touching edges do not count: a box at x 100 begins where the other ends. At x -150 a box scaled
// by 1.6 is 160 wide and reaches x 10, whereas unscaled it would stop at -50.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlap,
    ::testing::Values(OverlapCase{"one pixel in", {99, 99}, true}, OverlapCase{"edges touching", {100, 0}, false},
                      OverlapCase{"below", {0, 100.5}, false},
                      OverlapCase{"scaled down out of reach", {110, 0, 0.5}, false},
                      OverlapCase{"scaled up into reach", {-150, 0, 1.6}, true},
                      // Rotated 45 degrees about its corner at (141, 0), the box reaches back to x = 70.
                      OverlapCase{"rotated into reach", {141, 0, 1, 45}, true},
                      OverlapCase{"inside", {25, 25, 0.5}, true}),
    engine_test::CaseName());

// With the panel at (300, 300) the inner part stands at (350, 350) on the stage, clear of the box
// at 100 to 200. Moving the panel alone brings the part into reach.
TEST(Overlap, UsesStageSpaceForPartsOfMovedPictures) {
    Engine e;
    auto panel = e.piece("Panel", 300, 300);
    auto box = e.piece("Box", 100, 100);
    auto inner = panel->part("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->overlaps(*box)); // its own coordinates (50, 50) would overlap
    panel->setPosition(0, 0);
    EXPECT_TRUE(inner->overlaps(*box));
}

struct PointCase {
    const char* what;
    double x, y;
    bool hits;
};

class PointInShape : public ::testing::TestWithParam<PointCase> {};

// A ring of 100 x 100 at (200, 300), drawn twice as large: its drawn disc, not its box, takes the point.
TEST_P(PointInShape, FollowsTheDrawnPixels) {
    Engine e;
    auto ring = e.piece("Ring", 200, 300);
    ring->setScale(2);
    EXPECT_EQ(ring->hitsPoint({GetParam().x, GetParam().y}), GetParam().hits);
}

// At double size the disc has its centre at (300, 400) and a radius of 100. Point (300, 302) is 98
// away and hits; (210, 310) is about 127 away and misses although it is inside the bounding box,
// which ends at x 400.
INSTANTIATE_TEST_SUITE_P(Cases, PointInShape,
                         ::testing::Values(PointCase{"centre", 300, 400, true},
                                           PointCase{"near the rim", 300, 302, true},
                                           PointCase{"corner of the box", 210, 310, false},
                                           PointCase{"outside the box", 150, 400, false},
                                           PointCase{"edge of the box", 401, 400, false}),
                         engine_test::CaseName());

TEST(PointInShape, HiddenOrMirroredPictures) {
    Engine e;
    auto box = e.piece("Box", 100, 100);
    EXPECT_TRUE(box->hitsPoint({150, 150}));
    box->setMirrored(true); // flips about its origin: now covers x 0 to 100
    EXPECT_FALSE(box->hitsPoint({150, 150}));
    EXPECT_TRUE(box->hitsPoint({50, 150}));
    box->setVisible(false);
    EXPECT_FALSE(box->hitsPoint({50, 150}));
}

TEST(PointerTarget, TopmostEnabledShownObjectWins) {
    Engine e;
    auto below = e.piece("Box", 0, 0, "below");
    auto above = e.piece("Box", 50, 50, "above");
    EXPECT_EQ(e.runtime.pointerTargetAt({75, 75}), above.get());
    EXPECT_EQ(e.runtime.pointerTargetAt({25, 25}), below.get());
    above->setPointerEnabled(false);
    EXPECT_EQ(e.runtime.pointerTargetAt({75, 75}), below.get());
    below->setVisible(false);
    // The upper box is still disabled and the lower one now hidden, so the point falls through
    // both to the stage.
    EXPECT_EQ(e.runtime.pointerTargetAt({75, 75}), &e.runtime.stage());
}

TEST(PointerTarget, PartsAreTargetsUnlessThePictureTakesInputWhole) {
    Engine e;
    auto panel = e.piece("Panel", 0, 0);
    auto card = e.piece("Card", 0, 300);
    EXPECT_EQ(e.runtime.pointerTargetAt({100, 100}), panel->part("inner").get());
    EXPECT_EQ(e.runtime.pointerTargetAt({10, 10}), panel.get());
    // The point is (100, 100) in the card's own coordinates, the same spot that finds a part in
    // the panel, yet the card itself is returned.
    EXPECT_EQ(e.runtime.pointerTargetAt({100, 400}), card.get());
}

} // namespace
