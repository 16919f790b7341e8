// promotion_box_test.cpp: the home page's promotion box names the app it promotes in the page's language.
#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace {

TEST(PromotionBox, NamesThePromotedAppInThePagesLanguage) {
    app_test::App app;
    app.run("frames 1\nclick XadsButton\nframes 1");
    for (const auto& [shown, hidden] : {std::pair{"appNameAr", "appNameEn"}, std::pair{"appNameEn", "appNameAr"}}) {
        SCOPED_TRACE(shown);
        const nlohmann::json name = app.shown(shown);
        ASSERT_FALSE(name.is_null());
        EXPECT_NE(name.value("text", ""), "");
        EXPECT_TRUE(app.shown(hidden).is_null()) << "one language at a time";
        // Switching the language while the box is shown renames it at once.
        app.run("click buttom_ArEn\nframes 1");
    }
    EXPECT_EQ(app.shown("RIVEZUDAV_Button")["look"], 1);
}

} // namespace
