// house_ads_test.cpp: the house service's banner strip and full-screen card, on virtual time.
#include <algorithm>

#include <gtest/gtest.h>

#include "ads/house_ads.h"
#include "ads_support.h"

namespace {

// Exercises the house advertising service inside a whole game, on virtual time, so its delays can
// be stepped over exactly. Both its banner strip and its full-screen card offer one of the game's
// own games at a time, and a tap on either opens that game. The tests bracket each delay with a
// wait just short of it and one just past it, then read position, label and service state.
// lookLabel gives a label of the form "Ar:WCircles", language before game, or an empty text when
// the shown piece has no label.
std::string lookLabel(app_test::App& app, const std::string& name) {
    return app.shown(name).value("lookLabel", "");
}

TEST(HouseBanner, ArrivesAfterADelayAcrossTheBottomOfTheStage) {
    app_test::App app;
    // At 900 the view is still missing and at 1100 it is there, so the delay lies between the two.
    app.run("wait 900");
    EXPECT_TRUE(app.shown("HouseBanner").is_null()) << "still loading";
    app.run("wait 200");
    const auto banner = app.shown("HouseBanner");
    ASSERT_FALSE(banner.is_null());
    EXPECT_EQ(banner["x"], 0);
    // 740 plus the height of 60 makes 800, the full height of the stage, so the strip sits on the
    // bottom edge.
    EXPECT_EQ(banner["y"], 740);
    EXPECT_EQ(banner["w"], 480);
    EXPECT_EQ(banner["h"], 60);
    EXPECT_EQ(app.var("ads")["banner"]["visible"], true);
}

TEST(HouseBanner, WithInstantTimingsItIsThereAfterTheFirstFrame) {
    app_test::AppOptions options;
    // Even with instant timings the view comes with a frame and not during the launch, so the
    // service still follows the order of a slow one.
    options.adService = ads::houseAds(ads::kInstantHouseTimings);
    app_test::App app(options);
    EXPECT_TRUE(app.shown("HouseBanner").is_null()) << "the launch step's hideBanner comes before the view";
    app.run("frames 1");
    EXPECT_FALSE(app.shown("HouseBanner").is_null());
    EXPECT_EQ(app.var("ads")["banner"]["visible"], true);
}

TEST(HouseBanner, HidesAndShowsOnRequest) {
    app_test::App app;
    app.root().hideBanner(); // before the view exists: nothing to hide, nothing breaks
    app.run("wait 1100");
    app.root().hideBanner();
    app.run("frames 1");
    EXPECT_TRUE(app.shown("HouseBanner").is_null());
    EXPECT_EQ(app.var("ads")["banner"]["visible"], false);
    // The banner is expected back at once, with no frame run between the request and the check.
    app.root().showBanner();
    EXPECT_FALSE(app.shown("HouseBanner").is_null());
}

TEST(HouseBanner, ComesBackAfterAScreenClearsThePieces) {
    app_test::App app;
    app.run("wait 1100");
    // Clearing the pieces takes the banner out of the display tree behind the service's back.
    // Showing it again must put it back, not merely make the detached strip visible.
    app.runtime().pieces().removeAllChildren();
    app.root().hideBanner();
    app.root().showBanner();
    EXPECT_FALSE(app.shown("HouseBanner").is_null());
}

TEST(HouseBanner, ShowsTheFreeGamesInTurnInThePlayersLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> turns;
    };
    // Each list runs one turn past its end to check that the sequence wraps: Arabic returns to its
    // first game after three turns, English after two.
    const Case cases[] = {
        {"Ar", {"Ar:WCircles", "Ar:HEXA_GAME", "Ar:Cards_Ga", "Ar:WCircles"}},
        // The word-circle game is offered in Arabic only, so the English banner leaves it out.
        {"En", {"En:HEXA_GAME", "En:Cards_Ga", "En:HEXA_GAME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        app_test::App app;
        if (std::string(c.language) == "En") ads_test::useEnglish(app);
        app.run("wait 1100");
        for (const std::string& turn : c.turns) {
            EXPECT_EQ(lookLabel(app, "HouseBanner"), turn);
            // A turn lasts 8000, so the checks fall at 1100, 9100, 17100 and so on, each shortly
            // after a change.
            app.run("wait 8000");
        }
    }
}

TEST(HouseFullScreen, LoadsShowsAndIsDismissedByItsCloseControl) {
    app_test::App app;
    // The card is not loaded at 1400 but is at 1600, later than the banner; tests that need both
    // wait 1600.
    app.run("wait 1400");
    EXPECT_EQ(app.var("ads")["fullScreen"]["loaded"], false);
    app.run("wait 200");
    EXPECT_EQ(app.var("ads")["fullScreen"]["loaded"], true);

    app.root().playTap();
    app.root().showFullScreenAd();
    const auto card = app.shown("HouseFullScreen");
    ASSERT_FALSE(card.is_null());
    EXPECT_EQ(card["w"], 480);
    EXPECT_EQ(card["h"], 800);
    EXPECT_EQ(card["lookLabel"], "Ar:WCircles");
    EXPECT_EQ(app.audio().events.back(), "stop all");
    EXPECT_EQ(app.var("ads")["fullScreen"]["showing"], true);

    app.run("click closeAd");
    EXPECT_TRUE(app.shown("HouseFullScreen").is_null());
    EXPECT_EQ(app.state()["screen"], "T_0") << "closing the card goes nowhere";
    EXPECT_EQ(app.var("ads")["fullScreen"]["showing"], false);
    // Showing uses the advertisement up: after closing, loaded is false again until the next one
    // arrives.
    EXPECT_EQ(app.var("ads")["fullScreen"]["loaded"], false);
    // The dismissal asked for the next one, which arrives as the first did; it shows the next game.
    app.run("wait 1600");
    EXPECT_EQ(app.var("ads")["fullScreen"]["loaded"], true);
    app.root().showFullScreenAd();
    // The card moves on with each advertisement, so the second one offers the game after WCircles.
    EXPECT_EQ(lookLabel(app, "HouseFullScreen"), "Ar:HEXA_GAME");
}

TEST(HouseFullScreen, TheCardTakesEveryTapWhileShown) {
    app_test::App app;
    app.run("wait 1600");
    app.root().showFullScreenAd();
    // The middle of the 480 by 800 stage, where the home page would otherwise take the tap.
    auto* target = app.runtime().pointerTargetAt({240, 400});
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "HouseFullScreen");
}

TEST(HouseFullScreen, TheBannerTurningGamesStaysBelowTheCard) {
    app_test::App app;
    app.run("wait 1600");
    app.root().showFullScreenAd();
    // Long enough for the banner to change its game while the card is up. The change must not lift
    // the strip above the card.
    app.run("wait 8000");
    // 770 lies inside the strip, which covers 740 to 800, so a banner on top would be the target
    // here.
    auto* target = app.runtime().pointerTargetAt({240, 770});
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "HouseFullScreen");
}

