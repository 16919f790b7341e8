// exercise_frame_test.cpp: the frame around the exercises, played headless on virtual time: intro page, start,
// countdown and hand-over, the ways out, the first-use arrow and the how-to pages.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/app_harness.h"
#include "training/exercise_frame_table.h"

namespace {

using nlohmann::json;

// The countdown's last tick comes 60 seconds after the start, at 30 frames a second.
constexpr int kRunFrames = 60 * 30;

// Goes to the screen directly instead of through the home page's buttons; the frame lets the
// page's entry step run before anything is checked.
void enter(app_test::App& app, const std::string& screen) {
    app.root().goToScreen(screen);
    app.run("frames 1");
}

// Handlers are registered on the frame tick by name, so a missing name shows that the handler has
// been detached.
bool frameTickHas(app_test::App& app, const std::string& handler) {
    const auto keys = app.runtime().frameTick().keys();
    return std::find(keys.begin(), keys.end(), handler) != keys.end();
}

/// Presses the first tile that shows one of the hidden numbers; the board must be in recall.
void pickHidden(app_test::App& app) {
    const json hidden = app.var("Short_Array_Number");
    ASSERT_FALSE(hidden.empty());
    const json shown = app.state()["shown"];
    int tile = 0;
    // In the list of shown controls a tile is followed directly by the text on it, so the number
    // is read from the next entry. The loop stops one short of the end to keep that entry within
    // the list.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i]["name"] != "Tile_A") continue;
        // Tiles share one name and are told apart by their count from 1, so the third tile is
        // pressed as Tile_A#3.
        ++tile;
        if (shown[i + 1]["text"] == std::to_string(hidden[0].get<int>())) {
            app.run("click Tile_A#" + std::to_string(tile));
            return;
        }
    }
    FAIL() << "no tile shows " << hidden[0];
}

// The records that a finished run may change: the histories, the position in today's training and
// today's results. Comparing them before and after shows whether an abandoned run left a trace.
json storedTraining(app_test::App& app) {
    json records = app.records();
    return {records["Rapor0"], records["Rapor2"], records["RaporTTD"]};
}

// One frame has passed after the start, and 1798 more make 1799, one short of the sixtieth tick.
// Frame 1800 ends play, and frame 1801 shows the score screen. Keeping the two apart means the
// clock is not torn down from within its own tick.
TEST(ExerciseFrame, TimeOutHandsOverToTheScoreScreenOnTheFrameAfterTheLastTick) {
    app_test::App app;
    enter(app, "T_1");
    app.run("click btnStartGame1\nframes 1\nclick Ok_1");
    pickHidden(app);
    app.run("frames " + std::to_string(kRunFrames - 2));
    EXPECT_EQ(app.var("you_can_play"), true);
    EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], "00:01");

    app.run("frames 1");
    EXPECT_EQ(app.var("you_can_play"), false) << "the sixtieth tick ends play";
    EXPECT_EQ(app.state()["screen"], "T_1") << "the hand-over never happens inside the clock's tick";
    EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], "00:00");

    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    // One right pick is worth 335.
    EXPECT_EQ(app.var("MARK"), 335);
    EXPECT_TRUE(app.shown("Tile_A").is_null()) << "the tidy-up takes the board away";
    // Both the frame handler and the clock's ticks must be gone, or the finished run could hand
    // over a second time.
    EXPECT_FALSE(frameTickHas(app, "F_Scor1"));
    EXPECT_TRUE(app.root().clock().timer->onTick().empty());
}

// Starts with the exercise's button on the home page, because that press marks the run as a free
// one with "App" instead of a part of the day's training.
TEST(ExerciseFrame, ARunFromTheHomePageIsScoredAtTheFrontOfItsHistory) {
    app_test::App app;
    app.run("frames 1\nclick T_1\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_1");
    EXPECT_EQ(app.var("Day_OR_App"), "App");
    app.run("click btnStartGame1\nframes 1\nclick Ok_1");
    pickHidden(app);
    pickHidden(app);
    // With the frame already run after the start this makes 1801, enough for both the last tick
    // and the hand-over.
    app.run("frames " + std::to_string(kRunFrames));
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    const json history = app.records()["Rapor0"]["All_Train"][1];
    ASSERT_TRUE(history.is_array()) << history;
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history[0], 2 * 335) << "the run's score, written back in front of the history";
}

