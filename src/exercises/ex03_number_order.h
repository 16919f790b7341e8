// ex03_number_order.h: exercise 3, number order: press the numbers 1 to 16 of a shuffled 4 by 4 board in
// ascending order; each finished board gives way at once to a new one in the next look.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/ex01_missing_numbers.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

class NumberOrder : public training::ExerciseUnit {
public:
    explicit NumberOrder(training::ExerciseHost& host);
    void introSetUp() override;
    void start() override;
    void tidyUp() override;

    static constexpr int kNumbers = 16;
    static constexpr int kRightPress = 100;

private:
    void startBoard();
    void buildBoard(int look);
    std::shared_ptr<NumberTile> makeTile(int column, int row);
    void press(const NumberTile& tile);
    void showFound(const std::string& text);
    void clearBoard();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::vector<int> m_numbers;
    std::vector<std::shared_ptr<NumberTile>> m_tiles;
    /// The last number pressed in order on this board; 0 before the first.
    int m_found = 0;
    /// Boards finished in this run; the next board's tiles wear look `m_boards` + 1.
    int m_boards = 0;
};

} // namespace exercises