TEST(HouseFullScreen, NotLoadedYetShowsNothingAndKeepsTheSounds) {
    app_test::App app;
    app.root().playTap();
    // Shown at time zero, before the first load is finished: no card may appear, and the sounds
    // must not be stopped for nothing.
    app.root().showFullScreenAd();
    EXPECT_TRUE(app.shown("HouseFullScreen").is_null());
    EXPECT_EQ(std::count(app.audio().events.begin(), app.audio().events.end(), "stop all"), 0);
}

TEST(HouseAds, ATapOnTheBannerOrTheCardOpensTheGameItShows) {
    struct Case {
        const char* what;
        const char* language;
        const char* ad;
        const char* game;
        bool bannerAfter;
    };
    const Case cases[] = {
        // The word-circle level select and the hexagon game's way in hide the banner, wherever the player comes from.
        {"the Arabic banner", "Ar", "HouseBanner", "WCircles", false},
        {"the English banner", "En", "HouseBanner", "HEXA_GAME", false},
        {"the Arabic card", "Ar", "HouseFullScreen", "WCircles", false},
        {"the English card", "En", "HouseFullScreen", "HEXA_GAME", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app_test::App app;
        if (std::string(c.language) == "En") app.run("click buttom_ArEn");
        // By 1600 both the banner and the card have arrived, so one wait serves all four cases.
        app.run("wait 1600");
        if (std::string(c.ad) == "HouseFullScreen") app.root().showFullScreenAd();
        ASSERT_EQ(lookLabel(app, c.ad), std::string(c.language) + ":" + c.game);
        // Forgets the sounds made so far, the language button's among them, so an SButton found
        // below belongs to the tap on the advertisement.
        app.audio().events.clear();
        app.run(std::string("click ") + c.ad + "\nframes 1");
        EXPECT_EQ(app.state()["screen"], c.game);
        EXPECT_TRUE(app.shown("HouseFullScreen").is_null()) << "the card closes first";
        EXPECT_EQ(app.var("ads")["fullScreen"]["showing"], false);
        EXPECT_EQ(app.var("ads")["banner"]["visible"], c.bannerAfter);
        // The home page's tick list must be empty after leaving, or its work would go on behind
        // the opened game.
        EXPECT_TRUE(app.var("homeTicks").empty()) << "left as the home page's game buttons leave it";
        EXPECT_NE(std::ranges::find(app.audio().events, "SButton"), app.audio().events.end());
    }
}

TEST(HouseBanner, FollowsALanguageSwitchAtOnce) {
    app_test::App app;
    app.run("wait 1100");
    ASSERT_EQ(lookLabel(app, "HouseBanner"), "Ar:WCircles");
    // WCircles is not offered in English, so the banner cannot just translate its label: it has to
    // move to HEXA_GAME, and without waiting for its turn to end.
    app.run("click buttom_ArEn\nframes 8");
    EXPECT_EQ(lookLabel(app, "HouseBanner"), "En:HEXA_GAME");
}

} // namespace
