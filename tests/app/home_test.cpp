// home_test.cpp: the home page's percentages, its tick handlers across returns, and every way it leads.
#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace {

using nlohmann::json;

// A device whose score histories are given, one list per exercise (index 1 to 12).
std::shared_ptr<engine::MemoryStore> deviceWithScores(const std::map<int, json>& scores) {
    // Slot 0 is null so that exercise n sits at index n, which makes 13 entries. An exercise
    // without given scores gets an empty list: {2: [4500]} becomes [null, [], [4500], [], ...].
    auto device = std::make_shared<engine::MemoryStore>();
    json all = json::array({nullptr});
    for (int n = 1; n <= 12; ++n)
        all.push_back(scores.count(n) ? scores.at(n) : json::array());
    device->rows()["Rapor0"] = json{{"All_Train", all}}.dump();
    return device;
}

struct PercentageCase {
    const char* what;
    int exercise;
    json scores;
    int expected;
};

TEST(HomePercentages, FollowTheStoredHistories) {
    // The average is cut to a whole number, divided by the reference, multiplied by 100 and cut
    // again. In floating point 870 / 3000 * 100 is 28.999..., hence 28, while multiplying first
    // would give 29. The scores 870 and 871 average 870.5; cut to 870 they give 28, but uncut they
    // would give 29. The last two cases have sums that overflow, a double to infinity and a 64-bit
    // integer past its range, and must still end at 100.
    const PercentageCase cases[] = {
        {"no score", 1, json::array(), 0},
        {"exactly the reference", 1, {5000, 5000}, 100},
        {"one and a half times the reference is capped", 2, {4500}, 100},
        {"100.5 percent is cut to 100", 1, {5025}, 100},
        {"divides before multiplying: 870 of 3000 is 28", 2, {870}, 28},
        {"the average of the history is cut first", 2, {870, 871}, 28},
        {"a real score counts like a whole one", 1, {2500.0}, 50},
        {"a score beyond the whole numbers is capped", 1, {1e308, 1e308}, 100},
        {"the largest whole scores are capped", 1, {INT64_MAX, INT64_MAX}, 100},
    };
    for (const auto& c : cases) {
        // Each case launches its own app, because the histories have to be on the device before
        // the launch.
        app_test::App app({.device = deviceWithScores({{c.exercise, c.scores}})});
        app.run("frames 1");
        EXPECT_EQ(app.var("Percentage_T" + std::to_string(c.exercise)), c.expected) << c.what;
    }
}

TEST(HomePercentages, TheOverallMarkIsTheirMeanCutTowardZero) {
    // Twelve percentages summing to 611: eleven of 50 and one of 61.
    std::map<int, json> scores;
    const int reference[] = {5000, 3000, 8000, 6000, 5000, 10000, 8000, 4500, 5500, 8000, 10000, 12000};
    // Half of each reference gives exactly 50 percent, for example 2500 of 5000.
    for (int n = 1; n <= 12; ++n)
        scores[n] = json::array({reference[n - 1] / 2});
    // 12000 * 61 / 100 is 7320, which is 61 percent of 12000. The sum 11 * 50 + 61 = 611 divided
    // by 12 is 50.9, so rounding to nearest would give 51 and fail the check below.
    scores[12] = json::array({12000 * 61 / 100});
    app_test::App app({.device = deviceWithScores(scores)});
    app.run("frames 1");
    EXPECT_EQ(app.var("MarkAv"), 50);
    EXPECT_EQ(json::parse(app.device().rows().at("RaporMAD"))["MAD"][0], 50);
}

// One damaged row and its outcome. A null `expected` means that the exact value is not compared,
// only whether the field is a list and, for All_Train, how long it is.
struct BadShapeCase {
    const char* record;
    std::string row;
    bool keptAside;
    const char* field;
    json expected;
};

