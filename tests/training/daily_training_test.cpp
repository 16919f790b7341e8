// daily_training_test.cpp: the day test, the day roll-over, the draw of today's exercises and a whole day.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/records.h"
#include "training_fixtures.h"

namespace {

using nlohmann::json;
using training_test::finishRun;
using training_test::scores;
using training_test::setHistory;
using training_test::storedToday;

engine::DateTime at(const char* iso) {
    return engine::DateTime::parse(iso).value();
}

// Writes straight into slot 1 of the app's live record, the slot the expectations read back as
// DAT[1]. The app takes it for the moment of its last roll-over.
void setStoredMoment(app_test::App& app, const engine::DateTime& when) {
    app.root().records.trainingDate->at(store::kTrainingDate.field).list()[1] = store::Value{when};
}

/// The device's clock shows `iso` while the home page shows; one frame lets its tick handlers run.
void homeFrameAt(app_test::App& app, const std::string& iso) {
    app.run("now " + iso + "\nframes 1");
}

// Slot 0 of the list is null and the three exercises stand in slots 1 to 3, so tests index the
// result from 1.
json today(app_test::App& app) {
    return app.records()["Rapor1"]["TrainTodayArray"];
}

// The cases follow one rule: it is a new day when the year, the month or the day of the month is
// greater than the stored one, each compared by itself. From 2026-07-05 to 2026-06-10 the month is
// smaller, but 10 is greater than 5, so the day rolls over; from 2026-07-20 to 2026-06-10 nothing
// is greater, so it does not. The hour plays no part.
TEST(DayTest, ComparesYearThenMonthThenDayOfTheMonth) {
    struct Case {
        const char* stored;
        const char* device;
        bool newDay;
    };
    const Case cases[] = {
        {"2025-12-31T22:00:00", "2026-01-01T00:10:00", true},  // a new year, smaller month and day
        {"2026-05-20T10:00:00", "2026-06-03T10:00:00", true},  // a later month, smaller day
        {"2026-05-20T08:00:00", "2026-05-20T23:59:00", false}, // the same day at a later hour
        {"2026-05-20T08:00:00", "2026-05-21T07:00:00", true},  // the next day at an earlier hour
        {"2026-07-05T10:00:00", "2026-06-10T10:00:00", true},  // clock set back: the day of the month is greater
        {"2026-05-20T10:00:00", "2025-07-01T10:00:00", true},  // clock set back a year: the month is greater
        {"2026-05-20T10:00:00", "2025-04-25T10:00:00", true},  // clock set back a year: the day is greater
        {"2026-07-20T10:00:00", "2026-06-10T10:00:00", false}, // set back, smaller month and day
        {"2026-05-20T10:00:00", "2025-05-20T10:00:00", false}, // set back exactly a year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.device);
        app_test::App app;
        // A roll-over puts the position back to 1, so starting from 3 tells a new day apart from
        // an untouched one.
        app.root().records.position->set(store::kTrainingPosition.field, 3);
        setStoredMoment(app, at(c.stored));
        homeFrameAt(app, c.device);
        EXPECT_EQ(app.var("Training"), c.newDay ? 1 : 3);
        // The first ten characters are the date alone. After a roll-over the stored moment is the
        // device's; otherwise the old one has to survive.
        const std::string expectedDay = std::string(c.newDay ? c.device : c.stored).substr(0, 10);
        EXPECT_EQ(app.var("DAT")[1]["$date"].get<std::string>().substr(0, 10), expectedDay);
        EXPECT_EQ(app.var("bigger"), false) << "a detected day is rolled over on the same frame";
    }
}

// Text in place of a moment cannot be compared. It counts as a new day, and the roll-over replaces
// it with a proper moment, so the next comparison works again.
TEST(DayTest, AnUnreadableStoredMomentRollsTheDayOver) {
    app_test::App app;
    app.root().records.trainingDate->at(store::kTrainingDate.field).list()[1] = store::Value{"yesterday"};
    homeFrameAt(app, "2026-03-01T10:00:00");
    EXPECT_EQ(app.records()["Rapor3"]["DAT"][1]["$date"], "2026-03-01T10:00:00");
}

// The day test hangs on the home page's ticks. Leaving the page detaches them, so a change of date
// during an exercise waits for the return home and cannot change the exercises in the middle of a
// training.
TEST(DayTest, RunsOnlyWhileTheHomeScreenShows) {
    app_test::App app;
    app.root().records.position->set(store::kTrainingPosition.field, 2);
    app.run("click T_1\nframes 1");
    EXPECT_EQ(app.var("homeTicks"), json::array());
    // The exercise page is still showing here, so this frame moves the clock by three days without
    // any day test running.
    homeFrameAt(app, "2026-03-04T10:00:00");
    EXPECT_EQ(app.var("Training"), 2) << "a training begun yesterday goes on in yesterday's order";
    app.root().goToScreen("T_0");
    app.run("frames 1");
    EXPECT_EQ(app.var("Training"), 1) << "the first home page of the new day rolls it over";
}

// Both lists start full with seven entries, so the test sees the new entry arrive at the front and
// the oldest drop off the end.
TEST(DayRollOver, OpensTheNewDayInEveryRecord) {
    app_test::App app;
    app::AppRoot& root = app.root();
    store::List marks = scores({70, 60, 50, 40, 30, 20, 10});
    *root.records.dayMarkList = store::Value{marks};
    // A day's entry is a null followed by three results. Repeating the day's number in all three
    // makes each entry recognisable after the shift.
    store::List days;
    for (int d = 1; d <= 7; ++d)
        days.emplace_back(store::List{store::Value{}, d, d, d});
    *root.records.dayResultList = store::Value{days};
    root.records.position->set(store::kTrainingPosition.field, 4);
    // 5000 points count as 100 percent for exercise 1; spread over twelve exercises, of which the
    // others have no history here, that comes to the overall mark of 8 asserted below.
    setHistory(app, 1, scores({5000}));
    for (int n = 1; n <= 12; ++n)
        root.stats(n).started = true;
    // The home page's entry puts the current overall mark into today's entry first.
    root.goToScreen("T_0");
    app.run("frames 1");
    // The expected list depends on this value: 8 replaces the 70 at the front, and the roll-over
    // then puts a second 8 before it and drops the 10.
    ASSERT_EQ(app.var("MarkAv"), 8);

    // Only now is the stored day made older than the device's, so the lists are shifted once, by
    // the next frame.
    setStoredMoment(app, at("2026-02-28T21:00:00"));
    homeFrameAt(app, "2026-03-01T07:30:00");
    const json records = app.records();
    EXPECT_EQ(records["RaporMAD"]["MAD"], json({8, 8, 60, 50, 40, 30, 20})) << "both days carry the mark";
    EXPECT_EQ(records["RaporTTD"]["All_TTD"], json({{nullptr, 0, 0, 0},
                                                    {nullptr, 1, 1, 1},
                                                    {nullptr, 2, 2, 2},
                                                    {nullptr, 3, 3, 3},
                                                    {nullptr, 4, 4, 4},
                                                    {nullptr, 5, 5, 5},
                                                    {nullptr, 6, 6, 6}}));
    EXPECT_EQ(records["Rapor2"]["Training"], 1);
    EXPECT_EQ(records["Rapor3"]["DAT"][1]["$date"], "2026-03-01T07:30:00");
    // The record and the three variables must agree, since both hold today's draw.
    EXPECT_EQ(records["Rapor1"]["TrainTodayArray"], json({nullptr, app.var("NT1"), app.var("NT2"), app.var("NT3")}));
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(app.var("TH_" + std::to_string(n)), false) << "TH_" << n;
}

/// Keeps every state the device passes through: what a run stopped right after that write would leave.
class DeviceHistory : public engine::MemoryStore {
public:
    // The copy is taken after the base class has written, and only if that succeeded. All rows of
    // one call land in one state, so a batch counts as a single step that cannot be cut in half.
    bool write(const std::vector<std::pair<std::string, std::string>>& rows) override {
        const bool written = MemoryStore::write(rows);
        if (written && recording) states.push_back(this->rows());
        return written;
    }
    // Off at first, so that setting up the old day leaves no states behind.
    bool recording = false;
    std::vector<std::map<std::string, std::string>> states;
};

// Every state the device passed through is checked as if the app had stopped there. With the old
// date the four other records must be exactly as before, and with the new date all of them must be
// done. Both halves hold together only if the roll-over's changes reach the device in one write.
TEST(DayRollOver, AStopBetweenAnyOfItsWritesLeavesTheOldDayOrTheNewNeverAMix) {
    auto device = std::make_shared<DeviceHistory>();
    // This app is a temporary that is gone at the end of the statement, so the old day lies on the
    // device before the second app opens it.
    app_test::App({.now = "2026-03-01T20:00:00", .device = device}).run("frames 1\nquit");
    app_test::App app({.now = "2026-03-02T08:00:00", .device = device});
    const std::map<std::string, std::string> before = device->rows();
    device->recording = true;
    app.run("frames 1");
    device->recording = false;
    ASSERT_NE(app.records()["Rapor3"]["DAT"][1]["$date"], "2026-03-01T20:00:00") << "the day did not roll over";
    ASSERT_FALSE(device->states.empty());
    // A record missing from the device reads as null. A state without Rapor3 therefore has no date
    // equal to the new one and is treated as the old day.
    auto field = [](const std::map<std::string, std::string>& rows, const char* record, const char* name) {
        const auto row = rows.find(record);
        return row == rows.end() ? json{} : json::parse(row->second)[name];
    };
    for (const auto& state : device->states) {
        const bool newDay = field(state, "Rapor3", "DAT")[1]["$date"] == "2026-03-02T08:00:00";
        SCOPED_TRACE(newDay ? "the new day" : "the old day");
        if (!newDay) {
            // A record absent both before and now compares as two empty texts, so absence counts
            // as unchanged.
            for (const char* record : {"Rapor1", "Rapor2", "RaporMAD", "RaporTTD"})
                EXPECT_EQ(state.count(record) ? state.at(record) : "", before.count(record) ? before.at(record) : "")
                    << record;
            continue;
        }
        EXPECT_EQ(field(state, "Rapor1", "TrainTodayArray"), today(app));
        EXPECT_EQ(field(state, "Rapor2", "Training"), 1);
        // Only one day lies behind, so the lists are still below their limit of seven: the new day
        // adds an entry and none drops off.
        EXPECT_EQ(field(state, "RaporMAD", "MAD").size(), field(before, "RaporMAD", "MAD").size() + 1);
        EXPECT_EQ(field(state, "RaporTTD", "All_TTD").size(), field(before, "RaporTTD", "All_TTD").size() + 1);
    }
}

// Six seeds of 150 days each give 900 draws. Range and difference are checked on every one, and
// the numbers seen are gathered per position to show at the end that none is left out.
TEST(DayRollOver, TodaysExercisesAreThreeDifferentAndTheThirdIsNeverTenToTwelve) {
    std::map<int, std::set<int>> drawn; // position -> numbers seen
    for (std::uint64_t seed : {1u, 2u, 3u, 17u, 99u, 1234u}) {
        app_test::AppOptions options;
        options.seed = seed;
        app_test::App app(options);
        const engine::DateTime first = at("2026-03-01T09:00:00");
        for (int day = 1; day <= 150; ++day) {
            // Each step is 24 hours, so every frame brings a new date at the same hour and with it
            // one roll-over. At the turn of a month the day of the month falls but the month
            // rises, which still counts as new.
            homeFrameAt(app, first.plusSeconds(86400LL * day).iso());
            const json t = today(app);
            const int a = t[1], b = t[2], c = t[3];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", day " + std::to_string(day));
            ASSERT_TRUE(a >= 1 && a <= 12 && b >= 1 && b <= 12 && c >= 1 && c <= 9) << t;
            ASSERT_TRUE(a != b && a != c && b != c) << t;
            drawn[1].insert(a), drawn[2].insert(b), drawn[3].insert(c);
        }
        const json records = app.records();
        // After 150 roll-overs both lists hold seven entries: they are cut to the last seven days.
        EXPECT_EQ(records["RaporMAD"]["MAD"].size(), 7u);
        EXPECT_EQ(records["RaporTTD"]["All_TTD"].size(), 7u);
    }
    // Every number the rule allows does come up: the draw reaches both ends of its range.
    EXPECT_EQ(drawn[1].size(), 12u);
    EXPECT_EQ(drawn[2].size(), 12u);
    EXPECT_EQ(drawn[3].size(), 9u);
}

