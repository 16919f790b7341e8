// promotion_items_test.cpp: the exit panel's promotion items, driven by a scripted loader: the loads each opening
// starts, the loading messages, the arrow buttons, the pictures laid over their places, and the taps on links.
#include <fstream>

#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace {

using Type = engine::LoadEvent::Type;

// Plays the part of the network for the exit panel's promotion items: no load finishes unless a
// test says so. Opening the panel registers its loads with the scripted loader; send and sendText
// queue an event for one of them, and the game picks it up when frames are run, so a run follows
// the events before anything is checked. The checks read the message box, the arrows, the laid
// pictures and the list of opened addresses. The last test uses the bundled files instead.
constexpr char kArrowHint[] = "Click the arrow button to load an image.";
constexpr char kFailure[] =
    "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

// Keeps one loader and one game per test. The game only gets a pointer to the loader, so the
// loader has to outlive it.
class PromotionItemsTest : public ::testing::Test {
protected:
    // The variant decides which three items the panel offers; a derived fixture passes the other
    // one and keeps all the helpers.
    explicit PromotionItemsTest(ads::PanelVariant variant = ads::PanelVariant::FirstThreeItems) {
        app_test::AppOptions options;
        options.promotionLoader = &loader;
        options.exitPanelVariant = variant;
        app = std::make_unique<app_test::App>(options);
    }

    /// Opens the panel on the home page, in English unless told otherwise.
    void open(bool english = true) {
        // The game starts in Arabic, so English takes one press of the language button before the
        // panel opens. The frame at the end lets the panel settle before the test looks.
        app->run(std::string(english ? "click buttom_ArEn\n" : "") + "press exit_btn\nframes 1");
    }

    // Queues one event for the load of this path that is running now. Only a completed ".jpg" gets
    // a bitmap. A path with no live load gives id 0 and fails the test, but the assertion returns
    // from this helper only, not from its caller.
    void send(const std::string& path, Type type, std::uint64_t loaded = 0, std::uint64_t total = 0) {
        engine::LoadEvent event;
        event.request = loader.live(path);
        ASSERT_NE(event.request, 0u) << "no live load of " << path;
        event.type = type;
        event.loadedBytes = loaded;
        event.totalBytes = total;
        if (type == Type::Completed && path.ends_with(".jpg")) event.picture = picture();
        loader.pending.push_back(event);
    }
    // Completes a load with text, for the ".txt" files that hold an item's link.
    void sendText(const std::string& path, const std::string& text) {
        engine::LoadEvent event;
        event.request = loader.live(path);
        ASSERT_NE(event.request, 0u) << "no live load of " << path;
        event.type = Type::Completed;
        event.text = text;
        loader.pending.push_back(event);
    }
    static std::shared_ptr<const engine::Bitmap> picture() {
        auto made = std::make_shared<engine::Bitmap>();
        made->width = 4;
        made->height = 3;
        // Twelve pixels for 4 by 3: the count has to match width times height.
        made->pixels.assign(12, 0xFF2080C0u);
        return made;
    }
    // A hidden box gives "(hidden)", so it cannot be mistaken for a visible box with no text.
    std::string info() {
        const nlohmann::json box = app->shown("infoBox");
        return box.is_null() ? "(hidden)" : box.value("text", "");
    }
    // Reaches the box through the panel itself, because the reported state leaves it out while it
    // is hidden and its text still has to be read.
    std::shared_ptr<engine::TextField> infoBox() {
        for (const auto& piece : app->runtime().pieces().children())
            if (auto* panel = dynamic_cast<engine::Picture*>(piece.get()); panel && panel->name() == "ExitClipe")
                return panel->part<engine::TextField>("infoBox");
        return nullptr;
    }
    // Counts the requests not marked as cancelled, which is how the tests see that the panel has
    // let go of its loads.
    int liveLoads() {
        int n = 0;
        for (const auto& [id, request] : loader.requests)
            n += request.cancelled ? 0 : 1;
        return n;
    }

    // Declared before the game and therefore destroyed after it, so a panel still open at the end
    // of a test can cancel its loads.
    engine::ScriptedLoader loader;
    std::unique_ptr<app_test::App> app;
};

