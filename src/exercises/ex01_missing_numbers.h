// ex01_missing_numbers.h: exercise 1, the missing numbers: remember nine of twelve, then find the three left out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/random.h"
#include "engine/timer.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// A numbered tile of the board: look 1 plain, look 2 a right pick, look 3 a wrong pick.
class NumberTile : public engine::Picture {
public:
    NumberTile(std::shared_ptr<const engine::PictureDef> def, int number, std::string name = "Tile_A");
    [[nodiscard]] int number() const { return m_number; }
    /// Only tiles of the recall board can be picked.
    bool pickable = false;

private:
    int m_number;
};

/// Shuffles in place: ten times the list's length, swaps two independently drawn positions.
void shuffle(std::vector<int>& list, engine::Random& random);

class MissingNumbers : public training::ExerciseUnit {
public:
    explicit MissingNumbers(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override { startTrial(); }
    void tidyUp() override;

    static constexpr int kRightPick = 335;
    static constexpr double kMemoriseMs = 6000;
    static constexpr double kTrialPauseMs = 1000;

private:
    void startTrial();
    void setHiddenNumbers(const std::vector<int>& list);
    void buildBoard(int columns, int rows);
    std::shared_ptr<NumberTile> makeTile(int column, int row, int columns);
    void showRecallBoard();
    void pick(NumberTile& tile);
    void checkTrialEnd();
    void nextTrial();
    void clearBoard();
    void showInstruction(int look);
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::vector<int> m_numbers;
    std::vector<int> m_hiddenNumbers;
    std::vector<std::shared_ptr<NumberTile>> m_tiles;
    std::vector<std::shared_ptr<NumberTile>> m_board;
    int m_picks = 0;
    std::unique_ptr<engine::Timer> m_memoriseTimer;
    std::unique_ptr<engine::Timer> m_trialPause;
};

} // namespace exercises