// The range is narrowed until a single free number is left: with 1 taken, only 2 remains of 1 to
// 2; with 2 and 3 taken, only 1 remains of 1 to 3. A draw that let repeats through would have to
// be lucky fifty times in a row to pass.
TEST(DayRollOver, DrawExerciseDrawsAgainUntilTheNumberIsNew) {
    app_test::App app;
    app::AppRoot& root = app.root();
    root.day.drawn[0] = 1;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(root.drawExercise(2, 2), 2);
    root.day.drawn[0] = 2, root.day.drawn[1] = 3;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(root.drawExercise(3, 3), 1);
    EXPECT_EQ(root.day.lastDrawn, 1);
}

// Every exercise gets a full-score history and a raised started flag. If a flag outlived the
// roll-over, the old scores could turn up as results of the new day, so the zeros below show that
// the flags are down.
TEST(DayRollOver, ClearsTheStartedFlagsSoTheNewDayRecordsOnlyWhatIsStartedAgain) {
    app_test::App app;
    for (int n = 1; n <= 12; ++n) {
        setHistory(app, n, scores({app.root().stats(n).referenceScore}));
        app.root().stats(n).started = true;
    }
    setStoredMoment(app, at("2026-02-28T09:00:00"));
    homeFrameAt(app, "2026-03-01T09:00:00");
    const json t = today(app);
    int other = 1;
    // Finds the lowest number that is not among today's three; as only three are taken, it stops
    // at 4 at the latest.
    while (other == t[1] || other == t[2] || other == t[3])
        ++other;
    finishRun(app, other, 10);
    EXPECT_EQ(storedToday(app), json({nullptr, 0, 0, 0})) << "nothing of today was started since the roll-over";
    // Half the reference score is stored as 50 percent, in the slot where the exercise stands in
    // today's order. The other two stay 0, although their histories are full.
    finishRun(app, t[2], app.root().stats(t[2]).referenceScore / 2);
    EXPECT_EQ(storedToday(app), json({nullptr, 0, 50, 0}));
}

