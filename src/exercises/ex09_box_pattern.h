// ex09_box_pattern.h: exercise 9, box pattern: some boxes of a grid light up for two seconds and go dark; the
// player taps the boxes that were lit, as many taps as there were lit boxes. A perfect trial raises the level to a
// larger grid, every wrong tap lowers it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// The grid of one level and how many of its boxes light up.
struct BoxGrid {
    int rows = 0;
    int columns = 0;
    int lit = 0;
    [[nodiscard]] int boxes() const { return rows * columns; }
};

constexpr int kBoxLevels = 8;

/// The grid of level 1 to 8; a level outside is held to the nearest one.
[[nodiscard]] BoxGrid boxGrid(int level);

/// The centre of box `index` (counted row by row from 0): the grid stands centred on the stage, 80 apart.
[[nodiscard]] engine::Point boxCentre(const BoxGrid& grid, int index, double stageWidth, double stageHeight);

/// Draws `count` different boxes of `boxes`: each draw is taken again until it differs from those before it.
[[nodiscard]] std::vector<int> drawLitBoxes(int count, int boxes, engine::Random& random);

/// A box of the grid: look 1 plain, 2 lit, 3 tapped and right, 4 tapped and wrong.
class PatternBox : public engine::Picture {
public:
    PatternBox(std::shared_ptr<const engine::PictureDef> def, int index, std::string name);
    [[nodiscard]] int index() const { return m_index; }
    /// Whether the box lights up in this trial.
    bool lit = false;

private:
    int m_index;
};

class BoxPattern : public training::ExerciseUnit {
public:
    explicit BoxPattern(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kRightTap = 100;
    static constexpr int kWrongTap = 50;
    static constexpr double kLightAfterMs = 1000;
    static constexpr double kDarkAfterMs = 3000;
    static constexpr double kNextTrialAfterMs = 1000;

private:
    enum class Look { Plain = 1, Lit, Right, Wrong };
    void startTrial();
    void buildGrid(const BoxGrid& grid);
    void showTally(int marks);
    void lightBoxes();
    void darkenBoxes();
    void tap(PatternBox& box);
    void endTrial();
    void nextTrial();
    void clearGrid();
    void clearTally();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    int m_level = 1;
    std::vector<int> m_litBoxes;
    int m_taps = 0;
    int m_rightTaps = 0;
    bool m_acceptingTaps = false;
    std::vector<std::shared_ptr<PatternBox>> m_boxes;
    std::vector<std::shared_ptr<engine::Picture>> m_tally;
    std::unique_ptr<engine::Timer> m_lightTimer;
    std::unique_ptr<engine::Timer> m_darkTimer;
    std::unique_ptr<engine::Timer> m_nextTrialTimer;
};

} // namespace exercises
