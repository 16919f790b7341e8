// ex01_missing_numbers.h: exercise 1, the missing numbers: remember nine of twelve, then find the three left out.
#pragma once

#include <memory>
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
class Tile_A : public engine::Picture {
public:
    Tile_A(std::shared_ptr<const engine::PictureDef> def, int number);
    [[nodiscard]] int number() const { return m_number; }
    /// 1: inert; 2: can be picked.
    int Step = 1;

private:
    int m_number;
};

/// Shuffles in place: ten times the list's length, swaps two independently drawn positions.
void Max1(std::vector<int>& list, engine::Random& random);

class MissingNumbers : public training::ExerciseUnit {
public:
    explicit MissingNumbers(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override { Start_1(); }
    void tidyUp() override;

    static constexpr int kRightPick = 335;
    static constexpr double kMemoriseMs = 6000;
    static constexpr double kTrialPauseMs = 1000;

private:
    void Start_1();
    void Make_Short_A_N(const std::vector<int>& list);
    void F_Building(int columns, int rows);
    std::shared_ptr<Tile_A> makeChild(int column, int row, int columns);
    void fl_Ok_1();
    void fl_MC_tempclip(Tile_A& tile);
    void Check_End();
    void nextTrial();
    void clearBoard();
    void showDekkat(int look);
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::vector<int> Array_Number;
    std::vector<int> Short_Array_Number;
    std::vector<std::shared_ptr<Tile_A>> BoxArray;
    std::vector<std::shared_ptr<Tile_A>> tileArray;
    int totalmatches = 0;
    std::unique_ptr<engine::Timer> Pause_Timer1;
    std::unique_ptr<engine::Timer> m_trialPause;
};

} // namespace exercises
