// score_screen_test.cpp: the score screen stores the run, shows it, keeps today's results and leads on.
#include <gtest/gtest.h>

#include "store/records.h"
#include "training/score_screen.h"
#include "training_fixtures.h"

namespace {

using nlohmann::json;
using training_test::finishRun;
using training_test::scores;
using training_test::setHistory;
using training_test::storedHistory;
using training_test::storedToday;
using training_test::text;

// Hands finished runs to the score screen and checks the stored history, the displayed figures,
// today's results and the screen that follows. Tests prepare the records in memory and pick the
// run mode, then finishRun() enters T_Scor and runs a frame, during which the score is stored;
// Ret_SCO then leaves according to the mode. Stored values are read back from the device's
// records, not from the lists in memory. Day lists keep an empty value at index 0, so slots 1 to 3
// are also their indexes.
void setToday(app_test::App& app, int first, int second, int third) {
    app.root().records.todaysExercises->set(store::kTodaysExercises.field,
                                            store::List{store::Value{}, first, second, third});
}

TEST(ScoreHistory, NewScoreGoesInFrontAndIsWrittenBack) {
    app_test::App app;
    setHistory(app, 2, scores({700, 400}));
    finishRun(app, 2, 1500);
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    EXPECT_EQ(storedHistory(app, 2), json({1500, 700, 400}));
    EXPECT_EQ(storedHistory(app, 3), json::array()) << "other exercises keep their histories";
    EXPECT_EQ(app.var("outPro"), 1);
}

TEST(ScoreHistory, EighthRunDropsTheOldestAndTheBestIsOfTheSevenKept) {
    app_test::App app;
    // The oldest of seven is the record; once it drops out it is no longer the best shown.
    setHistory(app, 1, scores({100, 200, 300, 400, 500, 600, 4900}));
    // The eighth entry, 4900, has to leave before the best is picked; picking first would still
    // show 4900 instead of 600.
    finishRun(app, 1, 50);
    EXPECT_EQ(storedHistory(app, 1), json({50, 100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(text(app, "BestMark"), "600");
}

TEST(ScoreHistory, StaysCutAtSevenOverManyRuns) {
    app_test::App app;
    for (int run = 1; run <= 10; ++run) {
        finishRun(app, 4, run * 10);
        // Passing through T_0 makes each round enter the score screen from elsewhere, as separate
        // runs do.
        app.root().goToScreen("T_0");
        app.run("frames 1");
    }
    // The runs score 10 to 100, so 10, 20 and 30 have dropped off the end.
    EXPECT_EQ(storedHistory(app, 4), json({100, 90, 80, 70, 60, 50, 40}));
}

TEST(ScoreScreen, ShowsTheScoreTheBestOfSevenAndTheRunsPercentage) {
    struct Case {
        int exercise;
        std::vector<int> before;
        int mark;
        const char* best;
        const char* percent;
        int stored;
    };
    // The percentage comes from this run alone, while the best looks at the whole kept history:
    // 6000 of 12000 shows 50% beside a best of 13000. With a reference of 3000, 2999 is 99.97% and
    // must show 99%.
    const Case cases[] = {
        {1, {}, 6000, "6000", "100%", 6000},         // over the reference: capped, stored as played
        {1, {3000}, 0, "3000", "0%", 0},             // a run of nothing is stored like any other
        {1, {}, 2500, "2500", "50%", 2500},          // reference 5000
        {2, {2000, 800}, 2999, "2999", "99%", 2999}, // cut toward zero, never rounded up
        {1, {}, 1450, "1450", "28%", 1450},          // 1450 / 5000 * 100 falls just short of 29 in doubles
        {12, {13000}, 6000, "13000", "50%", 6000},   // reference 12000; the best is an older run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("exercise " + std::to_string(c.exercise) + ", mark " + std::to_string(c.mark));
        app_test::App app;
        setHistory(app, c.exercise, scores(c.before));
        finishRun(app, c.exercise, c.mark);
        EXPECT_EQ(text(app, "ScoreMark"), std::to_string(c.mark));
        EXPECT_EQ(text(app, "BestMark"), c.best);
        EXPECT_EQ(text(app, "Percentage"), c.percent);
        // stoi stops at the percent sign, so "28%" is compared as 28.
        EXPECT_EQ(app.var("Percentage_T" + std::to_string(c.exercise)), std::stoi(c.percent));
        EXPECT_EQ(storedHistory(app, c.exercise)[0], c.stored);
    }
}

TEST(ScoreScreen, HighestKeepsTheFirstOfEqualsAndTakesEveryGreaterEntry) {
    EXPECT_EQ(training::highest({}), 0);
    EXPECT_EQ(training::highest(scores({0})), 0);
    EXPECT_EQ(training::highest(scores({3, 9, 2, 9, 4})), 9);
    // The dip to 1 before 7 catches a scan that stops at the first smaller entry.
    EXPECT_EQ(training::highest(scores({5, 1, 7})), 7);
}

TEST(ScoreScreen, ARealRunFromTheHomePageIsStoredAndShown) {
    app_test::App app;
    setHistory(app, 1, scores({1000}));
    app.run("click T_1\nframes 1");
    // The helper presses only tiles whose number is among the hidden ones, then waits until the
    // clock runs out.
    training_test::playMissingNumbers(app);
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    // The mark is read from the app because it is not fixed beforehand; all later expectations are
    // worked out from it.
    const int mark = app.var("MARK");
    EXPECT_GT(mark, 0) << "three right picks score";
    EXPECT_EQ(storedHistory(app, 1), json({mark, 1000}));
    EXPECT_EQ(text(app, "ScoreMark"), std::to_string(mark));
    EXPECT_EQ(text(app, "BestMark"), std::to_string(std::max(mark, 1000)));
    EXPECT_EQ(text(app, "Percentage"), std::to_string(mark * 100 / 5000) + "%");
    app.run("click Ret_SCO\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
    // Returning home replaces the run's percentage with that of the average: a mark of 3000 would
    // give (3000 + 1000) / 2 = 2000, which is 40% of 5000.
    EXPECT_EQ(app.var("Percentage_T1"), (mark + 1000) / 2 * 100 / 5000);
}

TEST(ScoreScreen, ModeAppReturnsHomeWhichAveragesTheLastSeven) {
    app_test::App app;
    app.root().run.mode = app::RunMode::FromHome;
    setHistory(app, 1, scores({1000}));
    finishRun(app, 1, 5000);
    EXPECT_EQ(app.var("Percentage_T1"), 100) << "the single run's percentage";
    const auto before = app.audio().events.size();
    app.run("click Ret_SCO\nframes 1");
    EXPECT_EQ(app.audio().events.size(), before) << "the score screen's button plays no sound";
    EXPECT_EQ(app.state()["screen"], "T_0");
    EXPECT_EQ(app.state()["page"], 1);
    EXPECT_EQ(app.var("Percentage_T1"), 60) << "the home page's: (5000 + 1000) / 2 of 5000";
    // The average spans all twelve exercises, and the eleven without scores count as 0: 60 / 12 =
    // 5.
    EXPECT_EQ(app.var("MarkAv"), 5);
    EXPECT_EQ(app.var("Training"), 1) << "a free run never advances the daily training";
}

TEST(ScoreScreen, ModeDayAdvancesToTheNextExerciseAndAfterTheThirdToTheFinish) {
    app_test::App app;
    setToday(app, 4, 7, 2);
    app.root().run.mode = app::RunMode::DailyTraining;
    const char* next[] = {"T_7", "T_2", "T_Finsh"};
    const int exercise[] = {4, 7, 2};
    // One app goes through all three slots, so the Training counter carries over from run to run:
    // 2, 3, then 4.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k + 1));
        finishRun(app, exercise[k], 1000);
        EXPECT_EQ(app.var("Training"), k + 2);
        // Checked before Ret_SCO is clicked, so the step must be stored by the score screen itself
        // and not by its button.
        EXPECT_EQ(app.records()["Rapor2"]["Training"], k + 2) << "written back at once";
        const auto before = app.audio().events.size();
        app.run("click Ret_SCO\nframes 1");
        EXPECT_EQ(app.state()["screen"], next[k]) << "straight on, without the home page";
        EXPECT_EQ(app.state()["page"], 1);
        EXPECT_EQ(app.audio().events.size(), before) << "no sound on the way";
    }
    EXPECT_EQ(app.var("Training"), 4);
}

TEST(ScoreScreen, AnUnusableSlotInModeDayLeadsHome) {
    app_test::App app;
    // Slot 2 holds 0, which names no exercise, so after slot 1 there is nothing to go on to.
    setToday(app, 4, 0, 2);
    app.root().run.mode = app::RunMode::DailyTraining;
    finishRun(app, 4, 1000);
    app.run("click Ret_SCO\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
}

TEST(TodaysResults, FollowTheNewestScoreOfEveryStartedExerciseInBothModes) {
    app_test::App app;
    setToday(app, 1, 2, 3);
    setHistory(app, 2, scores({2400}));
    app.root().run.mode = app::RunMode::FromHome;
    // Today's second exercise picked on the home page: its result, and no step of the training.
    finishRun(app, 2, 1500);
    // Only the newest score counts here: 1500 of 3000 is 50, and the older 2400 plays no part.
    EXPECT_EQ(storedToday(app), json({nullptr, 0, 50, 0}));
    EXPECT_EQ(app.var("Training"), 1);

    // Exercise 3 started (its run abandoned) and never scored: its result is 0, and so it stays.
    app.root().stats(3).started = true;
    // A later score of exercise 2 replaces result 2; a run of another exercise rewrites it from the newest.
    finishRun(app, 2, 3000);
    EXPECT_EQ(storedToday(app), json({nullptr, 0, 100, 0}));
    // Exercise 9 is not one of today's three, so its own score fills no slot; slot 2 is worked out
    // again from 3000 and stays 100.
    finishRun(app, 9, 100);
    EXPECT_EQ(storedToday(app), json({nullptr, 0, 100, 0}));

    // Exercise 1 started in the day, scored later: every score screen follows its newest score.
    app.root().run.mode = app::RunMode::DailyTraining;
    finishRun(app, 1, 4000);
    // 4000 of 5000 gives 80 in slot 1, and slot 2 keeps its result although the mode has changed.
    EXPECT_EQ(storedToday(app), json({nullptr, 80, 100, 0}));
}

TEST(TodaysResults, KeepTheResultOfAnExerciseNotStartedInThisRun) {
    app_test::App app;
    setToday(app, 1, 2, 3);
    app.root().records.dayResultList->list()[0] = store::Value{store::List{store::Value{}, 40, 30, 20}};
    setHistory(app, 1, scores({5000}));
    finishRun(app, 2, 600);
    // Slot 2 changes from 30 to 20, as 600 of 3000. Working slot 1 out from its stored 5000 would
    // give 100, so the 40 shows that only started exercises are rewritten; slot 3 keeps its 20 for
    // the same reason.
    EXPECT_EQ(storedToday(app), json({nullptr, 40, 20, 20})) << "exercise 1 was not started in this run";
}

TEST(TodaysResults, RepairAnUnusableEntryOfToday) {
    app_test::App app;
    setToday(app, 1, 2, 3);
    app.root().records.dayResultList->list()[0] = store::Value{"not a day"};
    finishRun(app, 3, 4000);
    // The text is replaced by a full list with zeros in the unplayed slots, and 4000 of 8000 puts
    // 50 in slot 3.
    EXPECT_EQ(storedToday(app), json({nullptr, 0, 0, 50}));
}

TEST(ScoreScreen, WithoutAnExerciseStoresNothing) {
    app_test::App app;
    // The steps are written out because finishRun() would also mark an exercise 0 as started.
    app.root().run.exercise = 0;
    app.root().run.score = 900;
    app.root().goToScreen("T_Scor");
    app.run("frames 1");
    // The score is still displayed although no history takes it.
    EXPECT_EQ(text(app, "ScoreMark"), "900");
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(app.var("All_Train")[n], json::array()) << "exercise " << n;
    app.run("click Ret_SCO\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
}

TEST(FinishScreen, ButtonsLeadHomeToTheReportAndToFreePractice) {
    struct Case {
        const char* button;
        const char* screen;
        const char* mode;
    };
    // Only App_Training2 changes the mode; the other two must leave the daily mode set below
    // untouched.
    const Case cases[] = {
        {"Ret_Finsh", "T_0", "Day"}, {"Calculation2", "T_Calcul", "Day"}, {"App_Training2", "T_0", "App"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        app_test::App app;
        app.root().run.mode = app::RunMode::DailyTraining;
        app.root().goToScreen("T_Finsh");
        app.run("frames 1");
        EXPECT_EQ(app.var("outPro"), 1);
        const auto before = app.audio().events.size();
        app.run(std::string("click ") + c.button + "\nframes 1");
        EXPECT_EQ(app.state()["screen"], c.screen);
        EXPECT_EQ(app.var("Day_OR_App"), c.mode);
        EXPECT_EQ(app.audio().events.size(), before) << "the finish screen's buttons play no sound";
    }
}

} // namespace