TEST_F(PromotionItemsTest, OpeningStartsTheThreeTextsAndPicturesAndAsksForTheArrow) {
    EXPECT_TRUE(loader.requests.empty()) << "nothing loads before the panel opens";
    open();
    std::vector<std::string> paths;
    for (const auto& [id, request] : loader.requests)
        paths.push_back(request.path);
    // The three texts are asked for first, then the three pictures, one request each.
    EXPECT_EQ(paths, (std::vector<std::string>{"drive/1.txt", "drive/2.txt", "drive/3.txt", "drive/1.jpg",
                                               "drive/2.jpg", "drive/3.jpg"}));
    EXPECT_EQ(info(), kArrowHint);
    for (const char* arrow : {"btnLoad1Ax", "btnLoad2Ax", "btnLoad3Ax"})
        EXPECT_FALSE(app->shown(arrow).is_null());
}

TEST_F(PromotionItemsTest, ProgressShowsWholeKilobytes) {
    open();
    struct Case {
        std::uint64_t loaded, total;
        const char* shown;
    };
    // Sizes are divided by 1024 and rounded down: 1023 gives 0, 2047 gives 1, and 1536 of 3072
    // reads as 1 of 3.
    const Case cases[] = {{0, 0, "Loading: 0 KB of 0 KB."},
                          {1023, 2047, "Loading: 0 KB of 1 KB."},
                          {1536, 3072, "Loading: 1 KB of 3 KB."},
                          {2097152, 2097152, "Loading: 2048 KB of 2048 KB."}};
    for (const Case& c : cases) {
        send("drive/2.jpg", Type::Progress, c.loaded, c.total);
        app->run("frames 1");
        EXPECT_EQ(info(), c.shown);
    }
}

TEST_F(PromotionItemsTest, AFailureSaysSoAndTheArrowRetries) {
    open();
    // Kept to compare with the retry: a larger id for the same path shows that a new request was
    // made and the failed one was not reused.
    const std::uint64_t failed = loader.live("drive/1.jpg");
    send("drive/1.jpg", Type::Failed);
    app->run("frames 1");
    EXPECT_EQ(info(), kFailure);
    app->run("click btnLoad1Ax\nframes 1");
    EXPECT_EQ(info(), "Loading starts...");
    EXPECT_TRUE(app->shown("btnLoad1Ax").is_null()) << "the arrow hides while its retry runs";
    EXPECT_GT(loader.live("drive/1.jpg"), failed) << "a new load of the same picture";
    // The path now leads to the retry's request, so this event fails the second load and not the
    // first again.
    send("drive/1.jpg", Type::Failed);
    app->run("frames 1");
    EXPECT_EQ(info(), kFailure);
    EXPECT_FALSE(app->shown("btnLoad1Ax").is_null()) << "after another failure the arrow can retry again";
    // A third attempt succeeds, so earlier failures must not keep the picture from being laid.
    app->run("click btnLoad1Ax\nframes 1");
    send("drive/1.jpg", Type::Completed);
    app->run("frames 1");
    EXPECT_FALSE(app->shown("promotionPicture1").is_null());
}

TEST_F(PromotionItemsTest, TheFirstPictureToArriveTakesItsPlaceAndHidesTheMessages) {
    open();
    send("drive/2.jpg", Type::Completed);
    app->run("frames 1");
    const nlohmann::json place = app->shown("demo2Ax"), laid = app->shown("promotionPicture2");
    ASSERT_FALSE(laid.is_null());
    // The test bitmap is only 4 by 3, so equal width and height also show that the picture is
    // stretched to its place.
    for (const char* key : {"x", "y", "w", "h"})
        EXPECT_EQ(laid[key], place[key]) << key;
    EXPECT_EQ(info(), "(hidden)");
    // Hiding the box also empties it, so an old message is not left behind.
    EXPECT_EQ(infoBox()->text(), "");
    EXPECT_TRUE(app->shown("btnLoad2Ax").is_null()) << "an arrived picture has nothing to retry";
    // Another item is still loading. Its progress is written to the box but must not bring the box
    // back over the pictures.
    send("drive/3.jpg", Type::Progress, 4096, 8192);
    app->run("frames 1");
    EXPECT_EQ(info(), "(hidden)");
    EXPECT_EQ(infoBox()->text(), "Loading: 4 KB of 8 KB.") << "later messages go to the hidden box";
}

