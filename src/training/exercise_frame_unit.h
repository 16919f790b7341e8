// exercise_frame_unit.h: what an exercise supplies to the exercise frame, and what the frame lends it.
#pragma once

namespace app {
class AppRoot;
}

namespace training {

/// The frame's services to the exercise whose screen shows.
class ExerciseHost {
public:
    virtual ~ExerciseHost() = default;
    [[nodiscard]] virtual app::AppRoot& root() = 0;
    /// Attaches the exercise's per-tick end check; attaching it again does nothing.
    virtual void attachEndCheck() = 0;
    /// Shows the run's score on the page's score display.
    virtual void showMark() = 0;
};

/// One exercise's own steps; the frame runs the intro page, the start, the clock and the ways out around them.
class ExerciseUnit {
public:
    virtual ~ExerciseUnit() = default;
    /// After the intro page's common steps: the preview, the exercise's timers and pictures.
    virtual void introSetUp() = 0;
    /// Between setting the started flag and starting the clock.
    virtual void beforeCountdown() {}
    /// The exercise's own start step; it attaches the end check.
    virtual void start() = 0;
    /// Removes every piece the exercise made, stops its timers and detaches its handlers.
    virtual void tidyUp() = 0;
};

} // namespace training
