// launch_test.cpp: the launch, the first-run defaults on a fresh device, and what scripts can read.
#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace {

using nlohmann::json;

TEST(Launch, AFreshDeviceHoldsEveryFirstRunDefaultAfterQuit) {
    // The clock is fixed because the first-run date is stored, and is compared to the second
    // below.
    app_test::App app({.now = "2026-03-01T09:00:00"});
    app.run("frames 1\nquit");
    const json rows = app.records();
    EXPECT_EQ(rows["MEMORY"]["Is_Arabic"], "Ar");
    // Slot 0 stays null so that the list of exercise n is found at index n.
    json lists = json::array({nullptr});
    for (int n = 1; n <= 12; ++n) lists.push_back(json::array());
    EXPECT_EQ(rows["Rapor0"]["All_Train"], lists);
    EXPECT_EQ(rows["Rapor1"]["TrainTodayArray"], json::array({nullptr, 5, 9, 11}));
    EXPECT_EQ(rows["Rapor2"]["Training"], 1);
    EXPECT_EQ(rows["RaporTTD"]["All_TTD"], json::parse(R"([[null, 0, 0, 0]])"));
    EXPECT_EQ(rows["RaporMAD"]["MAD"], json::array({0}));
    // A date is stored as an object with the key $date, so it cannot be confused with an ordinary
    // string.
    EXPECT_EQ(rows["Rapor3"]["DAT"], json::parse(R"([null, {"$date": "2026-03-01T09:00:00"}])"));
}

TEST(Launch, WritesTheOverallMarkAtOnceWithoutWaitingForTheEnd) {
    app_test::App app;
    app.run("frames 1");
    // Reads the device's rows directly and without a quit, so only what has really been written by
    // the first frame counts. The assertion below comes first because at() throws on a missing
    // row.
    const auto& rows = app.device().rows();
    ASSERT_TRUE(rows.count("RaporMAD"));
    EXPECT_EQ(json::parse(rows.at("RaporMAD"))["MAD"], json::array({0}));
}

TEST(Launch, PublishesTheHomePageFieldsByTheirCodeNames) {
    app_test::App app;
    app.run("frames 1");
    const json s = app.state();
    EXPECT_EQ(s["screen"], "T_0");
    EXPECT_EQ(s["page"], 1);
    EXPECT_EQ(s["label"], "EXitPanel");
    const int reference[] = {5000, 3000, 8000, 6000, 5000, 10000, 8000, 4500, 5500, 8000, 10000, 12000};
    for (int n = 1; n <= 12; ++n) {
        // The table starts at index 0 and the exercises at 1, hence n - 1: MAX_T1 is 5000 and
        // MAX_T12 is 12000.
        EXPECT_EQ(s["vars"]["MAX_T" + std::to_string(n)], reference[n - 1]);
        EXPECT_EQ(s["vars"]["Percentage_T" + std::to_string(n)], 0);
    }
    // For these names only their presence is checked; scripts depend on the spelling.
    for (const char* name : {"Is_Arabic", "outPro", "MarkAv", "bigger", "Day_OR_App", "HEXA_X", "Te_A2X"})
        EXPECT_TRUE(s["vars"].contains(name)) << name;
    EXPECT_EQ(s["vars"]["outPro"], 0);
    EXPECT_EQ(s["vars"]["bigger"], false);
}

} // namespace
