// hexagon_game.h: the hexagon number-merging game on screen "HEXA_GAME": its menu, the play page with the board,
// the waiting tile, the two tools and the best score, and the nine how-to-play pages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/room.h"
#include "engine/picture.h"
#include "engine/timer.h"
#include "helpwheel/help_wheel.h"
#include "hexagon/hex_effects.h"
#include "hexagon/hex_rules.h"
#include "store/local_store.h"

namespace app {
class AppRoot;
}

namespace hexagon {

class HexagonGame : public app::Room {
public:
    explicit HexagonGame(app::AppRoot& root);
    ~HexagonGame() override;
    void registerPages() override;

    /// Puts down pieces for `board` in place of the current ones, as a game in progress might have left them.
    void setBoard(const Board& board);
    /// Shows `numbers` as the waiting tile at home in `turned` orientation, in place of the tile dealt.
    void setTile(TileNumbers numbers, int turned = 1);

    // The game in progress, afresh each time the play page shows.
    Board board{};
    int score = 0;
    int bestScore = 0;
    ToolCounters tools;
    TileNumbers tile;
    int orientation = 1;
    /// The highest number a new tile may hold.
    int topNumber = 2;

private:
    // Menu and how-to-play pages.
    void enterMenu();
    void enterHowToPlay();
    void openBestScoreRecord();

    // The play page: its controls and its ways out.
    void enterPlay();
    void newGame();
    void leavePlay();
    /// Ends the visit of the play page: pieces, tile, wheel, timer and every handler on the whole screen go.
    void endVisit();
    /// False once the play page has been left by a way this game does not see (an advertisement, say).
    [[nodiscard]] bool onPlayPage() const;
    void showCounters();
    void useChangeTool();
    void useDestructionTool();
    void openHelpWheel();
    void collectWheelReward();
    void onScreenPress(engine::Point at);
    void onScreenRelease(engine::Point at);

    // The board: pieces, the waiting tile, dragging and placing.
    void clearBoard();
    void putPiece(int cell, int number);
    void dealTile();
    void showTile();
    void placeTileAtHome();
    void pickTile(engine::Point at);
    void moveTile(engine::Point at);
    void dropTile();
    void markCellsUnderTile();
    void placeTile();
    void rotateTile();
    [[nodiscard]] bool settled() const { return !m_flight; }

    // Merges: the scan, the flight and the new piece.
    void scanForMerge();
    void startMerge(const Merge& merge);
    void stepFlight();
    void landMerge();
    void addScore(int points);
    void tintBoard(int number);
    void stepPop();

    // Destroy mode: the next touch ends it, and destroys the marked piece it lands on.
    void enterDestroyMode();
    void endDestroyMode(engine::Point touch);

    void showScore();
    /// The number a placed piece shows, in its plain or its marked look.
    [[nodiscard]] static int pieceNumber(const engine::Picture& piece);
    void publishState();

    // Keys of the handlers on the whole screen and on the frame tick, so that a visit's end takes exactly these.
    static constexpr std::string_view kScreenPress = "hexScreenPress";
    static constexpr std::string_view kScreenRelease = "hexScreenRelease";
    static constexpr std::string_view kMoveTile = "moveTile";
    static constexpr std::string_view kDropTile = "dropTile";
    static constexpr std::string_view kFlightTick = "F_Move";
    static constexpr std::string_view kPopTick = "hexMergePop";

    app::AppRoot& m_root;
    store::LocalRecord* m_bestRecord = nullptr;
    /// The play page's layer for pieces, and the page entry it belongs to.
    engine::PicturePtr m_layer;
    std::uint64_t m_playEntry = 0;
    std::array<engine::PicturePtr, kCellCount> m_pieces{};
    engine::PicturePtr m_tile;
    /// The cells the dragged tile would fill, with the number each would take; armed when placement can happen.
    std::array<int, kCellCount> m_marks{};
    bool m_placementArmed = false;
    bool m_dragging = false;
    /// Where the tile was pressed, until the release that ends that press.
    std::optional<engine::Point> m_tapStart;
    std::optional<Merge> m_merge;
    int m_mergeTarget = 0;
    std::unique_ptr<MergeFlight> m_flight;
    std::unique_ptr<MergePop> m_pop;
    bool m_destroyMode = false;
    /// What the last spin that found a number won, 1 to 5; 0 until one has.
    struct WheelResult : helpwheel::RewardCounter {
        int won = 0;
        void setReward(int helps) override { won = helps; }
    } m_wheelResult;
    std::unique_ptr<helpwheel::HelpWheel> m_wheel;
    std::unique_ptr<engine::Timer> m_tintTimer;
};

} // namespace hexagon
