// word_circle_game.h: the word-circle game on screen "WCircles": level select, how-to-play pages and level pages.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/room.h"
#include "engine/display_object.h"
#include "wordcircle/level_play.h"
#include "wordcircle/level_set.h"
#include "wordcircle/progress.h"

namespace app {
class AppRoot;
}

namespace wordcircle {

/// The level list's drag: a press starts counting moves, and from the fourth move the list follows the pointer.
struct ListDrag {
    engine::Point pressedAt;
    engine::Point releasedAt;
    int movesCounted = 0;
    bool counting = false;
    bool following = false;
    double offset = 0;
    /// From the last press to its release: under 5 px is a tap on a level button.
    int distance = 0;
};

class WordCircleGame : public app::Room {
public:
    explicit WordCircleGame(app::AppRoot& root);
    ~WordCircleGame() override;
    void registerPages() override;

private:
    // Level select.
    void enterLevelSelect();
    void loadLevels();
    void showMarksAndStars();
    void showLevelsProblem();
    void pressList(engine::Point at);
    void moveList(engine::Point at);
    void releaseList(engine::Point at);
    void clickLevel(int level);
    void stopListDragging();
    [[nodiscard]] engine::PicturePtr levelButton(int level) const;

    // How-to-play pages and the way home.
    void enterHowToPage(int page);
    void returnHome();

    // Level pages.
    void enterLevel(int level);
    void leaveLevel();

    void publishState();

    app::AppRoot& m_root;
    std::optional<LevelSetLoad> m_levels;
    std::map<std::string, std::string> m_glosses;
    std::unique_ptr<Progress> m_progress;
    /// Levels opened in this run; level 1 always is.
    std::array<bool, kLevelCount + 1> m_open{};
    ListDrag m_drag;
    /// The list's place after the last release in this run.
    std::optional<double> m_listY;
    int m_helpsLeft = 0;
    int m_level = 0;
    std::unique_ptr<LevelPlay> m_play;
};

} // namespace wordcircle
