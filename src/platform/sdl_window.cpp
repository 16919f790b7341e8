// sdl_window.cpp: SDL2 window, event translation and presenting frames composed by Cairo.
#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/compose.h"
#include "platform/cairo_canvas.h"

namespace platform {

namespace {

SDL_Rect usableBounds(int display, int stageWidth, int stageHeight) {
    SDL_Rect usable{0, 0, stageWidth, stageHeight + 100};
    SDL_GetDisplayUsableBounds(display, &usable);
    return usable;
}

// A remembered place counts only while it still makes sense: its top edge's middle on a display and no larger
// than that display, so a monitor taken away or an edited file never opens a window out of reach. Otherwise the
// stage is fitted to the first display, centred.
SDL_Rect startingRect(int stageWidth, int stageHeight, const std::optional<WindowPlace>& remembered) {
    if (remembered) {
        const SDL_Point top{remembered->x + remembered->width / 2, remembered->y};
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
            const SDL_Rect usable = usableBounds(display, stageWidth, stageHeight);
            if (!SDL_PointInRect(&top, &usable)) continue;
            // The display caps the size first, then a quarter of the stage is the floor, the same
            // minimum that open sets on the window. A remembered width of 3000 on a usable 1920
            // becomes 1920.
            return {remembered->x, remembered->y, std::max(std::min(remembered->width, usable.w), stageWidth / 4),
                    std::max(std::min(remembered->height, usable.h), stageHeight / 4)};
        }
    }
    const SDL_Rect usable = usableBounds(0, stageWidth, stageHeight);
    // The window takes at most nine tenths of either usable side and never exceeds the stage's own
    // size. A 1080 by 1920 stage on a usable 1920 by 1040 gets min(1, 0.4875, 1.6) and opens at
    // 526 by 936.
    const double fit = std::min({1.0, 0.9 * usable.h / stageHeight, 0.9 * usable.w / stageWidth});
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
            static_cast<int>(stageWidth * fit), static_cast<int>(stageHeight * fit)};
}

} // namespace

// A failure after SDL_InitSubSystem has succeeded must quit the same subsystems before returning,
// because no SdlWindow exists yet whose destructor would do it.
std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int stageWidth, int stageHeight,
                                           std::string& error, const std::optional<WindowPlace>& remembered) {
    // Composing into the window surface ourselves avoids loading a GL driver for a software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // handle takes finger events itself; mouse events that SDL makes up from the same touch would
    // press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver named in the environment is accepted even if it shows nothing; only SDL's own
    // fallback becomes an error.
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display available; run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const SDL_Rect at = startingRect(stageWidth, stageHeight, remembered);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, stageWidth / 4, stageHeight / 4);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, stageWidth, stageHeight));
}

SdlWindow::SdlWindow(SDL_Window* window, int stageWidth, int stageHeight)
    : m_window(window), m_stageWidth(stageWidth), m_stageHeight(stageHeight) {}

// The window has to go before the video subsystem it belongs to; the quit matches the init in
// open.
SdlWindow::~SdlWindow() {
    m_canvas.reset();
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Gives a place only for a window in its normal state, so a maximised or full-screen size is not
// remembered as the one to reopen with. The values are in window points, as SDL_CreateWindow takes
// them.
std::optional<WindowPlace> SdlWindow::place() const {
    if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return std::nullopt;
    WindowPlace place;
    SDL_GetWindowPosition(m_window, &place.x, &place.y);
    SDL_GetWindowSize(m_window, &place.width, &place.height);
    return place;
}

// Fits the whole stage into the window's pixels at one scale and centres it, with bars where the
// shapes differ. A 400 by 800 stage in 1000 by 1000 pixels gets scale min(2.5, 1.25) = 1.25 and
// offsets 250 and 0, rounded to whole pixels.
engine::Affine SdlWindow::stageToDevice() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(m_window, &w, &h);
    const double scale = std::min(double(w) / m_stageWidth, double(h) / m_stageHeight);
    const double ox = std::round((w - m_stageWidth * scale) / 2), oy = std::round((h - m_stageHeight * scale) / 2);
    return engine::Affine::translation(ox, oy) * engine::Affine::scaling(scale, scale);
}

