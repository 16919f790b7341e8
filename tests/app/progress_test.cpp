// progress_test.cpp: what the player sees of their progress: rings on the home tiles, the overall mark, and
// today's three exercises named and marked done on the daily-training menu.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace {

using nlohmann::json;

/// A device holding these rows, and the first-run defaults for the others.
std::shared_ptr<engine::MemoryStore> deviceWith(const std::map<std::string, std::string>& rows) {
    auto device = std::make_shared<engine::MemoryStore>();
    for (const auto& [name, value] : rows)
        device->rows()[name] = value;
    return device;
}

// Index 0 of All_Train is null so that exercise n sits at index n. Here exercises 1 and 4 hold
// scores, and the empty lists at the other ten places stand for exercises never scored.
const std::map<std::string, std::string> kTwoExercisesScored = {
    {"Rapor0", R"({"All_Train": [null, [1340, 670], [], [], [4000, 3000], [], [], [], [], [], [], [], []]})"}};

TEST(HomeProgress, AFirstStartShowsNoRingAndNoMark) {
    app_test::App app;
    app.run("frames 1");
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(app.shown("Progress_" + std::to_string(n)).is_null()) << n;
    EXPECT_TRUE(app.shown("OverallMark").is_null());
    EXPECT_TRUE(app.shown("OverallMarkValue").is_null());
}

TEST(HomeProgress, ScoredExercisesShowTheirPercentageAsARingAndTheMarkBesideTheExercises) {
    app_test::App app({.device = deviceWith(kTwoExercisesScored)});
    app.run("frames 1");
    // The ring looks below are worked out from these two percentages, so a wrong one ends the test
    // here instead of failing again as a wrong ring.
    ASSERT_EQ(app.var("Percentage_T1"), 20);
    ASSERT_EQ(app.var("Percentage_T4"), 58);
    // Looks count from 1 and each step of five percent adds one, so 20 percent gives look 1 + 4 =
    // 5.
    EXPECT_EQ(app.shown("Progress_1")["look"], 1 + 20 / 5);
    // 58 falls back to the step at 55, which gives look 1 + 11 = 12; rounding to the nearest step
    // would give 13.
    EXPECT_EQ(app.shown("Progress_4")["look"], 1 + 55 / 5) << "the ring fills in steps of five percent";
    EXPECT_TRUE(app.shown("Progress_2").is_null()) << "an exercise without a score shows no ring";
    EXPECT_FALSE(app.shown("OverallMark").is_null());
    EXPECT_EQ(app.shown("OverallMarkValue")["text"], std::to_string(app.var("MarkAv").get<int>()) + "%");
}

// Rows for a day whose exercises are 1, 4 and 12, in slots 1 to 3, with 26 scored in the first
// slot only. The position goes into Training: 2 leaves the day at its second slot, 4 puts it past
// the third. The scores are the same either way, so the tests can tell that the done marks follow
// the position and not the scores.
const std::map<std::string, std::string> dayWithFirstSlotDone(const std::string& language, int position) {
    return {{"MEMORY", R"({"Is_Arabic": ")" + language + "\"}"},
            {"Rapor1", R"({"TrainTodayArray": [null, 1, 4, 12]})"},
            {"Rapor2", R"({"Training": )" + std::to_string(position) + "}"},
            {"RaporTTD", R"({"All_TTD": [[null, 26, 0, 0]]})"},
            {"Rapor3", R"({"DAT": [null, {"$date": "2026-03-01T08:00:00"}]})"}};
}

TEST(DayMenuProgress, SlotsNameTheirExerciseInThePagesLanguageAndMarkWhatIsDoneWithItsScore) {
    for (const std::string language : {"Ar", "En"}) {
        SCOPED_TRACE(language);
        app_test::App app({.device = deviceWith(dayWithFirstSlotDone(language, 2))});
        // The first frame builds the home page, so the button exists when it is clicked; the last
        // one lets the menu draw before it is read.
        app.run("frames 1\nclick Day_Training0\nframes 1");
        EXPECT_EQ(app.shown("NAME_1")["lookLabel"], language + ":1");
        EXPECT_EQ(app.shown("NAME_2")["lookLabel"], language + ":4");
        EXPECT_EQ(app.shown("NAME_3")["lookLabel"], language + ":12");
        const json done = app.shown("Done"), score = app.shown("Score");
        ASSERT_FALSE(done.is_null());
        EXPECT_TRUE(app.shown("Done#2").is_null()) << "only the slot played today is marked";
        EXPECT_EQ(score["text"], "26%");
        // The mark is placed relative to its slot, 80 to the right of DAY_1 and within one unit,
        // so the check holds in both languages although the slots lie in different places.
        EXPECT_NEAR(done["x"].get<double>(), app.shown("DAY_1")["x"].get<double>() + 80, 1)
            << "the mark sits on the first slot";
        EXPECT_EQ(app.shown("Day_Training1")["look"], language == "Ar" ? 1 : 2);
    }
}

TEST(DayMenuProgress, TheStartButtonSaysWhenTodaysTrainingIsDone) {
    for (const std::string language : {"Ar", "En"}) {
        SCOPED_TRACE(language);
        // Position 4 is one past the last of the three slots, which is what makes the whole day
        // done.
        app_test::App app({.device = deviceWith(dayWithFirstSlotDone(language, 4))});
        app.run("frames 1\nclick Day_Training0\nframes 1");
        EXPECT_EQ(app.shown("Day_Training1")["lookLabel"], language == "Ar" ? "done-ar" : "done-en");
        // A third mark means that all three slots are marked, although only the first has a score
        // above zero in these rows.
        EXPECT_FALSE(app.shown("Done#3").is_null());
        app.run("click Day_Training1\nframes 1");
        EXPECT_EQ(app.state()["screen"], "T_Finsh") << "it still leads to the finish screen";
    }
}

} // namespace
