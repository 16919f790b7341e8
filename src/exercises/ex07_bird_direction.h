// ex07_bird_direction.h: exercise 7, bird direction: a flock of nine birds crosses the page; for the first kind
// of bird the player swipes the way the flock flies, for the second the way it faces.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/picture.h"
#include "exercises/swipe.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// The four ways of both the facing and the flight, in draw order.
enum class Heading { Right, Left, Down, Up };

/// One flock's three choices: every bird of it is the same.
struct Flock {
    /// 0: the kind that follows its flight; 1: the kind that follows its facing.
    int kind = 0;
    Heading facing = Heading::Right;
    Heading flight = Heading::Right;
};

/// The swipe a flock asks for: its flight for the first kind, its facing for the second.
[[nodiscard]] Swipe expectedSwipe(const Flock& flock);

class BirdDirection : public training::ExerciseUnit {
public:
    explicit BirdDirection(training::ExerciseHost& host);
    void introSetUp() override;
    void beforeCountdown() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kRightPoints = 100;
    static constexpr int kWrongPenalty = 35;
    static constexpr int kFlockSize = 9;

private:
    void newFlock();
    std::shared_ptr<engine::Picture> makeBird(int row, int column);
    void swiped(Swipe swipe);
    void fly();
    void removeFlock();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    SwipeReader m_swipes;
    std::optional<Flock> m_flock;
    std::vector<std::shared_ptr<engine::Picture>> m_birds;
};

} // namespace exercises
