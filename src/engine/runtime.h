// runtime.h: the runner: one thread, fixed logic frames, pointer and key input, ticks, timers and time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio.h"
#include "engine/date_time.h"
#include "engine/look_cache.h"
#include "engine/random.h"
#include "engine/screens.h"
#include "engine/signal.h"
#include "engine/stage.h"
#include "engine/timer.h"

namespace engine {

enum class DeviceKey { Back, Menu };

struct KeyEvent {
    DeviceKey key = DeviceKey::Back;
    bool defaultPrevented = false;
    /// Keeps the system's own action (ending the app on back) from happening.
    void preventDefault() { defaultPrevented = true; }
};

struct RuntimeOptions {
    double stageWidth = 480;
    double stageHeight = 800;
    int fps = 30;
    std::uint64_t seed = 1;
    std::optional<DateTime> now; ///< a fixed start for the local date-time; otherwise the wall clock
};

/// The services a runtime draws on; the platform provides them (or their headless twins).
struct RuntimeServices {
    Rasterizer& rasterizer;
    AudioOut& audio;
    const WallClock& wallClock;
};

class Runtime {
public:
    Runtime(RuntimeServices services, RuntimeOptions options);
    ~Runtime();

    [[nodiscard]] Stage& stage() { return m_stage; }
    [[nodiscard]] LookCache& looks() { return m_looks; }
    /// Placed controls of the pages; run-time pieces go into `pieces()`, above them.
    [[nodiscard]] Container& pageLayer() { return *m_pageLayer; }
    [[nodiscard]] Container& pieces() { return *m_pieces; }
    [[nodiscard]] Screens& screens() { return *m_screens; }
    /// Sets the factory that makes placed controls (the game's picture kinds).
    void setControlFactory(Screens::Factory factory) { m_factory = std::move(factory); }

    [[nodiscard]] int fps() const { return m_options.fps; }
    [[nodiscard]] std::uint64_t frame() const { return m_frame; }
    /// Logic time in milliseconds: frame number times the frame period.
    [[nodiscard]] double nowMs() const { return m_timers.now(); }
    /// Runs one logic frame: animations, then the per-frame tick, then the timers that fell due.
    void runFrame();
    /// Runs logic frames as `runFrame` would, until they are done or a quit is asked for; a frame in which
    /// nothing can happen is only counted.
    void runFrames(std::uint64_t count);
    /// How many of the coming logic frames may run late, in a batch, without anyone seeing the difference:
    /// none while a picture plays, a per-frame handler needs its frame, or input has just come; otherwise up to
    /// the next timer that falls due, at most one second's worth while polling work waits, and `kNoLimit`
    /// when nothing at all is waiting.
    [[nodiscard]] std::uint64_t framesAtRest() const;
    static constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};

    Signal<>& frameTick() { return m_frameTick; }
    /// A per-frame handler that only looks for a slow change (the date): it still runs on every logic frame,
    /// yet a resting runner may run it late, in a batch. Detach it from `frameTick()` as any other.
    void attachPollingTick(const std::string& key, std::function<void()> handler);
    [[nodiscard]] TimerScheduler& timers() { return m_timers; }
    /// A timer owned by the caller.
    [[nodiscard]] std::unique_ptr<Timer> makeTimer(double periodMs, int repeatCount = 0) {
        return std::make_unique<Timer>(m_timers, periodMs, repeatCount);
    }
    [[nodiscard]] Random& random() { return m_random; }

    /// The local date and time: the set one moved on by logic time, or the wall clock.
    [[nodiscard]] DateTime localNow() const;
    void setLocalNow(const DateTime& now);

    // Pointer input in stage coordinates (one pointer: mouse or a finger).
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    [[nodiscard]] Point pointerPosition() const { return m_pointer; }
    [[nodiscard]] bool pointerHeld() const { return m_held; }
    /// The press in progress ends in no click: for a handler that reads the drag as a gesture of its own. Call it
    /// from a press, move or release handler; the next press clicks again.
    void cancelClick() { m_clickCancelled = true; }
    /// The object a press at that point would reach (the stage itself when nothing else is hit).
    [[nodiscard]] DisplayObject* pointerTargetAt(Point p);

    /// The device keys (back, menu); handlers can prevent the default action.
    Signal<KeyEvent&>& keyDown() { return m_keyDown; }
    void deviceKey(DeviceKey key);

    [[nodiscard]] AudioOut& audio() { return m_services.audio; }
    /// Starts a sound and notes it for the script's `state`.
    void playSound(const std::string& name);
    void stopAllSounds();
    /// The sounds started since the last call.
    std::vector<std::string> takePlayedSounds();

    /// Ending the app: the game's quit and the back key's default action ask for it; the runner ends the run.
    void requestQuit() { m_quit = true; }
    [[nodiscard]] bool quitRequested() const { return m_quit; }

    /// Shared state the game publishes for scripts, by code name.
    void publish(const std::string& name, std::function<nlohmann::json()> value);
    [[nodiscard]] const std::map<std::string, std::function<nlohmann::json()>>& published() const { return m_vars; }

private:
    void bubble(DisplayObject* target, PointerEventType type, Point p);
    void updateHover(Point p);
    void setPressedControl(DisplayObject* target);
    [[nodiscard]] double frameTime(std::uint64_t frame) const;
    [[nodiscard]] bool anyPicturePlaying() const;
    void noteInput();

    RuntimeServices m_services;
    RuntimeOptions m_options;
    LookCache m_looks;
    Stage m_stage;
    std::shared_ptr<Container> m_pageLayer;
    std::shared_ptr<Container> m_pieces;
    Screens::Factory m_factory;
    std::unique_ptr<Screens> m_screens;
    TimerScheduler m_timers;
    Random m_random;
    Signal<> m_frameTick;
    Signal<KeyEvent&> m_keyDown;
    std::uint64_t m_frame = 0;
    std::uint64_t m_awakeUntilFrame = 0;
    std::set<std::string> m_pollingTicks;
    std::optional<DateTime> m_setNow;
    double m_setAtMs = 0;
    Point m_pointer;
    bool m_held = false;
    bool m_clickCancelled = false;
    std::weak_ptr<DisplayObject> m_pressTarget;
    std::weak_ptr<DisplayObject> m_pressedControl;
    std::vector<std::weak_ptr<DisplayObject>> m_hover;
    std::vector<std::string> m_played;
    bool m_quit = false;
    std::map<std::string, std::function<nlohmann::json()>> m_vars;
};

} // namespace engine
