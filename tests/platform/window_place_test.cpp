// window_place_test.cpp: the window's place between runs: the settings file read strictly (a damaged or hostile
// one is passed over whole), written whole, and a remembered place used only where it still fits a display.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl_window.h"
#include "platform/window_place.h"

namespace {

namespace fs = std::filesystem;
using platform::WindowPlace;

class WindowPlaceTest : public ::testing::Test {
protected:
    WindowPlaceTest() {
        dir = fs::temp_directory_path() / ("nabih-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~WindowPlaceTest() override { fs::remove_all(dir); }
    fs::path write(const std::string& text) {
        std::ofstream(dir / "settings.conf", std::ios::binary) << text;
        return dir / "settings.conf";
    }
    fs::path dir;
};

TEST_F(WindowPlaceTest, APlaceWrittenIsReadBackInANewFolder) {
    const fs::path file = dir / "config" / "nabih" / "settings.conf";
    ASSERT_TRUE(platform::writeWindowPlace(file, {-40, 25, 600, 900}));
    EXPECT_EQ(platform::readWindowPlace(file), (WindowPlace{-40, 25, 600, 900}));
    EXPECT_FALSE(fs::exists(dir / "config" / "nabih" / "settings.conf.new"));
    // Comments, blank lines and settings of a later version are not ours to judge.
    const std::string later = "# kept\n\nwindow-x=1\nwindow-y=2\ntheme=dark\nwindow-width=480\nwindow-height=800\n";
    EXPECT_EQ(platform::readWindowPlace(write(later)), (WindowPlace{1, 2, 480, 800}));
}

TEST_F(WindowPlaceTest, ADamagedOrHostileFileIsPassedOverWhole) {
    const std::string good = "window-x=10\nwindow-y=20\nwindow-width=480\nwindow-height=800\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a key missing", "window-x=10\nwindow-y=20\nwindow-width=480\n"},
        {"not a number", "window-x=ten\nwindow-y=20\nwindow-width=480\nwindow-height=800\n"},
        {"a number with a tail", "window-x=10px\nwindow-y=20\nwindow-width=480\nwindow-height=800\n"},
        {"no value", "window-x=\nwindow-y=20\nwindow-width=480\nwindow-height=800\n"},
        {"a line without =", good + "garbage\n"},
        {"beyond an int", "window-x=99999999999999999999\nwindow-y=20\nwindow-width=480\nwindow-height=800\n"},
        {"beyond any desktop", "window-x=40000\nwindow-y=20\nwindow-width=480\nwindow-height=800\n"},
        {"no size", "window-x=10\nwindow-y=20\nwindow-width=0\nwindow-height=800\n"},
        {"a negative size", "window-x=10\nwindow-y=20\nwindow-width=480\nwindow-height=-800\n"},
        {"a huge size", "window-x=10\nwindow-y=20\nwindow-width=480\nwindow-height=100000\n"},
        {"binary", std::string("\0\xff\xfe\x01window-x=1", 14)},
        {"oversized", good + std::string(5000, '#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::readWindowPlace(write(c.text)), std::nullopt);
    }
    EXPECT_EQ(platform::readWindowPlace(dir / "none"), std::nullopt);
    EXPECT_EQ(platform::readWindowPlace(dir), std::nullopt); // a folder where the file should be
}

TEST_F(WindowPlaceTest, AFileThatCannotBeWrittenIsSaidAndLeavesNothingBehind) {
    std::ofstream(dir / "plain-file") << "x";
    EXPECT_FALSE(platform::writeWindowPlace(dir / "plain-file" / "settings.conf", {0, 0, 480, 800}));
    fs::create_directories(dir / "settings.conf" / "inside"); // a folder in the way of the rename
    EXPECT_FALSE(platform::writeWindowPlace(dir / "settings.conf", {0, 0, 480, 800}));
    EXPECT_FALSE(fs::exists(dir / "settings.conf.new"));
}

// The offscreen driver has one display; the window opens where a remembered place says only while it fits.
TEST(WindowOpening, ARememberedPlaceIsUsedOnlyWhereItFitsADisplay) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    SDL_Rect display{};
    {
        auto probe = platform::SdlWindow::open("test", 480, 800, error);
        if (!probe) GTEST_SKIP() << "no offscreen video driver: " << error;
        SDL_GetDisplayUsableBounds(0, &display);
        ASSERT_GT(display.w, 0);
        const auto first = probe->place();
        ASSERT_TRUE(first.has_value());
        // A first start fits the screen: the whole stage shown, at its own size at most.
        EXPECT_LE(first->height, std::min(800, display.h));
        EXPECT_LE(first->width, std::min(480, display.w));
        EXPECT_NEAR(double(first->width) / first->height, 480.0 / 800.0, 0.01);
    }
    const WindowPlace inside{display.x + 20, display.y + 30, 300, 500};
    EXPECT_EQ(platform::SdlWindow::open("test", 480, 800, error, inside)->place(), inside);

    const auto tooBig =
        platform::SdlWindow::open("test", 480, 800, error, WindowPlace{display.x, display.y, 16000, 16000})->place();
    ASSERT_TRUE(tooBig.has_value());
    EXPECT_LE(tooBig->width, display.w);
    EXPECT_LE(tooBig->height, display.h);

    // Left on a monitor that is gone: the size that fits, not the place out of reach.
    const auto gone =
        platform::SdlWindow::open("test", 480, 800, error, WindowPlace{display.x + display.w + 5000, 0, 300, 500})
            ->place();
    ASSERT_TRUE(gone.has_value());
    EXPECT_LT(gone->x, display.x + display.w);
}

} // namespace
