// daily_training.h: the day test, the day roll-over, the daily-training menu and the finish screen.
#pragma once

namespace app {
class AppRoot;
}

namespace training {

class DailyTraining {
public:
    explicit DailyTraining(app::AppRoot& root);
    /// Registers the entry step of the finish screen.
    void registerPages();

    void checkForNewDay();
    void startNewDayIfDue();
    int drawExercise(int slot, int count);
    /// The entry step of the daily-training menu (page 2 of the home screen).
    void enterMenu();
    void showDaySlot(int slot, int exercise);
    void startNextDayExercise();
    void goToDayExercise(int exercise);

private:
    void enterFinish();
    void showStartButton();
    /// Today's percentage in slot 1 to 3, as the day's results hold it; 0 when they hold none.
    [[nodiscard]] int todaysResult(int slot) const;
    app::AppRoot& m_root;
};

/// The new-day test exactly as players' stored data relies on: year, then month, then day of the month, each
/// tested only when the one before is not greater.
bool isNewDay(int nowYear, int nowMonth, int nowDay, int storedYear, int storedMonth, int storedDay);

} // namespace training