// One way to leave a running exercise, with the screen and the page label it must lead to.
struct WayOut {
    const char* button;
    const char* screen;
    const char* label;
};

class LeavingARun : public ::testing::TestWithParam<WayOut> {};

// Leaving has to undo everything the start set up: the board, the frame handler and the clock's
// tick. The test then waits longer than a whole run to show that nothing fires late.
TEST_P(LeavingARun, StoresNothingAndLeadsToNoScoreScreen) {
    const WayOut way = GetParam();
    app_test::App app;
    enter(app, "T_1");
    // Taken after the page is entered, so whatever entering writes is not blamed on the run.
    const json before = storedTraining(app);
    // Thirty frames are one second, so the clock has already ticked once and the run is truly
    // under way when it is left.
    app.run("click btnStartGame1\nframes 30\nclick Ok_1");
    pickHidden(app);
    app.audio().events.clear();
    app.run(std::string("click ") + way.button + "\nframes 1");

    const json s = app.state();
    EXPECT_EQ(s["screen"], way.screen);
    EXPECT_EQ(s["label"], way.label);
    EXPECT_EQ(app.audio().events, (std::vector<std::string>{"stop all", "SButton"}));
    EXPECT_EQ(app.var("you_can_play"), false);
    EXPECT_EQ(app.var("BoxArray"), 0);
    EXPECT_TRUE(app.shown("Tile_A").is_null());
    EXPECT_FALSE(frameTickHas(app, "F_Scor1"));
    EXPECT_TRUE(app.root().clock().timer->onTick().empty()) << "the clock keeps no tick of the abandoned run";

    // 1860 frames are more than the 1770 the abandoned run still had to go, so a forgotten tick
    // would have had time to end it.
    app.run("frames " + std::to_string(kRunFrames + 60));
    EXPECT_EQ(app.state()["screen"], way.screen) << "an abandoned run never reaches the score screen";
    EXPECT_EQ(storedTraining(app), before);
}

// The button's name becomes the end of the test's name, which tells the two ways out apart in the
// results.
INSTANTIATE_TEST_SUITE_P(ExerciseFrame, LeavingARun,
                         ::testing::Values(WayOut{"Ret_1", "T_0", "EXitPanel"},
                                           WayOut{"btn_help1", "T_1", "HowToPlay1"}),
                         [](const auto& info) { return std::string(info.param.button); });

// The first run uses up 600 frames, or 20 seconds. If its tick lived on, its minute would end
// about 1200 frames into the second run, well before the 1799 after which play must still be open.
TEST(ExerciseFrame, TheRunAfterAnAbandonedOneIsTimedByItsOwnTickAlone) {
    app_test::App app;
    enter(app, "T_1");
    app.run("click btnStartGame1\nframes 600\nclick btn_help1\nframes 1\nclick btnPrevious\nframes 1");
    ASSERT_EQ(app.state()["page"], 1);
    app.run("click btnStartGame1\nframes " + std::to_string(kRunFrames - 1));
    EXPECT_EQ(app.var("you_can_play"), true) << "a tick left over from the first run would end this one early";
    app.run("frames 1");
    EXPECT_EQ(app.var("you_can_play"), false);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
}

// Start is pressed again in the middle of a run, after 930 frames and with points on the board.
// Nothing may carry over: the score is 0, the clock shows a full minute, and the new run takes its
// own 1800 frames to end.
TEST(ExerciseFrame, StartingAgainRestartsTheCountdownAndTheScore) {
    app_test::App app;
    enter(app, "T_1");
    app.run("click btnStartGame1\nframes 30\nclick Ok_1");
    pickHidden(app);
    ASSERT_EQ(app.var("MARK"), 335);
    app.run("frames 900\nclick btnStartGame1\nframes 1");
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(app.shown("TEXT_MARK")["text"], "0");
    EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], "01:00");
    EXPECT_EQ(app.var("BoxArray"), 9) << "a fresh memorise board";
    // Together with the frame after the second start this is 1799, one before the last tick; the
    // two that follow bring the last tick and the hand-over.
    app.run("frames " + std::to_string(kRunFrames - 2));
    EXPECT_EQ(app.var("you_can_play"), true);
    app.run("frames 2");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
}