TEST_F(PromotionItemsTest, ATapOpensOnlyAWholeWebAddress) {
    struct Case {
        const char* text;
        bool opens;
    };
    // Only http and https addresses that fill the whole text may open. Another scheme, a second
    // address after a space or line break, or a character in front rules the text out.
    const Case cases[] = {{"https://example.com/nabih/cards", true},
                          {"http://example.com/a?b=1#c", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://example.com/a https://example.com/b", false},
                          {"https://example.com/a\nhttps://example.com/b", false},
                          {"-https://example.com", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old game goes first because it still points at the loader, which is replaced on the
        // next line.
        app.reset();
        loader = engine::ScriptedLoader{};
        app_test::AppOptions options;
        options.promotionLoader = &loader;
        app = std::make_unique<app_test::App>(options);
        open();
        sendText("drive/1.txt", c.text);
        // The first tap lands on the empty place, before any picture has arrived; the link alone
        // must be enough to open.
        app->run("frames 1\nclick demo1Ax");
        send("drive/1.jpg", Type::Completed);
        app->run("frames 1\nclick promotionPicture1\nframes 1");
        // A good link is expected twice, once from the tap on the place and once from the tap on
        // the picture laid over it.
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{c.text, c.text} : std::vector<std::string>{};
        EXPECT_EQ(app->openedAddresses(), expected);
        EXPECT_EQ(app->state()["screen"], "T_0");
        EXPECT_FALSE(app->shown("ExitClipe").is_null()) << "the panel stays usable";
    }
}

TEST_F(PromotionItemsTest, ALinkShowsOnOneItemCutToFit) {
    open();
    // 20 characters of address and 80 more make 100, too long for the display.
    const std::string longLink = "https://example.com/" + std::string(80, 'a');
    sendText("drive/1.txt", longLink);
    sendText("drive/2.txt", "https://example.com/two");
    send("drive/3.txt", Type::Failed);
    app->run("frames 1");
    EXPECT_EQ(app->shown("textA1")["text"], ads::shownLink(longLink));
    EXPECT_TRUE(ads::shownLink(longLink).ends_with("…"));
    // The size is in bytes, and the ellipsis takes three of them in UTF-8, so the cut must remove
    // more than that.
    EXPECT_LT(ads::shownLink(longLink).size(), longLink.size());
    EXPECT_EQ(app->shown("textA2")["text"], "https://example.com/two");
    EXPECT_EQ(app->shown("textA3")["text"], "") << "a text that did not arrive leaves its display as placed";
    app->run("click demo1Ax");
    EXPECT_EQ(app->openedAddresses(), std::vector<std::string>{longLink}) << "the whole link opens";
}

TEST_F(PromotionItemsTest, ClosingThePanelStopsItsLoadsAndNoLateEventReachesIt) {
    open();
    send("drive/1.jpg", Type::Progress, 1024, 4096);
    app->run("frames 1");
    // Three texts and three pictures; the progress event has ended none of them.
    ASSERT_EQ(liveLoads(), 6);
    // These completions are queued with no frame run yet, so they are still waiting when the panel
    // is told to close.
    for (const char* path : {"drive/1.jpg", "drive/2.txt"})
        send(path, Type::Completed);
    app->run("press button_No\nframes 5");
    EXPECT_EQ(liveLoads(), 0);
    // Nothing may stay in the queue for the closed panel, neither of the two completions included.
    EXPECT_TRUE(loader.takeEvents().empty());
    app->run("key back\nframes 1");
    // The same game opens the panel again: six new loads, the first hint and no picture carried
    // over from the last time.
    EXPECT_EQ(liveLoads(), 6) << "every opening loads afresh";
    EXPECT_EQ(info(), kArrowHint);
    EXPECT_TRUE(app->shown("promotionPicture1").is_null());
}

TEST_F(PromotionItemsTest, LeavingTheHomePageStopsTheLoads) {
    open();
    // Leaves without pressing the no button, so the loads must stop with the page and not only
    // with that button.
    app->root().goToScreen("T_1");
    app->run("frames 2");
    EXPECT_EQ(liveLoads(), 0);
}

TEST_F(PromotionItemsTest, SpeaksArabicOnArabicPages) {
    open(false);
    EXPECT_EQ(info(), "اضغط زر السهم لتحميل الصورة.");
    send("drive/1.jpg", Type::Progress, 2048, 5120);
    app->run("frames 1");
    // The Arabic message divides as the English one does: 2048 bytes give 2 and 5120 give 5.
    EXPECT_EQ(info(), "جارٍ التحميل: 2 كيلوبايت من 5 كيلوبايت.");
    EXPECT_EQ(infoBox()->style().font, "Noto Naskh Arabic");
}

TEST_F(PromotionItemsTest, TheHintHandsOverAfterTheOpeningAndComesBack) {
    open();
    EXPECT_FALSE(app->shown("h1nt12").is_null());
    // Opening has already run one frame, so this makes 73, the last stretch in which the hint
    // button is still there.
    app->run("frames 72");
    EXPECT_FALSE(app->shown("h1nt12").is_null());
    app->run("frames 2");
    EXPECT_TRUE(app->shown("h1nt12").is_null()) << "after 74 looks the hint button goes";
    // The hand has left its resting look 1, so it has taken over while the button is away.
    EXPECT_GE(app->shown("h1nt1xxx2")["look"].get<int>(), 2);
    // Enough frames for the hand to play through to its last look, where it gives the turn back to
    // the button and returns to look 1.
    app->run("frames 200");
    EXPECT_FALSE(app->shown("h1nt12").is_null()) << "on the hand's last look it comes back";
    EXPECT_EQ(app->shown("h1nt1xxx2")["look"], 1) << "and the hand rests";
}

// The same fixture with the panel variant that offers items 4 to 6.
class LastThreeItems : public PromotionItemsTest {
protected:
    LastThreeItems() : PromotionItemsTest(ads::PanelVariant::LastThreeItems) {}
};

TEST_F(LastThreeItems, LoadItemsFourToSixAndLinkTheDeveloperPageByNumber) {
    open();
    for (const char* path : {"drive/4.txt", "drive/5.jpg", "drive/6.jpg"})
        EXPECT_NE(loader.live(path), 0u) << path;
    // An id of 0 means no live load: the first variant's items must not be fetched here as well.
    EXPECT_EQ(loader.live("drive/1.jpg"), 0u);
    app->run("click ourApps1m1");
    EXPECT_EQ(app->openedAddresses(), std::vector<std::string>{ads::developerPage(ads::PanelVariant::LastThreeItems)});
    EXPECT_NE(ads::developerPage(ads::PanelVariant::LastThreeItems),
              ads::developerPage(ads::PanelVariant::FirstThreeItems));
}

// The game's own folder, as headless runs and the default build use it: real items with no network.
TEST(BundledPromotion, BothVariantsShowTheirThreeItemsAtOnce) {
    for (const auto variant : {ads::PanelVariant::FirstThreeItems, ads::PanelVariant::LastThreeItems}) {
        // The number of the variant's first file. Slots on the panel run from 1 to 3 in both
        // variants, so a slot's file is first + slot - 1: slot 3 of the last three reads 4 + 3 - 1
        // = 6.
        const int first = variant == ads::PanelVariant::FirstThreeItems ? 1 : 4;
        SCOPED_TRACE(first);
        // No scripted loader is set, so the game uses its own and the pictures must be there one
        // frame after opening.
        app_test::AppOptions options;
        options.exitPanelVariant = variant;
        app_test::App app(options);
        app.run("click buttom_ArEn\npress exit_btn\nframes 1");
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string n = std::to_string(slot);
            EXPECT_FALSE(app.shown("promotionPicture" + n).is_null()) << slot;
            const std::string link = app.shown("textA" + n).value("text", "");
            std::ifstream file(std::string(NABIH_ASSETS_DIR) + "/promotion/drive/" + std::to_string(first + slot - 1) +
                               ".txt");
            std::string written;
            std::getline(file, written);
            // The display must equal the file's first line unshortened, so the bundled links have
            // to be short enough to fit.
            EXPECT_EQ(link, written);
            EXPECT_TRUE(engine::isWebAddress(link)) << link;
            app.run("click promotionPicture" + n);
            // An assertion, because back() on an empty list would be undefined.
            ASSERT_FALSE(app.openedAddresses().empty());
            EXPECT_EQ(app.openedAddresses().back(), link);
        }
        EXPECT_TRUE(app.shown("infoBox").is_null());
        // Guards against one item filling more than one slot.
        EXPECT_NE(app.shown("textA1")["text"], app.shown("textA2")["text"]);
    }
}

} // namespace
