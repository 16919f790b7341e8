// ex10_colour_pairs.h: exercise 10, colour pairs: sixteen face-down tiles hide eight colours, two tiles each; the
// player turns two at a time, a matching pair leaves the board and a cleared board is dealt again at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/timer.h"
#include "training/exercise_frame_unit.h"

namespace app {
class AppRoot;
}

namespace exercises {

/// A tile of the board: looks 1 to 8 show its colour (each with its own symbol), look 9 its back.
class ColourTile : public engine::Picture {
public:
    ColourTile(std::shared_ptr<const engine::PictureDef> def, int colour, std::string name);
    [[nodiscard]] int colour() const { return m_colour; }
    void showFace() { showLook(m_colour); }
    void showBack() { showLook(kBackLook); }

    static constexpr int kBackLook = 9;

private:
    int m_colour;
};

class ColourPairs : public training::ExerciseUnit {
public:
    explicit ColourPairs(training::ExerciseHost& host);
    void introSetUp() override;
    void beforeCountdown() override { clearBoard(); }
    void start() override { deal(); }
    void tidyUp() override;

    static constexpr int kColours = 8;
    static constexpr int kPairPoints = 500;
    static constexpr int kMismatchCost = 45;
    static constexpr double kShowPairMs = 1000;

private:
    void deal();
    std::shared_ptr<ColourTile> placeTile(int colour, int column, int row);
    void tap(const std::shared_ptr<ColourTile>& tile);
    void judgePair();
    void removeTile(const std::shared_ptr<ColourTile>& tile);
    void clearBoard();
    void publishState();

    training::ExerciseHost& m_host;
    app::AppRoot& m_root;
    std::vector<int> m_deck;
    std::vector<std::shared_ptr<ColourTile>> m_tiles;
    std::shared_ptr<ColourTile> m_firstTile;
    std::shared_ptr<ColourTile> m_secondTile;
    std::unique_ptr<engine::Timer> m_pauseTimer;
};

} // namespace exercises