TEST(ExerciseFrame, StartSetsTheStartedFlagAndIntroEntrySetsTheExerciseNumber) {
    app_test::App app;
    // A number left by another exercise, so the 1 below can only come from entering this page.
    app.root().run.exercise = 7;
    enter(app, "T_1");
    EXPECT_EQ(app.var("Traning_Number"), 1);
    EXPECT_EQ(app.var("outPro"), 1);
    EXPECT_EQ(app.var("TH_1"), false) << "entering the intro page starts nothing";
    app.run("click btnStartGame1\nframes 1");
    EXPECT_EQ(app.var("TH_1"), true);
    EXPECT_EQ(app.var("you_can_play"), true);
}

// The parameter is the number of days the app has been in use.
class FirstUseArrow : public ::testing::TestWithParam<int> {};

TEST_P(FirstUseArrow, ShowsOnEveryIntroPageOnlyInTheFirstThreeDays) {
    const int daysOfUse = GetParam();
    const bool expected = daysOfUse < 4;
    app_test::App app;
    // The list of marks holds one entry for each day, so its length serves as the number of days
    // of use and resizing it sets that number.
    app.root().records.dayMarkList->list().resize(static_cast<std::size_t>(daysOfUse), store::Value{0});
    for (const char* screen : {"T_1", "T_6", "T_11"}) {
        SCOPED_TRACE(screen);
        enter(app, screen);
        const json arrow = app.shown("iki_Arrow");
        ASSERT_EQ(!arrow.is_null(), expected);
        if (expected) {
            EXPECT_EQ(arrow["x"], 235);
            EXPECT_EQ(arrow["y"], 550);
        }
    }
    // Coming back from the how-to pages shows it again.
    app.run("click btn_help\nframes 1\nclick btnPrevious\nframes 1");
    EXPECT_EQ(!app.shown("iki_Arrow").is_null(), expected);
    // The loop above ended on exercise 11, so this is that page's own return button.
    app.run("click Ret_11\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0") << "the return button works with or without the arrow";
    EXPECT_TRUE(app.shown("iki_Arrow").is_null());
}

// 3 and 4 lie on either side of the limit, 1 is the first day, and 7 is the full length of the
// list of marks.
INSTANTIATE_TEST_SUITE_P(ExerciseFrame, FirstUseArrow, ::testing::Values(1, 3, 4, 7));

// The counter stands at 2 after the first frame and at 31 after 29 more. The next frame does not
// show a look 32: it sets the counter back to 0 and takes the arrow away.
TEST(ExerciseFrame, FirstUseArrowPlaysOnceAndRemovesItself) {
    app_test::App app;
    enter(app, "T_1");
    ASSERT_EQ(app.var("iki_arrow"), 2) << "it plays one look a frame";
    app.run("frames 29");
    EXPECT_EQ(app.var("iki_arrow"), 31);
    app.run("frames 1");
    EXPECT_EQ(app.var("iki_arrow"), 0) << "on its last look it stops and leaves the screen";
    EXPECT_TRUE(app.shown("iki_Arrow").is_null());
    app.run("click btn_help1\nframes 1");
    EXPECT_EQ(app.state()["label"], "HowToPlay1") << "the how-to button works once the arrow has gone";
}