// Undoes stageToDevice: with scale 1.25 and offset 250, pixel x 500 is stage x 200. The mapping is
// worked out on each call, so it follows a resize at once; without an inverse the result is a
// default point.
engine::Point SdlWindow::toStage(double deviceX, double deviceY) const {
    auto inverse = stageToDevice().inverted();
    return inverse ? inverse->apply(engine::Point{deviceX, deviceY}) : engine::Point{};
}

void SdlWindow::handle(const SDL_Event& e, engine::Runtime& runtime, const WindowActions& actions) {
    int winW = 1, winH = 1, pixW = 1, pixH = 1;
    SDL_GetWindowSize(m_window, &winW, &winH);
    SDL_GetWindowSizeInPixels(m_window, &pixW, &pixH);
    // Mouse positions come in window points and need this ratio, while finger positions are
    // fractions of the window and are multiplied by the pixel size. With 800 points over 1600
    // pixels, mouse x 100 and finger x 0.125 both mean pixel 200.
    const double px = double(pixW) / winW, py = double(pixH) / winH; // window points to pixels
    switch (e.type) {
    case SDL_QUIT:
        if (actions.quit) actions.quit();
        runtime.requestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) runtime.pointerDown(toStage(e.button.x * px, e.button.y * py));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) runtime.pointerUp(toStage(e.button.x * px, e.button.y * py));
        break;
    case SDL_MOUSEMOTION: runtime.pointerMove(toStage(e.motion.x * px, e.motion.y * py)); break;
    case SDL_FINGERDOWN: runtime.pointerDown(toStage(e.tfinger.x * pixW, e.tfinger.y * pixH)); break;
    case SDL_FINGERMOTION: runtime.pointerMove(toStage(e.tfinger.x * pixW, e.tfinger.y * pixH)); break;
    case SDL_FINGERUP: runtime.pointerUp(toStage(e.tfinger.x * pixW, e.tfinger.y * pixH)); break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: runtime.deviceKey(engine::DeviceKey::Back); break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
        case SDLK_F10: runtime.deviceKey(engine::DeviceKey::Menu); break;
        case SDLK_F11:
            m_fullscreen = !m_fullscreen;
            SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            break;
        case SDLK_m:
            if (actions.toggleMute) actions.toggleMute();
            break;
        default: break;
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // Zero differs from any other stage revision, so the loop presents again although the
            // stage itself has not changed.
            m_shownRevision = 0;
            m_compositor.invalidate();
        }
        break;
    default: break;
    }
}

void SdlWindow::present(engine::Runtime& runtime) {
    // Noted before the early returns, so a revision that damages nothing is not composed again on
    // the next pass.
    m_shownRevision = runtime.stage().revision();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) return;
    if (!m_canvas || m_canvas->width() != surface->w || m_canvas->height() != surface->h) {
        m_canvas = std::make_unique<CairoCanvas>(surface->w, surface->h);
        m_compositor.invalidate();
    }
    const std::vector<engine::Rect> damage = m_compositor.update(runtime.stage(), *m_canvas, stageToDevice());
    if (damage.empty()) return;
    std::vector<SDL_Rect> rects;
    for (const engine::Rect& r : damage)
        rects.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)});
    copyToSurface(surface, rects);
    SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
}

// The row copy does no clipping, so the rectangles must lie inside both buffers, which present
// keeps equal in size. It suits the two formats that hold red, green and blue in the same bytes as
// the canvas; others go through an SDL blit, which converts.
void SdlWindow::copyToSurface(SDL_Surface* surface, const std::vector<SDL_Rect>& rects) const {
    const auto* src = m_canvas->pixels();
    const bool sameFormat = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                            surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!sameFormat) {
        // This surface borrows the canvas pixels without copying them, so the canvas must outlive
        // it, and freeing it leaves them alone.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(src), m_canvas->width(),
                                                                m_canvas->height(), 32, m_canvas->stride(),
                                                                SDL_PIXELFORMAT_ARGB8888);
        for (SDL_Rect r : rects) {
            SDL_Rect to = r;
            SDL_BlitSurface(frame, &r, surface, &to);
        }
        SDL_FreeSurface(frame);
        return;
    }
    SDL_LockSurface(surface);
    auto* dst = static_cast<std::uint8_t*>(surface->pixels);
    for (const SDL_Rect& r : rects)
        for (int row = r.y; row < r.y + r.h; ++row)
            std::memcpy(dst + row * surface->pitch + r.x * 4, src + row * m_canvas->stride() + r.x * 4,
                        static_cast<std::size_t>(r.w) * 4);
    SDL_UnlockSurface(surface);
}