// Rows of the right record but the wrong shape: the home page still opens, the row is kept aside only when its
// working list cannot be used, and the field ends as a list the rest of the app can work on.
TEST(HomeRecords, WronglyShapedWorkingListsAreRepairedWithoutLosingTheRow) {
    // A list with 2 of its 13 slots, and below it one whose slot 1 holds a number. Both are still
    // lists, so they are mended in place and their rows are not kept aside.
    const json shortScores = json::array({nullptr, json::array({5000})});
    const json wrongSlot = json::array({nullptr, 7, json::array({3000})});
    // For Training, 4 is the highest position here that is kept, while -1 and 5 go back to 1.
    // 3000000000 does not fit a signed 32-bit integer, so the range has to be checked before any
    // narrowing.
    const BadShapeCase cases[] = {
        {"Rapor0", R"({"All_Train": 5})", true, "All_Train", nullptr},
        {"RaporMAD", R"({"MAD": "x"})", true, "MAD", json::array({0})},
        {"RaporTTD", R"({"All_TTD": 3})", true, "All_TTD", json::parse("[[null, 0, 0, 0]]")},
        {"Rapor3", R"({"DAT": true})", true, "DAT", nullptr},
        {"Rapor0", json{{"All_Train", shortScores}}.dump(), false, "All_Train", nullptr},
        {"Rapor0", json{{"All_Train", wrongSlot}}.dump(), false, "All_Train", nullptr},
        // A training position that names no slot would leave the training button leading nowhere.
        {"Rapor2", R"({"Training": "x"})", true, "Training", 1},
        {"Rapor2", R"({"Training": [2]})", true, "Training", 1},
        {"Rapor2", R"({"Training": -1})", true, "Training", 1},
        {"Rapor2", R"({"Training": 4})", false, "Training", 4},
        {"Rapor2", R"({"Training": 5})", true, "Training", 1},
        {"Rapor2", R"({"Training": 3000000000})", true, "Training", 1},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<engine::MemoryStore>();
        device->rows()[c.record] = c.row;
        app_test::App app({.device = device});
        // The visit to the training page and back makes the app work with the mended fields before
        // quitting, so a repair that only survives the launch is not enough.
        app.run("frames 1\nclick Day_Training0\nframes 1\nclick RRR\nframes 1\nquit");
        EXPECT_EQ(app.state()["screen"], "T_0") << c.row;
        // The zero matters as much as the one: a row that could be mended must not be reported as
        // kept aside.
        EXPECT_EQ(device->quarantined().count(c.record), c.keptAside ? 1U : 0U) << c.row;
        // The row kept aside must be the original text, character for character, so that nothing
        // the player had is lost by the repair.
        if (c.keptAside) {
            EXPECT_EQ(device->quarantined()[c.record].first, c.row);
        }
        // Training is the one field among the cases that holds a number; the others must end as
        // lists whatever was stored.
        const json field = app.records()[c.record][c.field];
        EXPECT_EQ(field.is_array(), std::string(c.field) != "Training") << c.row;
        if (!c.expected.is_null()) {
            EXPECT_EQ(field, c.expected) << c.row;
        }
        // 13 is the unused slot 0 plus one slot for each of the 12 exercises, so the short list
        // must have been filled up.
        if (std::string(c.field) == "All_Train") {
            EXPECT_EQ(field.size(), 13U) << c.row;
        }
    }
    // The wrong slot is checked again through the percentages: slot 1 holds 7 and counts as empty,
    // while the 3000 in slot 2 is the full reference of exercise 2, hence 100.
    auto device = std::make_shared<engine::MemoryStore>();
    device->rows()["Rapor0"] = json{{"All_Train", wrongSlot}}.dump();
    app_test::App mended({.device = device});
    mended.run("frames 1");
    EXPECT_EQ(mended.var("Percentage_T1"), 0) << "a slot that is not a list counts as no score";
    EXPECT_EQ(mended.var("Percentage_T2"), 100) << "the other slots keep their scores";
}

TEST(HomeRecords, AnUnusableTrainingPositionStartsTheDayAtItsFirstExercise) {
    auto device = std::make_shared<engine::MemoryStore>();
    device->rows()["Rapor2"] = R"({"Training": "x"})";
    app_test::App app({.device = device});
    // The unusable position becomes 1, and slot 1 of the first-run list [null, 5, 9, 11] is
    // exercise 5, which is why T_5 opens.
    app.run("frames 1\nclick Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_5");
    EXPECT_EQ(app.var("Day_OR_App"), "Day");
}

TEST(HomeTicks, ReturnsHomeKeepTheDayHandlersAttachedOnceInOrder) {
    app_test::App app;
    // The whole list is compared, so a handler attached twice or in the other order fails as
    // surely as a missing one.
    const json once = json::array({"F_Bigger", "F_New_Day"});
    app.run("frames 1");
    EXPECT_EQ(app.var("homeTicks"), once);
    app.run("click Day_Training0\nframes 1");
    EXPECT_EQ(app.state()["page"], 2);
    EXPECT_EQ(app.var("homeTicks"), once) << "page 2 keeps them";
    // Two round trips, because attaching again on each return without a check would make the list
    // grow with every one.
    app.run("click RRR\nframes 1\nclick Day_Training0\nframes 1\nclick RRR\nframes 1");
    EXPECT_EQ(app.state()["page"], 1);
    EXPECT_EQ(app.var("homeTicks"), once);
    app.run("click T_3\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_3");
    EXPECT_EQ(app.var("homeTicks"), json::array()) << "leaving the home screen detaches them";
    // This return does not go through a button, so attaching the handlers must belong to entering
    // the home screen, not to a click.
    app.root().goToScreen("T_0");
    app.run("frames 1");
    EXPECT_EQ(app.var("homeTicks"), once);
}

