// sdl_window_test.cpp: the window's input on SDL's offscreen driver: letterboxed mouse and finger positions
// reach the stage where they land, and the device keys map to back and menu.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/runtime.h"
#include "platform/cairo_rasterizer.h"
#include "platform/sdl_window.h"

namespace {

class FixedClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override { return {2026, 3, 1, 9, 0, 0}; }
};

// SDL numbers its windows from 1 and returns null for an unknown number, so trying the first 15
// finds the window without help from SdlWindow.
SDL_Window* theOnlyWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// SDL copies the event into its queue, so the address of the parameter is enough. A result of 1
// means queued, 0 means filtered out and a negative one is an error.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, whereas mouse positions are
// in window coordinates.
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

TEST(SdlWindow, InputIsMappedThroughTheLetterboxAndKeysBecomeDeviceKeys) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = platform::SdlWindow::open("test", 480, 800, error);
    if (!window) GTEST_SKIP() << "no offscreen video driver: " << error;
    SDL_Window* sdl = theOnlyWindow();
    ASSERT_NE(sdl, nullptr);
    SDL_SetWindowSize(sdl, 960, 800); // twice as wide as the stage: bars of 240 on both sides
    int w = 0, h = 0;
    // A driver may ignore the new size. The expected points below hold only for 960 by 800, so the
    // size is read back and the test skipped if it differs.
    SDL_GetWindowSizeInPixels(sdl, &w, &h);
    if (w != 960 || h != 800) GTEST_SKIP() << "the driver kept the window at " << w << " x " << h;

    platform::CairoRasterizer rasterizer(NABIH_TEST_DATA_DIR);
    engine::SilentAudio audio;
    FixedClock clock;
    engine::Runtime runtime({rasterizer, audio, clock}, {});
    std::vector<std::string> seen;
    // Presses and releases go into one list, so it also shows the order in which they arrived.
    for (auto type : {engine::PointerEventType::Press, engine::PointerEventType::Release})
        runtime.stage().on(type).attach("log", [&seen](const engine::PointerEvent& ev) {
            seen.push_back(std::to_string(static_cast<int>(ev.stagePoint.x)) + "," +
                           std::to_string(static_cast<int>(ev.stagePoint.y)));
        });
    std::vector<engine::DeviceKey> keys;
    runtime.keyDown().attach("log", [&keys](engine::KeyEvent& ev) {
        keys.push_back(ev.key);
        if (keys.size() == 1) ev.preventDefault(); // the first back press is the game's to handle
    });

    // Opening and resizing the window queue events of their own. They are dropped here, and
    // everything the run is to see is queued before it starts, with the key that ends it last.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The left bar is taken off: 290 - 240 = 50. The release at 719 gives 479, the stage's last
    // column.
    push(mouse(SDL_MOUSEBUTTONDOWN, 290, 60));
    push(mouse(SDL_MOUSEBUTTONUP, 719, 799));
    // Half of 960 is 480, less the bar 240, and a quarter of 800 is 200. The release at 0.75 and
    // 1.0 gives 720 - 240 = 480 and 800, the very edge of the stage.
    push(finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    push(finger(SDL_FINGERUP, 0.75f, 1.0f));
    push(key(SDLK_AC_BACK));
    push(key(SDLK_F10));
    push(key(SDLK_MENU));
    push(key(SDLK_ESCAPE)); // not prevented: ends the run
    bool quitAsked = false;
    platform::WindowActions actions;
    actions.quit = [&quitAsked] { quitAsked = true; };
    window->run(runtime, actions);

    EXPECT_EQ(seen, (std::vector<std::string>{"50,60", "479,799", "240,200", "480,800"}));
    using K = engine::DeviceKey;
    // Each entry answers one key pushed above, in order: the back key, F10, the menu key and
    // Escape.
    EXPECT_EQ(keys, (std::vector<K>{K::Back, K::Menu, K::Menu, K::Back}));
    EXPECT_TRUE(runtime.quitRequested());
}

} // namespace
