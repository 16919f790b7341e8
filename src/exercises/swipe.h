// swipe.h: one swipe read from a press and a release anywhere on the page, shared by the swiping exercises.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Runtime;
}

namespace exercises {

enum class Swipe { None, Right, Left, Up, Down };

/// What one press and release make: the angle from press to release in whole degrees (0 rightward, 90 downward,
/// -90 upward, +-180 leftward), its length in whole units, and the swipe that they count as.
struct SwipeReading {
    int degrees = 0;
    int distance = 0;
    Swipe swipe = Swipe::None;
};

/// A move counts as a swipe only when it is longer than this.
constexpr int kSwipeMinimum = 20;

[[nodiscard]] SwipeReading readSwipe(engine::Point press, engine::Point release);

/// Listens to presses and releases anywhere on the stage while attached, and hands every release on to the
/// exercise as the swipe it makes, after a press it saw. A swipe the exercise takes is never also a click of the
/// button it started on.
class SwipeReader {
public:
    using Handler = std::function<void(Swipe)>;
    SwipeReader(engine::Runtime& runtime, std::string pressHandler, std::string releaseHandler,
                std::initializer_list<Swipe> taken, Handler handler);
    SwipeReader(const SwipeReader&) = delete;
    SwipeReader& operator=(const SwipeReader&) = delete;

    void attach();
    void detach();

private:
    void release(engine::Point at);

    engine::Runtime& m_runtime;
    std::string m_pressHandler, m_releaseHandler;
    std::vector<Swipe> m_taken;
    Handler m_handler;
    std::optional<engine::Point> m_press;
};

} // namespace exercises
