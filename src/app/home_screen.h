// home_screen.h: the home screen "T_0": the home page's entry step and its controls.
#pragma once

#include <string>

namespace app {

class AppRoot;

class HomeScreen {
public:
    explicit HomeScreen(AppRoot& root);
    void registerPages();
    /// The home page's entry step, in its fixed order.
    void enterHome();
    /// Leaves for a game's screen, as its button on the home page does.
    void openGame(const std::string& screen);

private:
    void attachGameButtons();
    /// The promotion box: a release on it opens the promoted app, its own button closes it.
    void attachPromotionBox();
    void attachExerciseButtons();
    /// Each exercise's percentage on its tile and the overall mark, once there is a score to show.
    void showProgress();
    /// Button sound, home tick handlers off, then the screen.
    void leaveFor(const char* screen);
    AppRoot& m_root;
};

} // namespace app
