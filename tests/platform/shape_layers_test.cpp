// shape_layers_test.cpp: shapes drawn after other layers of a look stand alone, joined to nothing before them.
#include <gtest/gtest.h>

#include "platform/cairo_rasterizer.h"

namespace {

TEST(ShapeLayers, ACircleAfterATextIsNotJoinedToItByALine) {
    platform::CairoRasterizer rasterizer{NABIH_TEST_DATA_DIR};
    engine::TextStyle style;
    style.font = "Noto Sans";
    style.size = 20;
    style.color = {0, 0, 0, 255};
    engine::Shape circle;
    circle.kind = engine::Shape::Kind::Ellipse;
    circle.points = {{200, 200}, {220, 220}};
    circle.stroke = engine::Color{0, 0, 0, 255};
    circle.strokeWidth = 3;
    engine::Look look;
    look.layers.push_back({engine::TextLayer{"Speed", style}, {}});
    look.layers.push_back({engine::ShapeLayer{{circle}}, {}});
    const engine::Bitmap bitmap = rasterizer.rasterize(look, 1);
    ASSERT_FALSE(bitmap.empty());
    EXPECT_GT(bitmap.alphaAt({200, 210}), 0) << "the circle is drawn";
    // Where a line from the text's origin to the circle's first point, (220, 210), would run.
    EXPECT_EQ(bitmap.alphaAt({110, 105}), 0) << "nothing between the text and the circle";
    EXPECT_EQ(bitmap.alphaAt({154, 147}), 0);
}

} // namespace
