// score_screen.h: the score screen "T_Scor": the score history, the run's percentage and today's results.
#pragma once

#include <cstdint>

#include "app/room.h"
#include "store/value.h"

namespace app {
class AppRoot;
}

namespace training {

/// The largest entry: the first, replaced by every later entry that is greater; 0 for an empty list.
std::int64_t highest(const store::List& values);

class ScoreScreen : public app::Room {
public:
    explicit ScoreScreen(app::AppRoot& root);
    void registerPages() override;

    /// The reference score of exercise 1 to 12; 0 for any other number.
    [[nodiscard]] int referenceScore(int exercise);
    void goOn();

private:
    void enter();
    /// The run's score goes in front of the exercise's history, cut to seven, and the history is written back.
    void storeScore(int exercise);
    void showScore(int exercise);
    void recordTodaysResults();
    void publishState();

    app::AppRoot& m_root;
};

} // namespace training