// Shows the current stage without running a logic frame. Events other than quit and window ones
// are taken off the queue and dropped, so taps and keys made meanwhile do not reach the runtime.
void SdlWindow::showFrame(engine::Runtime& runtime, const WindowActions& actions) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT) handle(e, runtime, actions);
    if (runtime.stage().revision() != m_shownRevision) present(runtime);
}

namespace {
// A wake-up that comes this many frames later than planned is a stall (a suspended machine, a stopped process):
// the clock restarts rather than racing through the frames it missed.
constexpr double kStallFrames = 20;
// The longest sleep: a stop signal does not wake SDL's wait, so it is looked at least this often.
constexpr double kLongestSleepMs = 1000;

double ticksMs() { return static_cast<double>(SDL_GetTicks64()); }
} // namespace

// Runs the logic frames whose time has come and moves `next` on to the first one still ahead. At
// 50 frames a second, with `next` at 1000 ms and the clock at 1050, floor(50 / 20) + 1 = 3 frames
// run and `next` becomes 1060.
void SdlWindow::runDueFrames(engine::Runtime& runtime, double& next, double planned) {
    const double period = 1000.0 / runtime.fps();
    const double now = ticksMs();
    // Lateness counts from the planned wake-up, so a deliberate rest is no stall. At 50 frames a
    // second, with `next` 1000, `planned` 1500 and the clock at 3000, 1500 ms exceeds the limit of
    // 400: `next` moves to 2500, and only the 26 frames belonging to the rest run.
    const double late = now - std::max(next, planned);
    if (late > kStallFrames * period) next += late;
    if (now < next) return;
    const auto due = static_cast<std::uint64_t>(std::floor((now - next) / period)) + 1;
    runtime.runFrames(due);
    next += static_cast<double>(due) * period;
}

// Each pass checks for a stop, runs the due frames, presents a changed stage and then sleeps.
// `next` and `planned` carry the timing from one pass to the next.
void SdlWindow::run(engine::Runtime& runtime, const WindowActions& actions) {
    const double period = 1000.0 / runtime.fps();
    // The first logic frame runs at once, so the first picture already shows what it sets up.
    double next = ticksMs();
    double planned = next;
    while (!runtime.quitRequested()) {
        if (actions.stopAsked && actions.stopAsked()) {
            if (actions.quit) actions.quit();
            runtime.requestQuit();
            break;
        }
        runDueFrames(runtime, next, planned);
        if (runtime.stage().revision() != m_shownRevision) present(runtime);
        // At rest the loop sleeps until the next frame someone would see, or until input comes.
        const std::uint64_t rest = runtime.framesAtRest();
        const double restMs = rest == engine::Runtime::kNoLimit ? kLongestSleepMs : static_cast<double>(rest) * period;
        // Even a long rest is cut to a second, so stopAsked is polled again; the frames slept
        // through are made up by runDueFrames.
        planned = std::min(next + restMs, ticksMs() + kLongestSleepMs);
        SDL_Event e;
        // Rounding up avoids waking a fraction of a millisecond early with nothing due. The floor
        // of zero matters because SDL takes -1 as a wait without end.
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max(0.0, std::ceil(planned - ticksMs()))))) {
            // Input lands on the logic frame of its moment: the frames rested through run first.
            runDueFrames(runtime, next, planned);
            handle(e, runtime, actions);
            while (SDL_PollEvent(&e)) handle(e, runtime, actions);
        }
    }
}

} // namespace platform