// Positions 1 to 3 open the exercise in that slot of today's list, and 4 means that all three are
// done. The cases alternate between the two buttons, which must behave alike.
TEST(DailyTraining, BothTrainingButtonsStartTodaysNextExerciseOrTheFinishScreen) {
    struct Case {
        int training;
        const char* button;
        const char* screen;
    };
    // On the first day the exercises are 5, 9 and 11.
    const Case cases[] = {{1, "Day_Training1", "T_5"},
                          {2, "Day_Training2", "T_9"},
                          {3, "Day_Training1", "T_11"},
                          {4, "Day_Training2", "T_Finsh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" with Training ") + std::to_string(c.training));
        app_test::App app;
        app.root().records.position->set(store::kTrainingPosition.field, c.training);
        app.run("click Day_Training0\nframes 1");
        EXPECT_EQ(app.var("homeTicks"), json({"F_Bigger", "F_New_Day"})) << "the menu keeps the day test";
        // Opening the menu makes sounds of its own; clearing them leaves just those of the
        // training button.
        app.audio().events.clear();
        app.run(std::string("click ") + c.button + "\nframes 1");
        EXPECT_EQ(app.state()["screen"], c.screen);
        // The exercise's own ticks may be attached; the home page's are not.
        for (const json& tick : app.var("homeTicks"))
            EXPECT_TRUE(tick != "F_Bigger" && tick != "F_New_Day") << tick;
        EXPECT_EQ(app.audio().events, (std::vector<std::string>{"stop all", "SButton"}));
        // The finish screen opens no exercise, so the mode and the exercise number are checked
        // only for the first three positions.
        if (c.training <= 3) {
            EXPECT_EQ(app.var("Day_OR_App"), "Day");
            EXPECT_EQ("T_" + std::to_string(app.var("GNS").get<int>()), c.screen);
        }
    }
}

// A slot's look is the number of its exercise. The pictures are set on entering the menu, so a
// roll-over at midnight changes the record at once but the menu only at the next visit.
TEST(DailyTraining, MenuSlotsShowTodaysExercisesAndChangeOnlyOnReentry) {
    app_test::App app;
    auto slots = [&app] {
        return json({app.shown("DAY_1")["look"], app.shown("DAY_2")["look"], app.shown("DAY_3")["look"]});
    };
    app.run("click Day_Training0\nframes 1");
    EXPECT_EQ(slots(), json({5, 9, 11}));
    homeFrameAt(app, "2026-03-02T00:01:00");
    const json t = today(app);
    // Had the new draw equalled the old one, the next check could not tell a kept picture from a
    // refreshed one.
    ASSERT_NE(t, json({nullptr, 5, 9, 11})) << "the roll-over ran while the menu showed";
    EXPECT_EQ(slots(), json({5, 9, 11}));
    app.run("click RRR\nframes 1\nclick Day_Training0\nframes 1");
    EXPECT_EQ(slots(), json({t[1], t[2], t[3]}));

    // A slot holding no exercise number leaves its picture as laid out.
    app.root().records.todaysExercises->set(store::kTodaysExercises.field, store::List{store::Value{}, 13, 2, 0});
    app.run("click RRR\nframes 1\nclick Day_Training0\nframes 1");
    // 13 and 0 lie outside 1 to 12, so the first and third slots keep look 1, while the 2 between
    // them is shown.
    EXPECT_EQ(slots(), json({1, 2, 1}));
}

// The same exercises are laid out from right to left in Arabic and from left to right in English.
// The last step enters the menu twice in one language, which would expose a swap that merely
// reverses whatever order it finds.
TEST(DailyTraining, MenuSlotsReadTheWayThePageReads) {
    app_test::App app;
    auto firstIsLeftOfLast = [&app] {
        return app.shown("DAY_1")["x"].get<double>() < app.shown("DAY_3")["x"].get<double>();
    };
    app.run("click Day_Training0\nframes 1");
    EXPECT_FALSE(firstIsLeftOfLast()) << "Arabic: today's first exercise on the right";
    app.run("click RRR\nframes 1\nclick buttom_ArEn\nframes 1\nclick Day_Training0\nframes 1");
    EXPECT_TRUE(firstIsLeftOfLast()) << "English: on the left";
    app.run("click RRR\nframes 1\nclick Day_Training0\nframes 1");
    EXPECT_TRUE(firstIsLeftOfLast()) << "entering again keeps the order";
}

// 0 and 13 are the nearest numbers outside the range on either side, and a refused number leaves
// the screen as it was. 12 shows that the upper end itself still works.
TEST(DailyTraining, GoToDayTrainingIgnoresNumbersThatAreNoExercise) {
    app_test::App app;
    for (int n : {0, 13, -1}) {
        app.root().goToDayExercise(n);
        app.run("frames 1");
        EXPECT_EQ(app.state()["screen"], "T_0") << n;
    }
    app.root().goToDayExercise(12);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_12");
}

// A player's whole day: the new day on the first home page, three exercises in a row (the first played for
// real, the second abandoned and resumed), the finish screen, and the records on the device once the app ended.
TEST(DailyTraining, AWholeDayFromTheRollOverToTheFinishScreen) {
    // Both apps share this device. The first lives only in the inner scope, so yesterday is on
    // record before today's app starts.
    auto device = std::make_shared<engine::MemoryStore>();
    {
        app_test::AppOptions yesterday;
        yesterday.device = device;
        yesterday.now = "2026-03-01T20:00:00";
        app_test::App app(yesterday);
        app.run("quit");
    }
    app_test::AppOptions options;
    options.device = device;
    options.now = "2026-03-02T08:00:00";
    // The seed is chosen so that exercise 1 comes first, because the helper that really plays a
    // run knows only that exercise.
    options.seed = 43;
    app_test::App app(options);
    app.run("frames 1");
    const json t = today(app);
    const int first = t[1], second = t[2], third = t[3];
    ASSERT_EQ(first, 1) << "this seed's roll-over draws the missing-numbers exercise first: " << t;
    auto screen = [&app] { return app.state()["screen"].get<std::string>(); };
    auto intro = [](int n) { return "T_" + std::to_string(n); };

    app.run("click Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    ASSERT_EQ(screen(), intro(first));
    training_test::playMissingNumbers(app);
    ASSERT_EQ(screen(), "T_Scor");
    // Kept here because the later runs overwrite MARK, while the checks at the end still need this
    // score.
    const int mark = app.var("MARK");
    app.run("click Ret_SCO\nframes 1");
    ASSERT_EQ(screen(), intro(second));

    // The second run is abandoned: home, and the training resumes with the same exercise.
    app.run("click Ret_" + std::to_string(second) + "\nframes 1");
    ASSERT_EQ(screen(), "T_0");
    // The position moved to 2 when the first exercise was finished; giving up the second does not
    // move it, so the button opens the same exercise again.
    EXPECT_EQ(app.var("Training"), 2);
    app.run("click Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    ASSERT_EQ(screen(), intro(second));
    // A score equal to the reference counts as 100 percent, and the 0 given to the third exercise
    // counts as 0. These are the last two results expected below.
    finishRun(app, second, app.root().stats(second).referenceScore);
    app.run("click Ret_SCO\nframes 1");
    ASSERT_EQ(screen(), intro(third));
    finishRun(app, third, 0);
    app.run("click Ret_SCO\nframes 1");
    ASSERT_EQ(screen(), "T_Finsh");

    app.run("click Ret_Finsh\nframes 1\nclick Day_Training0\nframes 1\nclick Day_Training2\nframes 1");
    EXPECT_EQ(screen(), "T_Finsh") << "today's training is done until the next day";

    app.run("quit");
    const json records = app.records();
    EXPECT_EQ(records["Rapor2"]["Training"], 4);
    // Whole-number division drops the fraction: a mark of 335 would give 33500 / 5000 = 6.
    EXPECT_EQ(records["RaporTTD"]["All_TTD"][0], json({nullptr, mark * 100 / 5000, 100, 0}));
    EXPECT_EQ(records["RaporTTD"]["All_TTD"].size(), 2u);
    EXPECT_EQ(records["Rapor0"]["All_Train"][first], json({mark}));
    // A run scored 0 is still a finished run and gets its own entry in the history.
    EXPECT_EQ(records["Rapor0"]["All_Train"][third], json({0}));
    EXPECT_EQ(records["Rapor3"]["DAT"][1]["$date"], "2026-03-02T08:00:00");
    EXPECT_EQ(records["Rapor1"]["TrainTodayArray"], t);
}

} // namespace
