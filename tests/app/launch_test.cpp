// launch_test.cpp: the launch passes on to the home page and runs its entry step.
#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace {

TEST(Launch, EntersTheHomePageWithTheReferenceScores) {
    app_test::App app;
    app.run("frames 1");
    const auto s = app.state();
    EXPECT_EQ(s["screen"], "T_0");
    EXPECT_EQ(s["page"], 1);
    EXPECT_EQ(s["vars"]["MAX_T2"], 3000);
    EXPECT_EQ(s["vars"]["outPro"], 0);
}

} // namespace