TEST(HomeButtons, LeadToTheirScreensWithTheButtonSound) {
    const std::pair<const char*, const char*> buttons[] = {
        {"T_1", "T_1"},
        {"T_7", "T_7"},
        {"T_12", "T_12"},
        {"B_help", "T_help"},
        {"HEXA_START", "HEXA_GAME"},
        {"CARDS", "Cards_Ga"},
        {"WordCircles", "WCircles"},
    };
    for (const auto& [button, screen] : buttons) {
        app_test::App app;
        app.run("frames 1");
        // Drops the sounds of the launch, so that the first event below comes from the click.
        app.audio().events.clear();
        app.run(std::string("click ") + button + "\nframes 1");
        EXPECT_EQ(app.state()["screen"], screen) << button;
        // Later events may follow, so only the first two are fixed. Their order matters: a stop
        // after the button sound would cut that sound off.
        ASSERT_GE(app.audio().events.size(), 2U) << button;
        EXPECT_EQ(app.audio().events[0], "stop all") << button;
        EXPECT_EQ(app.audio().events[1], "SButton") << button;
    }
}

TEST(PromotionBox, ItsButtonShowsItAndAReleaseOnItOpensThePromotedApp) {
    app_test::App app;
    app.run("frames 1");
    EXPECT_TRUE(app.shown("RIVEZUDAV_Button").is_null());
    app.run("click XadsButton\nframes 1");
    ASSERT_FALSE(app.shown("RIVEZUDAV_Button").is_null());
    EXPECT_TRUE(app.openedAddresses().empty());
    app.run("click RIVEZUDAV_Button");
    // Asserted, not expected, because the next line reads the first element. Only the scheme is
    // checked there, so the promoted address can change without touching this test.
    ASSERT_EQ(app.openedAddresses().size(), 1U);
    EXPECT_TRUE(app.openedAddresses()[0].starts_with("https://"));
    EXPECT_EQ(app.state()["screen"], "T_0");
}

TEST(HomeButtons, AnExerciseButtonStartsAnExerciseInAppMode) {
    app_test::App app;
    app.run("frames 1");
    // Sets the other mode by hand, so that "App" below can only come from the click and not from
    // the starting value.
    app.root().run.mode = app::RunMode::DailyTraining;
    app.run("click T_4\nframes 1");
    EXPECT_EQ(app.var("Day_OR_App"), "App");
}

TEST(Screens, EveryScreenAndLabelledPageCanBeReached) {
    app_test::App app;
    app.run("frames 1");
    std::vector<std::pair<std::string, std::string>> targets = {
        {"T_0", ""},     {"T_0", "EXitPanel"}, {"T_Scor", ""},   {"T_Calcul", ""}, {"T_GT", ""},     {"T_help", ""},
        {"T_Finsh", ""}, {"T_DAYG", ""},       {"WCircles", ""}, {"Cards_Ga", ""}, {"HEXA_GAME", ""}};
    for (int n = 1; n <= 12; ++n) {
        targets.emplace_back("T_" + std::to_string(n), "");
        // The how-to label of exercise 11 carries no number, unlike those of the other exercises.
        targets.emplace_back("T_" + std::to_string(n), n == 11 ? "HowToPlay" : "HowToPlay" + std::to_string(n));
    }
    for (int n = 1; n <= 5; ++n)
        targets.emplace_back("T_details_" + std::to_string(n), "");
    for (const auto& [screen, label] : targets) {
        app.root().goToScreen(screen, label);
        app.run("frames 1");
        const json s = app.state();
        EXPECT_EQ(s["screen"], screen) << screen << " " << label;
        // Checked only when a label was asked for, since a page can report one unasked: the first
        // home page reports EXitPanel.
        if (!label.empty()) {
            EXPECT_EQ(s["label"], label) << screen;
        }
        // Going home in between makes each target entered from the same screen, not from the
        // previous target.
        app.root().goToScreen("T_0");
        app.run("frames 1");
    }
}

TEST(Screens, ThePageAfterTheLastHelpPageLeadsHome) {
    app_test::App app;
    app.run("frames 1\nclick B_help\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_help");
    // Jumps straight past the last help page, so this number has to follow if help pages are added
    // or removed.
    app.root().goToPage(9);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
    EXPECT_EQ(app.var("homeTicks"), json::array({"F_Bigger", "F_New_Day"}));
}

} // namespace
