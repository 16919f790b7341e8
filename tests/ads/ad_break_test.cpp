// ad_break_test.cpp: the ad break's timeline on virtual time, with and without an advertisement ready.
#include <algorithm>

#include <gtest/gtest.h>

#include "ads_support.h"

namespace {

using ads_test::adBreak;
using ads_test::enterBreakPage;
using ads_test::FakeRun;

// A run whose banner exists and is shown, with a full-screen advertisement ready or not.
class AdBreakTest : public ::testing::Test {
protected:
    // The view reaches the app through the callback it gave to createBannerView. The fake starts
    // hidden, so the shown mark proves that the app called show on it.
    void SetUp() override {
        run.service->createBanner();
        ASSERT_TRUE(run.service->banner->shown);
    }
    // The only source of readiness in these tests: the fake's load leaves the flag alone, and its
    // show clears it.
    void ready(bool loaded) { run.service->fullScreen->loaded = loaded; }
    [[nodiscard]] int stopAlls() {
        const auto& events = run.app->audio().events;
        return static_cast<int>(std::count(events.begin(), events.end(), "stop all"));
    }
    [[nodiscard]] std::shared_ptr<engine::Picture> box() { return run.app->root().control("RIVEZUDAV_Button"); }

    FakeRun run;
};

// Follows the looks frame by frame: 1 at entry, 2 after one frame, 17 after fifteen more, 18 where
// the advertisement shows, and 48 after the last thirty. From look 1 to rest is therefore 47
// frames, the number the other tests use.
TEST_F(AdBreakTest, WithAnAdReadyItHidesTheBannerShowsTheAdAndEnds) {
    ready(true);
    enterBreakPage(*run.app, "AdBreak");
    auto ab = adBreak(*run.app);
    ASSERT_TRUE(ab);
    EXPECT_EQ(ab->look(), 1);
    EXPECT_TRUE(ab->playing()) << "the first kind plays as soon as it is placed";

    run.app->root().playTap();
    run.app->run("frames 1");
    EXPECT_EQ(ab->look(), 2);
    EXPECT_FALSE(run.service->banner->shown);
    EXPECT_FALSE(run.app->root().fullScreenAdReady) << "the ready mark lives only within the step";

    // Stopping one frame short and then stepping once pins the show to look 18; a single run of 16
    // frames would also pass if it came early.
    run.app->run("frames 15");
    EXPECT_EQ(ab->look(), 17);
    EXPECT_EQ(run.log.count("fullScreen.show"), 0);
    run.app->run("frames 1");
    EXPECT_EQ(run.log.count("fullScreen.show"), 1);
    EXPECT_EQ(stopAlls(), 1);
    EXPECT_EQ(run.app->audio().events.back(), "stop all");

    // Counted after the show, so the one extra load belongs to the rest of the timeline. The test
    // never calls dismiss, so that request does not depend on the advertisement being closed.
    const int requests = run.log.count("fullScreen.load");
    run.app->run("frames 30");
    EXPECT_EQ(ab->look(), 48);
    EXPECT_FALSE(ab->playing());
    EXPECT_EQ(run.log.count("fullScreen.load"), requests + 1);
    run.app->run("frames 30");
    EXPECT_EQ(ab->look(), 48) << "it holds at its end";
}

TEST_F(AdBreakTest, WithoutAnAdItStopsAtItsLabelAndRequestsOne) {
    ready(false);
    // Counted before the page is entered, so a request made during entry is included in the one
    // expected below.
    const int requests = run.log.count("fullScreen.load");
    enterBreakPage(*run.app, "AdBreak");
    run.app->run("frames 1");
    auto ab = adBreak(*run.app);
    EXPECT_EQ(ab->lookLabel(), "EXitPanelWait");
    EXPECT_FALSE(ab->playing());
    // Far longer than a full break of 47 frames: the piece neither moves on from its label nor
    // asks again.
    run.app->run("frames 90");
    EXPECT_EQ(ab->lookLabel(), "EXitPanelWait");
    EXPECT_TRUE(run.service->banner->shown) << "no banner hidden";
    EXPECT_EQ(run.log.count("banner.hide"), 0);
    EXPECT_EQ(run.log.count("fullScreen.show"), 0);
    EXPECT_EQ(run.log.count("fullScreen.load"), requests + 1) << "one requested";
    EXPECT_FALSE(run.app->root().fullScreenAdReady);
}

// The variable is null before any break has ended and 0 after the first, which is how the first
// break is told from later ones here.
TEST_F(AdBreakTest, TheFirstBreakShowsThePromotionBoxAndLaterOnesLeaveItHidden) {
    EXPECT_TRUE(run.app->var("showRIVEZUDAV").is_null());
    ready(true);
    enterBreakPage(*run.app, "AdBreak");
    run.app->run("frames 47");
    ASSERT_EQ(adBreak(*run.app)->look(), 48);
    EXPECT_TRUE(box()->visible());
    EXPECT_TRUE(box()->playing());
    EXPECT_FALSE(run.service->banner->shown) << "the box takes the banner's turn";
    EXPECT_EQ(run.app->var("showRIVEZUDAV"), 0);

    for (int later = 2; later <= 3; ++later) {
        SCOPED_TRACE(later);
        // Needed on each pass, because the show in the break before cleared the flag.
        ready(true);
        enterBreakPage(*run.app, "AdBreak");
        run.app->run("frames 47");
        ASSERT_EQ(adBreak(*run.app)->look(), 48);
        EXPECT_FALSE(box()->visible());
        EXPECT_FALSE(box()->playing());
        EXPECT_TRUE(run.service->banner->shown);
    }
}

// The fake notes every readiness query, so a count of 0 after thirty frames shows that the waiting
// kind has not even asked yet.
TEST_F(AdBreakTest, TheSecondKindWaitsUntilPlayedAndEndsWithTheBanner) {
    ready(true);
    enterBreakPage(*run.app, "AdBreakWait");
    auto ab = adBreak(*run.app);
    run.app->run("frames 30");
    EXPECT_EQ(ab->look(), 1);
    EXPECT_EQ(run.log.count("fullScreen.isLoaded"), 0);

    ab->playFrom(2);
    // No frame has run since playFrom, so the banner is hidden by the jump to look 2 itself. From
    // there 46 frames reach 48, one fewer than from look 1.
    EXPECT_FALSE(run.service->banner->shown);
    run.app->run("frames 46");
    EXPECT_EQ(ab->look(), 48);
    EXPECT_FALSE(ab->playing());
    EXPECT_EQ(run.log.count("fullScreen.show"), 1);
    EXPECT_TRUE(run.service->banner->shown);
    EXPECT_FALSE(box()->visible()) << "the second kind leaves the promotion box alone";
    EXPECT_TRUE(run.app->var("showRIVEZUDAV").is_null());
}

TEST(AdBreakWithoutService, EveryBreakStopsAtItsLabel) {
    for (const char* picture : {"AdBreak", "AdBreakWait"}) {
        SCOPED_TRACE(picture);
        app_test::AppOptions options;
        options.adService = ads::noAds();
        app_test::App app(options);
        enterBreakPage(app, picture);
        // Starts the waiting kind, which would otherwise stay at look 1, so both pictures go
        // through the same check.
        adBreak(app)->playFrom(2);
        app.run("frames 60");
        EXPECT_EQ(adBreak(app)->lookLabel(), "EXitPanelWait");
        EXPECT_FALSE(app.root().control("RIVEZUDAV_Button")->visible());
    }
}

TEST(AdBreakHouse, ABreakOnTheHouseServiceShowsTheCardAndTheBannerReturnsAfterIt) {
    app_test::App app;
    app.run("wait 1600");
    // Guards the rest of the test: without a loaded advertisement the break would stop at its
    // label and no card could appear.
    ASSERT_EQ(app.var("ads")["fullScreen"]["loaded"], true);
    enterBreakPage(app, "AdBreakWait");
    adBreak(app)->playFrom(2);
    EXPECT_TRUE(app.shown("HouseBanner").is_null());
    // From look 2, sixteen frames reach look 18, where the card appears. Thirty more bring the
    // break to its end before the card is closed, and only then is the banner expected back.
    app.run("frames 16");
    EXPECT_FALSE(app.shown("HouseFullScreen").is_null());
    app.run("frames 30\nclick closeAd");
    EXPECT_TRUE(app.shown("HouseFullScreen").is_null());
    EXPECT_FALSE(app.shown("HouseBanner").is_null());
}

TEST(AdBreakPiece, PlaysOverThePageAndTakesItselfAwayAtRest) {
    struct Case {
        const char* what;
        int waitMs;
        int framesToRest;
        bool cardShown;
    };
    // The 1600 ms wait lets the house service load its advertisement, giving the full 47 frames;
    // with no wait the piece rests after a single frame.
    const Case cases[] = {{"with an advertisement ready", 1600, 47, true}, {"with none yet", 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_test::App app;
        app.run("wait " + std::to_string(c.waitMs));
        app.root().playAdBreak();
        EXPECT_FALSE(app.shown("AdBreak").is_null());
        app.run("frames " + std::to_string(c.framesToRest));
        EXPECT_TRUE(app.shown("AdBreak").is_null());
        // The card is a piece of its own: it is still up after the break has removed itself.
        EXPECT_EQ(!app.shown("HouseFullScreen").is_null(), c.cardShown);
    }
}

// Through the real home page, whose entry plays a break: the first break of the run to reach its end shows the
// promotion box, every later one the banner.
TEST(AdBreakOnHome, ComingHomeFromAnExerciseShowsTheAdvertisementThenTheBoxThenTheBanner) {
    app_test::App app;
    app.run("wait 1600");
    ASSERT_FALSE(app.shown("HouseBanner").is_null()) << "the break at launch found nothing ready and rests";
    EXPECT_TRUE(app.var("showRIVEZUDAV").is_null());
    app.run("click T_1\nframes 2");
    ASSERT_EQ(app.state()["screen"], "T_1");
    EXPECT_TRUE(app.shown("HouseBanner").is_null());

    // Going back home plays the break, and 47 frames take it to its end. The promotion box is
    // checked after the card is closed.
    app.run("click Ret_1\nframes 47");
    EXPECT_FALSE(app.shown("HouseFullScreen").is_null());
    app.run("click closeAd");
    EXPECT_FALSE(app.shown("RIVEZUDAV_Button").is_null());
    EXPECT_TRUE(app.shown("HouseBanner").is_null());
    EXPECT_EQ(app.var("showRIVEZUDAV"), 0);

    // The last break used up the loaded advertisement, so this waits for the next one before
    // leaving and coming home again.
    app.run("wait 1600\nclick T_2\nframes 2\nclick Ret_2\nframes 47\nclick closeAd");
    EXPECT_TRUE(app.shown("RIVEZUDAV_Button").is_null());
    EXPECT_FALSE(app.shown("HouseBanner").is_null());
}

// Repeats the first homecoming to get the box up, then checks that closing it restores the banner
// without leaving the home screen.
TEST(AdBreakOnHome, ThePromotionBoxClosesByItsOwnButtonAndBringsTheBannerBack) {
    app_test::App app;
    app.run("wait 1600\nclick T_1\nframes 2\nclick Ret_1\nframes 47\nclick closeAd");
    ASSERT_FALSE(app.shown("RIVEZUDAV_Button").is_null());
    app.run("press XadsButton#2\nup 444 100\nframes 1");
    EXPECT_TRUE(app.shown("RIVEZUDAV_Button").is_null());
    EXPECT_FALSE(app.shown("HouseBanner").is_null());
    EXPECT_EQ(app.state()["screen"], "T_0");
}

// Leaves once before any frame and once at five, both short of look 18 where the advertisement
// would show. The 60 frames afterwards exceed a whole break, so a piece that survived the page
// change would have shown its card by then.
TEST(AdBreakPiece, LeavingThePageEndsItWithoutAnAdvertisement) {
    for (int framesBeforeLeaving : {0, 5}) {
        SCOPED_TRACE(framesBeforeLeaving);
        app_test::App app;
        app.run("wait 1600");
        app.root().playAdBreak();
        app.run("frames " + std::to_string(framesBeforeLeaving));
        app.root().goToScreen("T_1");
        app.run("frames 60");
        EXPECT_TRUE(app.shown("AdBreak").is_null());
        EXPECT_TRUE(app.shown("HouseFullScreen").is_null());
        EXPECT_EQ(app.var("ads")["fullScreen"]["loaded"], true) << "the advertisement waits for another break";
    }
}

} // namespace
