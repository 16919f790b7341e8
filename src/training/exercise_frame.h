// exercise_frame.h: the one frame of the twelve exercises: intro page, start, countdown, ways out, how-to pages.
#pragma once

#include <memory>
#include <vector>

#include "app/room.h"
#include "engine/picture.h"
#include "training/exercise_frame_table.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace training {

class ExerciseFrame : public app::Room {
public:
    explicit ExerciseFrame(app::AppRoot& root);
    ~ExerciseFrame() override;
    void registerPages() override;

    /// The first-use arrow last created, or nullptr.
    std::shared_ptr<engine::Picture> firstUseArrow;

private:
    struct Exercise;
    class Host;

    void registerExercise(Exercise& exercise);
    void enterIntro(Exercise& exercise);
    void enterHowTo(Exercise& exercise, int howToPage);
    void showFirstUseArrow(const ExerciseFrameRow& row);
    void removeFirstUseArrow();
    void start(Exercise& exercise);
    void startClock(const Exercise& exercise);
    void showClockStart(const ExerciseFrameRow& row);
    void endCheck(Exercise& exercise);
    void leave(Exercise& exercise, const std::string& screen, const std::string& label);
    void tidyUp(Exercise& exercise);
    void showMark();
    void publishState();

    app::AppRoot& m_root;
    std::vector<std::unique_ptr<Exercise>> m_exercises;
};

} // namespace training
