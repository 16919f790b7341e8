// sdl_window.h: the desktop window: the stage letterboxed at the window's pixel scale, input, the real-time loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/compose.h"
#include "engine/runtime.h"
#include "platform/window_place.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace platform {

class CairoCanvas;

struct WindowActions {
    std::function<void()> quit;       ///< the game's own quit (closing the window, signals)
    std::function<void()> toggleMute; ///< the M key
    std::function<bool()> stopAsked;  ///< polled: true after SIGINT or SIGTERM
};

class SdlWindow {
public:
    /// Opens the window where it was left (`remembered`, when it still fits a display) or at a size that fits the
    /// screen; nullptr with an error text when there is no display.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int stageWidth, int stageHeight,
                                           std::string& error, const std::optional<WindowPlace>& remembered = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Runs logic frames in real time until the runtime is asked to quit. At rest it sleeps until input or the
    /// next frame that shows something, and it redraws only the rectangles that changed.
    void run(engine::Runtime& runtime, const WindowActions& actions);
    /// Where the window is now; nullopt while it is full screen, maximised or minimised (not a place to reopen at).
    [[nodiscard]] std::optional<WindowPlace> place() const;
    /// Handles waiting window events and shows the current frame (for scripts run in a window).
    void showFrame(engine::Runtime& runtime, const WindowActions& actions);

private:
    SdlWindow(SDL_Window* window, int stageWidth, int stageHeight);
    void handle(const SDL_Event& event, engine::Runtime& runtime, const WindowActions& actions);
    void present(engine::Runtime& runtime);
    void copyToSurface(SDL_Surface* surface, const std::vector<SDL_Rect>& rects) const;
    /// Runs the logic frames whose moment has come; `next` is when the next one is due, `planned` when the loop
    /// meant to wake.
    static void runDueFrames(engine::Runtime& runtime, double& next, double planned);
    engine::Affine stageToDevice() const;
    engine::Point toStage(double deviceX, double deviceY) const;

    SDL_Window* m_window;
    int m_stageWidth;
    int m_stageHeight;
    std::unique_ptr<CairoCanvas> m_canvas;
    engine::Compositor m_compositor;
    std::uint64_t m_shownRevision = 0;
    bool m_fullscreen = false;
};

} // namespace platform
