// advertising_test.cpp: the launch's set-up, the request tags, and a missing or failing service.
#include <algorithm>

#include <gtest/gtest.h>

#include "ads_support.h"

namespace {

using ads_test::FakeRun;
using Calls = std::vector<std::string>;

// Checks what the game asks of an advertising service, by running it on a fake that logs each call
// by name. Building a FakeRun launches the whole game, so the launch's calls are already in the
// log when a test body goes on; the test then acts through the root, or fires the fake's events by
// hand, and compares counts or order. The last tests take the service away or make single calls
// fail, and expect the game to carry on. indexOf gives the place of the first matching entry, or
// the log's size when there is none.
std::ptrdiff_t indexOf(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

TEST(AdSetUp, TagsEveryRequestForChildrenBeforeInitialising) {
    // The configuration is emptied before the launch sees the service, so the tags found
    // afterwards must have been set by the launch and not by the fake's starting values.
    FakeRun run([](ads_test::FakeAdService& s, ads_test::CallLog&) { s.configuration = {}; });
    const Calls& calls = run.log.calls;
    EXPECT_TRUE(run.service->configuration.tagForUnderAgeOfConsent);
    EXPECT_TRUE(run.service->configuration.tagForChildDirectedTreatment);
    const Calls order = {"setUp", "requestConfiguration", "setRequestConfiguration", "initialize", "createBannerView"};
    // Comparing neighbours is enough to fix the whole order: setUp before requestConfiguration,
    // that before setRequestConfiguration, and so on down to createBannerView.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_LT(indexOf(calls, order[i]), indexOf(calls, order[i + 1])) << order[i] << " before " << order[i + 1];
    const auto tags = run.app->var("ads")["requestConfiguration"];
    EXPECT_EQ(tags["tagForUnderAgeOfConsent"], true);
    EXPECT_EQ(tags["tagForChildDirectedTreatment"], true);
}

TEST(AdSetUp, TheBannerIsPlacedAndShownOnlyOnceItsViewArrives) {
    FakeRun run;
    run.app->run("frames 10");
    // The fake makes its view only when createBanner is called, so ten frames pass with the banner
    // requested but not there.
    EXPECT_EQ(run.log.count("banner.show"), 0);
    EXPECT_EQ(run.app->var("ads")["banner"]["created"], false);
    EXPECT_EQ(run.log.count("banner.hide"), 0) << "there is no banner to hide yet";

    run.service->createBanner();
    const Calls expected = {"banner.setAdUnitId house-banner",   "adaptiveBannerSize", "banner.setAdSize 480x60",
                            "banner.setAlignment bottom centre", "banner.load",        "banner.show"};
    // Takes as many entries from the end of the log as are expected, here six. The launch's
    // earlier calls are left out, but no call may come between these six or after banner.show.
    const Calls tail(run.log.calls.end() - static_cast<std::ptrdiff_t>(expected.size()), run.log.calls.end());
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(run.app->var("ads")["banner"]["visible"], true);

    run.app->root().hideBanner();
    EXPECT_FALSE(run.service->banner->shown);
    run.app->root().showBanner();
    EXPECT_TRUE(run.service->banner->shown);
}

// A service that is slow to make its view must not drop a banner over a page that hid it meanwhile.
TEST(AdSetUp, ABannerMadeAfterAPageHidItStaysHiddenUntilShown) {
    FakeRun run;
    // The click leaves for page T_1, which hides the banner while its view does not exist yet.
    // That wish has to be remembered until the view arrives.
    run.app->run("frames 1\nclick T_1\nframes 2");
    run.service->createBanner();
    // The late view is still loaded, so a later showBanner has something to show, but it is not
    // shown by itself.
    EXPECT_EQ(run.log.count("banner.load"), 1);
    EXPECT_EQ(run.log.count("banner.show"), 0);
    EXPECT_EQ(run.app->var("ads")["banner"]["visible"], false);
    run.app->root().showBanner();
    EXPECT_TRUE(run.service->banner->shown);
}

TEST(AdSetUp, LaunchCreatesTheFullScreenAdOnceAndRequestsOne) {
    FakeRun run;
    EXPECT_EQ(run.log.count("createFullScreenAd house-full-screen"), 1);
    EXPECT_EQ(run.log.count("fullScreen.load"), 1);
    // A second request reuses the object made at launch: the creation count stays at 1 while the
    // load count goes from 1 to 2.
    run.app->root().loadFullScreenAd();
    EXPECT_EQ(run.log.count("createFullScreenAd house-full-screen"), 1);
    EXPECT_EQ(run.log.count("fullScreen.load"), 2);
}

TEST(AdSetUp, AnUnsupportedServiceIsNeverSetUp) {
    // Support is switched off before the launch asks for it, so not even setUp may appear in the
    // log.
    FakeRun run([](ads_test::FakeAdService& s, ads_test::CallLog&) { s.supported = false; });
    for (const char* call : {"setUp", "initialize", "createBannerView", "createFullScreenAd house-full-screen"})
        EXPECT_EQ(run.log.count(call), 0) << call;
    // Without a set-up there is no full-screen object, and these calls must cope with that and
    // leave the ready flag down.
    run.app->root().showFullScreenAd();
    run.app->root().checkFullScreenAd();
    EXPECT_FALSE(run.app->root().fullScreenAdReady);
}

TEST(FullScreenAd, ShowsOnlyWhenLoadedAndCutsOffEverySound) {
    FakeRun run;
    app::AppRoot& root = run.app->root();
    root.playTap();
    root.showFullScreenAd();
    EXPECT_EQ(run.log.count("fullScreen.show"), 0);
    // One load comes from the launch and one from the show that found nothing loaded. Sounds go on
    // in that case, because no advertisement covers the game.
    EXPECT_EQ(run.log.count("fullScreen.load"), 2) << "no advertisement: a new one is requested";
    EXPECT_EQ(std::count(run.app->audio().events.begin(), run.app->audio().events.end(), "stop all"), 0);

    // The fake does not finish a load by itself; the test sets the flag to stand for an
    // advertisement that has arrived.
    run.service->fullScreen->loaded = true;
    root.showFullScreenAd();
    EXPECT_EQ(run.log.count("fullScreen.show"), 1);
    EXPECT_EQ(run.app->audio().events.back(), "stop all");
}

TEST(FullScreenAd, CheckSetsReadyOnlyForALoadedAdvertisement) {
    FakeRun run;
    app::AppRoot& root = run.app->root();
    root.checkFullScreenAd();
    EXPECT_FALSE(root.fullScreenAdReady);
    // A check that finds nothing loaded also asks for a new advertisement, which makes two loads
    // with the launch's own.
    EXPECT_EQ(run.log.count("fullScreen.load"), 2);
    run.service->fullScreen->loaded = true;
    root.checkFullScreenAd();
    EXPECT_TRUE(root.fullScreenAdReady);
    // Once one is loaded, the check only raises the flag; another request here would show up as a
    // third load.
    EXPECT_EQ(run.log.count("fullScreen.load"), 2);
}

TEST(FullScreenAd, DismissalRequestsTheNextOneAtOnce) {
    FakeRun run;
    run.service->fullScreen->loaded = true;
    run.app->root().showFullScreenAd();
    // Counted after the show, so whatever the launch and the show requested is left out and only
    // the events below can change the number.
    const int requests = run.log.count("fullScreen.load");
    run.service->fullScreen->events.shown();
    run.service->fullScreen->events.failedToShow();
    EXPECT_EQ(run.log.count("fullScreen.load"), requests) << "shown and failed-to-show change nothing";
    // Dismissal is the one event of the three that requests a load, so the next advertisement is
    // under way before anything asks to show it.
    run.service->fullScreen->dismiss();
    EXPECT_EQ(run.log.count("fullScreen.load"), requests + 1);
}

TEST(MissingService, EveryCallDoesNothing) {
    app_test::AppOptions options;
    // With noAds there is no service object at all, unlike the unsupported service above, which
    // exists and is asked. Each root method must still be callable in any order.
    options.adService = ads::noAds();
    app_test::App app(options);
    app::AppRoot& root = app.root();
    root.playTap();
    root.showBanner();
    root.hideBanner();
    root.loadFullScreenAd();
    root.showFullScreenAd();
    root.checkFullScreenAd();
    app.run("frames 90");
    EXPECT_FALSE(root.fullScreenAdReady);
    EXPECT_EQ(std::count(app.audio().events.begin(), app.audio().events.end(), "stop all"), 0);
    const auto state = app.var("ads");
    EXPECT_TRUE(state["service"].is_null());
    EXPECT_EQ(state["banner"]["created"], false);
    EXPECT_EQ(state["fullScreen"]["created"], false);
    EXPECT_TRUE(app.shown("HouseBanner").is_null());
}

// One failing call inside the service: that step is dropped, the launch and play go on.
TEST(FailingService, AFailureInAnyCallIsIgnored) {
    // Each entry is a call exactly as the log spells it, arguments included, so "banner.setAdSize
    // 480x60" fails only for that size.
    const char* cases[] = {"isSupported",
                           "setUp",
                           "requestConfiguration",
                           "setRequestConfiguration",
                           "initialize",
                           "createBannerView",
                           "fullScreenAdsAvailable",
                           "createFullScreenAd house-full-screen",
                           "fullScreen.load",
                           "fullScreen.isLoaded",
                           "fullScreen.show",
                           "banner.setAdUnitId house-banner",
                           "banner.setAdSize 480x60",
                           "banner.load",
                           "banner.show",
                           "banner.hide",
                           "*"};
    for (const char* failing : cases) {
        SCOPED_TRACE(failing);
        // The failure is armed in the prepare step, before the launch uses the service. Calls made
        // during the launch are therefore covered as well as those made by the test body.
        FakeRun run([failing](ads_test::FakeAdService&, ads_test::CallLog& log) { log.failing = {failing}; });
        app::AppRoot& root = run.app->root();
        run.service->createBanner();
        // The full-screen object is missing when the failing call kept it from being created, so
        // it is checked before use.
        if (run.service->fullScreen) run.service->fullScreen->loaded = true;
        root.hideBanner();
        root.showBanner();
        root.checkFullScreenAd();
        root.showFullScreenAd();
        root.loadFullScreenAd();
        run.app->run("frames 5");
        (void)run.app->state();
        // A page with an ad break is entered last: its picture must stop playing within 60 frames
        // even when the service fails, or the player would be held there.
        ads_test::enterBreakPage(*run.app, "AdBreak");
        run.app->run("frames 60");
        EXPECT_EQ(run.app->state()["screen"], "AdTest");
        EXPECT_FALSE(ads_test::adBreak(*run.app)->playing()) << "every break comes to rest";
    }
}

TEST(FailingService, ALaterStepStillRunsAfterTheSetUpFails) {
    // The failure cuts off the rest of its own chain, so neither initialize nor createBannerView
    // follows. Creating the full-screen advertisement is a separate step and still runs.
    FakeRun run([](ads_test::FakeAdService&, ads_test::CallLog& log) { log.failing = {"setRequestConfiguration"}; });
    EXPECT_EQ(run.log.count("initialize"), 0);
    EXPECT_EQ(run.log.count("createBannerView"), 0);
    EXPECT_EQ(run.log.count("createFullScreenAd house-full-screen"), 1);
}

} // namespace
