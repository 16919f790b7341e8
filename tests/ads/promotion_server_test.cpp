// promotion_server_test.cpp: the whole game with its exit panel loading from a hostile server on 127.0.0.1: every
// item ends as the loading failure or a refused link, the panel stays usable and nothing else in the game changes.
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "platform/web_loader.h"
#include "support/app_harness.h"
#include "support/local_http_server.h"

namespace {

using platform_test::Answer;

// Compared whole with the text of infoBox, in the wait as well as in the assertion, so a changed
// wording in the game first costs the full wait and then fails the test.
constexpr char kFailure[] =
    "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

// Runs frames, giving the server real time between them, until `done` holds (at most ten seconds).
void settle(app_test::App& app, const std::function<bool()>& done) {
    // A steady clock keeps the limit right when the system time is changed. Reaching the limit is
    // not reported, so callers must assert afterwards what they waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        app.run("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(HostileServer, LeavesThePanelUsableAndTheGameAsItWas) {
    Answer stall{200, std::string(4000, '\xff')};
    stall.stallAfter = 10;
    // The three pictures fail in three ways: a missing file, 3u << 20 (3,145,728) bytes of 0xff
    // that form no JPEG, and an answer that stalls. The links try a local file, a script and a
    // redirect to a file.
    platform_test::LocalHttpServer server({
        {"/drive/1.jpg", {404, "gone"}},
        {"/drive/1.txt", {200, "file:///etc/passwd"}},
        {"/drive/2.jpg", {200, std::string(3u << 20, '\xff')}},
        {"/drive/2.txt", {200, "javascript:alert(1)"}},
        {"/drive/3.jpg", stall},
        {"/drive/3.txt", {302, "", {"Location: file:///etc/passwd"}}},
    });
    // Both limits stay well under the ten seconds of settle, so the stalled picture fails while
    // the test is still waiting for it.
    platform::LoadLimits limits;
    limits.stallTimeoutMs = 1000;
    limits.totalTimeoutMs = 3000;
    // The options take only a pointer to the loader. Declared in this order, the app is destroyed
    // first, then the loader, then the server it talks to.
    platform::WebLoader loader(server.address(), limits);
    app_test::AppOptions options;
    options.promotionLoader = &loader;
    app_test::App app(options);
    app.run("click buttom_ArEn\nframes 2");
    // Taken after the switch to English, because the language flag is itself a stored record and
    // would otherwise show up as a difference at the end.
    const nlohmann::json recordsBefore = app.records();
    app.run("press exit_btn\nframes 1");
    // Each picture's failure brings its arrow back; the texts end on their own, before the stalled picture.
    settle(app, [&app] {
        return !app.shown("btnLoad1Ax").is_null() && !app.shown("btnLoad2Ax").is_null() &&
               !app.shown("btnLoad3Ax").is_null() && app.shown("infoBox")["text"] == kFailure &&
               app.shown("textA2")["text"] != "";
    });
    EXPECT_EQ(app.shown("infoBox")["text"], kFailure);
    EXPECT_EQ(app.shown("textA1")["text"], "file:///etc/passwd");
    EXPECT_EQ(app.shown("textA2")["text"], "javascript:alert(1)");
    EXPECT_EQ(app.shown("textA3")["text"], "") << "a redirect to a file loads nothing";
    // The first two links are displayed as they were served, so this shows that a displayed link
    // is still not opened when its scheme is refused.
    app.run("click demo1Ax\nclick demo2Ax\nclick demo3Ax");
    EXPECT_TRUE(app.openedAddresses().empty());
    for (const char* arrow : {"btnLoad1Ax", "btnLoad2Ax", "btnLoad3Ax"})
        EXPECT_FALSE(app.shown(arrow).is_null()) << arrow << " can try again";
    app.run("click btnLoad1Ax");
    EXPECT_EQ(app.shown("infoBox")["text"], "Loading starts...");
    // Nothing waits for the retry begun above, so the panel is left without first seeing how that
    // load ends.
    app.run("press button_No\nframes 2\nclick T_1\nframes 2");
    EXPECT_EQ(app.state()["screen"], "T_1") << "the game goes on";
    EXPECT_EQ(app.records(), recordsBefore);
}

TEST(GoodServer, ItsItemsShowAsTheGamesOwnDo) {
    std::map<std::string, Answer> answers;
    for (int n = 1; n <= 3; ++n) {
        // Item n is served from asset picture n + 3, so /drive/1.jpg answers with the content of
        // 4.jpg. An asset that cannot be opened gives an empty body here, not an error.
        const std::string file = std::string(NABIH_ASSETS_DIR) + "/promotion/drive/" + std::to_string(n + 3);
        std::ifstream jpg(file + ".jpg", std::ios::binary);
        answers["/drive/" + std::to_string(n) + ".jpg"] = {200, std::string(std::istreambuf_iterator<char>(jpg), {})};
        answers["/drive/" + std::to_string(n) + ".txt"] = {200, "https://example.com/served/" + std::to_string(n)};
    }
    platform_test::LocalHttpServer server(answers);
    // The address ends in a slash here but not in the hostile test, and both forms must reach the
    // same /drive/ paths.
    platform::WebLoader loader(server.address() + "/");
    app_test::AppOptions options;
    options.promotionLoader = &loader;
    app_test::App app(options);
    app.run("press exit_btn");
    settle(app, [&app] { return !app.shown("promotionPicture3").is_null() && app.shown("infoBox").is_null(); });
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(app.shown("promotionPicture" + std::to_string(n)).is_null()) << n;
    EXPECT_TRUE(app.shown("infoBox").is_null());
    app.run("click promotionPicture2");
    // Comparing the whole list also proves that loading and showing the items opened no address by
    // themselves.
    EXPECT_EQ(app.openedAddresses(), std::vector<std::string>{"https://example.com/served/2"});
}

} // namespace