TEST(ExerciseFrame, HowToPagesRunToTheIntroPageAndBack) {
    for (const training::ExerciseFrameRow& row : training::exerciseFrameTable()) {
        SCOPED_TRACE(row.screen);
        app_test::App app;
        enter(app, row.screen);
        app.run("click " + row.howButton + "\nframes 1");
        ASSERT_EQ(app.state()["label"], row.howToLabel);
        // How-to pages lie at different places for each exercise, so progress is counted from the
        // first one and not from a fixed number.
        const int firstPage = app.state()["page"];
        app.audio().events.clear();
        for (int i = 1; i < row.howToPages; ++i)
            app.run("click btnNext\nframes 1");
        EXPECT_EQ(app.state()["page"], firstPage + row.howToPages - 1);
        // Cleared so that the right number afterwards proves that the entry step ran again and did
        // not just survive from the first visit.
        app.root().run.exercise = 0;
        app.run("click btnNext\nframes 1");
        EXPECT_EQ(app.state()["page"], 1) << "next on the last how-to page leads back to the intro page";
        EXPECT_EQ(app.var("Traning_Number"), row.number) << "whose entry step has run again";

        app.run("click " + row.howButton + "\nframes 1");
        // Where there is a second how-to page the test goes on to it first. A single press of
        // previous must still reach page 1, so that button leads straight to the intro page and
        // not one page back.
        if (row.howToPages > 1) app.run("click btnNext\nframes 1");
        app.root().run.exercise = 0;
        app.run("click btnPrevious\nframes 1");
        EXPECT_EQ(app.state()["page"], 1);
        EXPECT_EQ(app.var("Traning_Number"), row.number);
        // Exercise 12's intro page sounds on each of its two entries here.
        const long introSounds = row.startedFlag == training::StartedFlag::OnIntroPageWithSound ? 2 : 0;
        EXPECT_EQ(std::count(app.audio().events.begin(), app.audio().events.end(), "SButton"), 1 + introSounds)
            << "only the how-to button sounds; next and previous play nothing";
    }
}

// Look 1 is the Arabic picture and look 2 the English one. Each exercise gets a new app, so no
// picture can keep a look set by the case before it.
TEST(ExerciseFrame, LanguagePicturesFollowTheLanguageOnEveryPage) {
    for (const char* language : {"Ar", "En"}) {
        const int look = std::string(language) == "Ar" ? 1 : 2;
        for (const training::ExerciseFrameRow& row : training::exerciseFrameTable()) {
            SCOPED_TRACE(std::string(language) + " " + row.screen);
            app_test::App app;
            // The language is set before the page is entered, since entering is when the pictures
            // take their look.
            app.root().languageRecord->set("Is_Arabic", store::Value{std::string(language)});
            enter(app, row.screen);
            // Some language pictures wait hidden for their moment in play; they are set all the same.
            for (const std::string& name : row.introLanguage) {
                // Fetched by name among all controls, because app.shown() would not find the ones
                // still hidden.
                auto picture = app.root().control(name);
                ASSERT_NE(picture, nullptr) << name;
                EXPECT_EQ(picture->look(), look) << name;
            }
            app.run("click " + row.howButton + "\nframes 1");
            for (int page = 0; page < row.howToPages; ++page) {
                for (const std::string& name : row.howToLanguage[static_cast<std::size_t>(page)])
                    EXPECT_EQ(app.shown(name)["look"], look) << name << " on how-to page " << page + 1;
                // After the last how-to page this press leads back to the intro page, and the loop
                // ends there.
                app.run("click btnNext\nframes 1");
            }
        }
    }
}

// Exercise 7 has an intro page but no play behind it. Its start button must refuse the press, so
// that neither the started flag nor the clock is touched by a run that cannot happen.
TEST(ExerciseFrame, ExercisesWithoutTheirPlayStartNothing) {
    app_test::App app;
    enter(app, "T_7");
    // tryRun returns the error as text, and an empty text would mean that the press was taken.
    EXPECT_NE(app.tryRun("click btnStartGame7"), "") << "the start button takes no press";
    app.run("frames 1");
    EXPECT_EQ(app.var("you_can_play"), false);
    EXPECT_EQ(app.var("TH_7"), false);
    EXPECT_TRUE(app.root().clock().timer->onTick().empty());
    EXPECT_EQ(app.shown("UNAVAILABLE")["look"], 1) << "the start button says it is not there yet, in Arabic";
    enter(app, "T_1");
    EXPECT_TRUE(app.shown("UNAVAILABLE").is_null()) << "the start button of an exercise that plays says nothing of it";
}

} // namespace
