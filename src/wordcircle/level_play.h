// level_play.h: one word-circle level being played: its board, its letter wheel, the flying tiles and the help.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/timer.h"
#include "helpwheel/help_wheel.h"
#include "wordcircle/level_set.h"
#include "wordcircle/progress.h"
#include "wordcircle/trace.h"
#include "wordcircle/word_cells.h"

namespace app {
class AppRoot;
}

namespace wordcircle {

/// A letter square of the board and its picture (looks: closed, revealed by a help, open).
struct BoardCellPiece {
    BoardCell square;
    engine::PicturePtr picture;
    engine::Point place;
    bool open = false;
    /// Revealed by a help since the reveals last went round every closed cell.
    bool revealed = false;
};

/// A letter tile on its way: to its slot above the wheel, to its cell on the board, or shrinking on the cell.
struct Flight {
    enum class Leg { ToSlot, AtSlot, ToCell, Shrinking };
    engine::PicturePtr tile;
    Leg leg = Leg::ToSlot;
    engine::Point step;
    engine::Point target;
    /// The board cell it fills, when it flies to the board.
    std::optional<std::size_t> cell;
    /// A help letter: it reveals its cell instead of opening it, and never holds up the word entry.
    bool help = false;
};

/// What the level page needs from the game around it.
struct LevelServices {
    app::AppRoot& root;
    Progress& progress;
    /// Helps the player may still use; the level select sets it back to 0.
    int& helpsLeft;
    const std::map<std::string, std::string>& glosses;
    /// The return button's way back to the level select.
    std::function<void()> leave;
};

class LevelPlay : public helpwheel::RewardCounter {
public:
    LevelPlay(LevelServices services, const LevelDefinition& level);
    /// Takes every piece of the level off the screen and stops its timers and handlers.
    ~LevelPlay() override;
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    void setReward(int helps) override;

    // What scripts and tests read.
    [[nodiscard]] const std::vector<BoardCellPiece>& board() const { return m_board; }
    [[nodiscard]] const std::vector<engine::PicturePtr>& wheel() const { return m_wheel; }
    [[nodiscard]] const Trace& trace() const { return m_trace; }
    [[nodiscard]] bool inputEnabled() const { return m_inputEnabled; }
    [[nodiscard]] int openCount() const;
    [[nodiscard]] const std::vector<std::string>& foundBonusWords() const { return m_bonusFound; }
    [[nodiscard]] const helpwheel::HelpWheel* helpWheel() const { return m_helpWheel.get(); }

private:
    // Board.
    void buildBoard();
    void restoreOpenCells();
    void showCell(BoardCellPiece& cell, std::string_view look);

    // Wheel and tracing.
    void buildWheel();
    void placeWheelLetters();
    void pressLetter(std::size_t position);
    void enterLetter(std::size_t position);
    void addTile(std::size_t position);
    void takeBackLast();
    void drawRubberBand(engine::Point pointer);
    void release();
    void shuffleWheel();

    // Words.
    void sendTilesToCells(std::size_t entry);
    void landTile(Flight& flight);
    void scoreLevel();
    void showMessage(std::string_view look);
    void showFoundWords(std::string_view title);
    void attachFoundPanelButton(std::string_view part, std::function<void()> action);
    void turnFoundPage(int by);
    void showFoundPage();
    [[nodiscard]] std::vector<std::string> foundWords() const;
    [[nodiscard]] std::vector<BoardCell> squares() const;

    // Flights.
    void fly(Flight flight);
    /// Takes a tile off the screen wherever it is, with its flight.
    void dropTile(const engine::PicturePtr& tile);
    void stepFlights(Flight::Leg leg, double pixelsPerTick);
    void shrinkLanded();
    void stopIdleTimers();

    // Feedback motion: cells and the message pop in, the wheel shakes off a miss.
    void pop(const engine::DisplayPtr& piece);
    void shakeWheel();
    void stepMotion();

    // Help.
    void pressHelp();
    void openHelpWheel();
    void collectHelps();
    std::size_t chooseCellToReveal();
    void showHelpsLeft();

    void pressReturn();
    void attachControls();

    LevelServices m_services;
    app::AppRoot& m_root;
    const LevelDefinition& m_level;
    std::vector<BoardCellPiece> m_board;
    std::vector<engine::PicturePtr> m_wheel;
    std::vector<std::size_t> m_wheelPlaces;
    engine::Point m_wheelCentre;
    Trace m_trace;
    std::vector<engine::PicturePtr> m_traceTiles;
    std::vector<engine::Point> m_chosenPoints;
    engine::VectorLayerPtr m_rubberBand;
    engine::VectorLayerPtr m_joins;
    std::vector<Flight> m_flights;
    std::unique_ptr<engine::Timer> m_toSlotTimer;
    std::unique_ptr<engine::Timer> m_toCellTimer;
    std::unique_ptr<engine::Timer> m_shrinkTimer;
    std::unique_ptr<engine::Timer> m_messageTimer;
    std::unique_ptr<helpwheel::HelpWheel> m_helpWheel;
    engine::PicturePtr m_foundPanel;
    /// The page of the found-words list on show, from 0.
    std::size_t m_foundPage = 0;
    std::vector<std::string> m_bonusFound;
    struct Pop {
        engine::DisplayPtr piece;
        double startMs = 0;
    };
    std::vector<Pop> m_pops;
    std::optional<double> m_shakeStartMs;
    bool m_inputEnabled = true;
    int m_wordTilesFlying = 0;
};

} // namespace wordcircle
