// screen_updates_test.cpp: the game's frames redrawn only where they changed match whole frames, through an
// animation and a change of language, so nothing is left stale on the screen.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/compose.h"
#include "platform/cairo_canvas.h"
#include "support/app_harness.h"

namespace {

class ScreenUpdates : public ::testing::Test {
protected:
    /// Runs frames one by one, bringing the kept screen up to date after each, as the window does.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            app.run("frames 1");
            compositor.update(app.runtime().stage(), screen, {});
        }
    }
    void act(const std::string& line) {
        app.run(line);
        compositor.update(app.runtime().stage(), screen, {});
    }
    /// Whether the kept screen is the frame a whole composition draws now.
    ::testing::AssertionResult upToDate() {
        platform::CairoCanvas whole(480, 800);
        engine::compose(app.runtime().stage(), whole, {});
        for (int y = 0; y < 800; ++y)
            if (std::memcmp(row(screen, y), row(whole, y), 480 * 4) != 0)
                return ::testing::AssertionFailure() << "row " << y << " is stale";
        return ::testing::AssertionSuccess();
    }
    static const std::uint8_t* row(const platform::CairoCanvas& c, int y) {
        return c.pixels() + static_cast<std::ptrdiff_t>(y) * c.stride();
    }
    std::vector<std::uint8_t> snapshot() const {
        return {screen.pixels(), screen.pixels() + static_cast<std::ptrdiff_t>(screen.stride()) * 800};
    }

    app_test::App app;
    engine::Compositor compositor;
    platform::CairoCanvas screen{480, 800};
};

TEST_F(ScreenUpdates, TheExitPanelsAnimationLeavesNothingStale) {
    play(40);
    ASSERT_TRUE(upToDate()) << "home page, banner shown";
    act("press exit_btn");
    for (int step = 0; step < 6; ++step) {
        play(10);
        ASSERT_TRUE(upToDate()) << "after " << (step + 1) * 10 << " frames of the exit panel";
    }
    act("click button_No");
    play(30);
    EXPECT_TRUE(upToDate()) << "back on the home page";
}

TEST_F(ScreenUpdates, ALanguageSwitchRedrawsEveryPictureItChanged) {
    play(40);
    const auto arabic = snapshot();
    act("click buttom_ArEn");
    play(10);
    EXPECT_TRUE(upToDate());
    EXPECT_TRUE(snapshot() != arabic) << "the page reads in English now";
    act("click buttom_ArEn");
    play(10);
    EXPECT_TRUE(upToDate());
}

} // namespace
