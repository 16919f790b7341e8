// hexagon_game_test.cpp: the hexagon game played like a player: boards of nineteen numbers, a tile dragged and
// dropped at a place, merges followed on virtual time until they land; the tools, new game, leaving and the
// best score kept in "MaxHexa".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "hexagon/hexagon_game.h"
#include "support/app_harness.h"

namespace {

using hexagon::Board;
using hexagon::TileNumbers;
using nlohmann::json;

// The tests drive the app with text commands for clicks, pointer moves and frames, then read the
// outcome from the HexagonGame object, the published variables and the pictures shown. HexagonPlay
// opens the play page and keeps a pointer to the game. A typical test sets the board and then the
// tile, drops the tile and runs frames until everything has landed. The tile must be set before
// the drop, because the drag is worked out from its kind and orientation. HexagonRestart builds
// its apps itself, so that two of them can share one device store.
constexpr engine::Point kPairHome{240, 550};
// The centre of a single stands 37 units left of a pair's. Its one piece sits to the right of that
// centre in orientation 1, which brings the piece to about 239, the middle of the page.
constexpr engine::Point kSingleHome{203, 550};
// Long enough for any merge flight and a chain after it to land.
const std::string kLand = "frames 120";

std::string pointer(const char* command, engine::Point at) {
    std::ostringstream line;
    line << command << ' ' << at.x << ' ' << at.y;
    return line.str();
}

/// Drags the waiting tile so that its first piece's anchor lands on `anchor`, and lets go there.
void dropFirstPieceAt(app_test::App& app, const hexagon::HexagonGame& game, engine::Point anchor) {
    const bool pair = game.tile.pair();
    const engine::Point offset = hexagon::pieceOffset(game.orientation, true);
    const engine::Point home = pair ? kPairHome : kSingleHome;
    // The tile centre is worked out backwards from where the first piece has to land. The extra
    // half unit matters because anchors are cut toward zero: a result a hair under 276 would
    // otherwise become 275.
    const engine::Point centre{anchor.x - offset.x + 0.5, anchor.y - offset.y + 0.5};
    // A dragged tile rides 80 units above the finger, and a single also 35 units to its left, so
    // the finger has to end that much lower and further right than the wanted centre.
    const engine::Point finger{pair ? centre.x : centre.x + 35, centre.y + 80};
    // The press lands on the first piece where it waits at home, because that is a spot the tile
    // covers in any orientation.
    const engine::Point press{home.x + offset.x, home.y + offset.y};
    // The first move stops 40 units short, so the drag passes through an intermediate place before
    // it reaches the drop point.
    app.run(pointer("down", press) + "\n" + pointer("move", {finger.x, finger.y - 40}) + "\n" +
            pointer("move", finger) + "\n" + pointer("up", finger));
}

// Returns commands for app.run and does nothing by itself. Press and release share one point, so
// the gesture is a tap and not a drag.
std::string touch(int cell) {
    const engine::Point at = hexagon::cellCentre(cell);
    return pointer("down", at) + "\n" + pointer("up", at);
}

// A missing crown or text field gives an empty string, so a test fails on the comparison and not
// on a null pointer.
std::string crownText(app_test::App& app) {
    auto crown = app.root().control("Crown");
    auto text = crown ? crown->part<engine::TextField>("MHST") : nullptr;
    return text ? text->text() : "";
}

class HexagonPlay : public ::testing::Test {
protected:
    explicit HexagonPlay(app_test::AppOptions options = {}) : app(std::move(options)) {}

    void SetUp() override { openPlayPage(); }

    void openPlayPage() {
        app.run("frames 1\nclick HEXA_START\nframes 1");
        ASSERT_EQ(app.state()["label"], "menu");
        app.run("click btnStartGameH\nframes 1");
        ASSERT_EQ(app.state()["label"], "game");
        // The room is looked up only after the page has opened. The pointer belongs to that page:
        // tests that leave it go on with the published variables and do not use the pointer again.
        game = app.root().room<hexagon::HexagonGame>();
        ASSERT_NE(game, nullptr);
    }

    void dropFirstPieceAt(engine::Point anchor) { ::dropFirstPieceAt(app, *game, anchor); }

    void dropFirstPieceOn(int cell) { dropFirstPieceAt(hexagon::cellCentre(cell)); }

    // Empty cells are skipped, so an empty board gives an empty map and whole boards can be
    // compared without naming the cell a merged piece lands on.
    [[nodiscard]] std::map<int, int> pieceCounts() const {
        std::map<int, int> counts;
        for (int number : game->board)
            if (number != 0) ++counts[number];
        return counts;
    }

    // Counts everything since the event list was last cleared, so a test that wants the sounds of
    // one action clears the list just before it.
    [[nodiscard]] int played(const std::string& sound) {
        return static_cast<int>(std::ranges::count(app.audio().events, sound));
    }

    [[nodiscard]] int shownCount(const std::string& name) {
        int count = 0;
        // The local keeps the state alive for the whole loop; looping over a member of a temporary
        // would leave a dangling reference.
        const json state = app.state();
        for (const json& shown : state["shown"])
            if (shown["name"] == name) ++count;
        return count;
    }

    app_test::App app;
    hexagon::HexagonGame* game = nullptr;
};

// Cells that are not named stay 0. The pairs read as cell, then number.
Board boardOf(std::initializer_list<std::pair<int, int>> pieces) {
    Board board{};
    for (auto [cell, number] : pieces)
        board[cell] = number;
    return board;
}

struct DropCase {
    const char* name;
    Board board;
    TileNumbers tile;
    int orientation;
    /// Where the first piece's anchor is let go: over a cell, or `offBy` beside it.
    int cell;
    // Distance from the cell's centre in page units, so {34, 0} aims to the right of the cell,
    // between it and the next one.
    engine::Point offBy;
    // When false, the test also checks that the tile went back home unchanged and that no cell
    // stayed lit.
    bool places;
    // A merge scores its number once for each piece in it, so three 2s give 6 and four give 8; a
    // chain adds up its merges.
    int score;
    // Maps a number to how many pieces show it, unlike the map below, which goes from cell to
    // number: {3, 1} here means a single 3.
    std::map<int, int> counts;
    /// Cells that must hold these numbers once everything has landed.
    std::map<int, int> stays;
};

class HexagonDrops : public HexagonPlay, public ::testing::WithParamInterface<DropCase> {};

TEST_P(HexagonDrops, BoardAndScoreOnceEverythingHasLanded) {
    const DropCase& c = GetParam();
    game->setBoard(c.board);
    game->setTile(c.tile, c.orientation);
    const engine::Point at = hexagon::cellCentre(c.cell);
    dropFirstPieceAt({at.x + c.offBy.x, at.y + c.offBy.y});
    app.run(kLand);
    EXPECT_EQ(game->score, c.score);
    EXPECT_EQ(pieceCounts(), c.counts);
    for (auto [cell, number] : c.stays)
        EXPECT_EQ(game->board[cell], number) << "cell " << cell;
    // The variable is false while merged pieces fly, so true shows that the landing really
    // finished within kLand.
    EXPECT_EQ(app.var("You_can_go_out"), true);
    if (!c.places) {
        // The same tile waits at home, and no cell stays lit.
        EXPECT_EQ(game->tile.first, c.tile.first);
        EXPECT_EQ(game->tile.second, c.tile.second);
        const json first = app.shown("H1");
        const engine::Point home = c.tile.pair() ? kPairHome : kSingleHome;
        EXPECT_NEAR(first["x"].get<double>(), home.x + hexagon::pieceOffset(c.orientation, true).x, 0.5);
        // Look 1 is the unlit cell. All nineteen are checked, because the drag may have passed
        // over cells other than the target.
        for (int cell = 0; cell < hexagon::kCellCount; ++cell)
            EXPECT_EQ(app.shown("hex_" + std::to_string(cell))["look"], 1) << "cell " << cell;
    }
    // Every piece on the board is in the registry, and nothing else is.
    const json registry = app.var("sekiz_cozum_Array");
    // An empty place in the registry is null while the board has 0 there, so null is read as 0
    // before the two are compared.
    for (int cell = 0; cell < hexagon::kCellCount; ++cell)
        EXPECT_EQ(registry[cell].is_null() ? 0 : registry[cell].get<int>(), game->board[cell]) << "cell " << cell;
    // Counting the pictures finds one left on the page after its piece has gone from both the
    // board and the registry.
    EXPECT_EQ(shownCount("Sekiz_Cozum"), std::ranges::count_if(game->board, [](int n) { return n != 0; }));
}

// In the chain case the 2 dropped on cell 9 joins cells 7 and 8 for 6 points, and the 3 they make
// joins cells 3 and 4 for 9 more, leaving one 4 and a score of 15. The offsets around the drop
// area come in close pairs: {16, 33} is still inside it and {0, -34} just outside.
INSTANTIATE_TEST_SUITE_P(
    Drops, HexagonDrops,
    ::testing::Values(
        DropCase{"TwoTouchingDoNotMerge", boardOf({{0, 2}}), {2, 0}, 1, 1, {}, true, 0, {{2, 2}}, {{0, 2}, {1, 2}}},
        DropCase{"AThirdTouchingMergesAllThree", boardOf({{0, 2}, {1, 2}}), {2, 0}, 1, 4, {}, true, 6, {{3, 1}}, {}},
        DropCase{"AVMergesBesideAPairElsewhere",
                 boardOf({{0, 4}, {1, 4}, {16, 4}, {17, 4}}),
                 {4, 0},
                 1,
                 3,
                 {},
                 true,
                 12,
                 {{4, 2}, {5, 1}},
                 {{16, 4}, {17, 4}}},
        DropCase{"FourTouchingMakeOneAndScoreEight",
                 boardOf({{0, 2}, {2, 2}, {5, 2}}),
                 {2, 0},
                 1,
                 1,
                 {},
                 true,
                 8,
                 {{3, 1}},
                 {}},
        DropCase{"AMergeWhoseNumberCompletesAnotherGroupChains",
                 boardOf({{3, 3}, {4, 3}, {7, 2}, {8, 2}}),
                 {2, 0},
                 1,
                 9,
                 {},
                 true,
                 15,
                 {{4, 1}},
                 {}},
        DropCase{"ThreeSevensMakeAnEightThatNeverMerges",
                 boardOf({{0, 8}, {1, 8}, {3, 7}, {7, 7}}),
                 {7, 0},
                 1,
                 8,
                 {},
                 true,
                 21,
                 {{8, 3}},
                 {{0, 8}, {1, 8}}},
        DropCase{"APairPlacesBothPieces", boardOf({}), {1, 2}, 1, 9, {}, true, 0, {{1, 1}, {2, 1}}, {{9, 1}, {8, 2}}},
        DropCase{"ANarrowPairLyingLeftPlacesBoth",
                 boardOf({}),
                 {1, 2},
                 4,
                 8,
                 {},
                 true,
                 0,
                 {{1, 1}, {2, 1}},
                 {{8, 1}, {9, 2}}},
        DropCase{"ATurnedPairPlacesAcrossRows",
                 boardOf({}),
                 {3, 1},
                 2,
                 13,
                 {},
                 true,
                 0,
                 {{1, 1}, {3, 1}},
                 {{13, 3}, {8, 1}}},
        DropCase{"APairHalfOffTheBoardPlacesNothing", boardOf({}), {1, 2}, 1, 7, {}, false, 0, {}, {}},
        DropCase{"APairHalfOverAnOccupiedCellPlacesNothing",
                 boardOf({{8, 5}}),
                 {1, 2},
                 1,
                 9,
                 {},
                 false,
                 0,
                 {{5, 1}},
                 {{8, 5}}},
        DropCase{"ASingleBetweenTwoCellsPlacesNothing", boardOf({}), {2, 0}, 1, 8, {34, 0}, false, 0, {}, {}},
        DropCase{"ASingleOverAnOccupiedCellPlacesNothing",
                 boardOf({{8, 6}}),
                 {2, 0},
                 1,
                 8,
                 {},
                 false,
                 0,
                 {{6, 1}},
                 {{8, 6}}},
        DropCase{
            "ASingleJustInsideTheDropAreaPlaces", boardOf({}), {2, 0}, 1, 8, {16, 33}, true, 0, {{2, 1}}, {{8, 2}}},
        DropCase{"ASingleJustOutsideTheDropAreaPlacesNothing", boardOf({}), {2, 0}, 1, 0, {0, -34}, false, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A placed pair that completes a group of each of its numbers merges the lower number first, the higher after.
TEST_F(HexagonPlay, APairCompletingTwoGroupsMergesTheLowerNumberFirst) {
    // Cells 12 and 16 lack only cell 8 to make a group of 1s, and cells 10 and 14 lack only cell 9
    // for the 2s, so the one pair completes both groups at once.
    game->setBoard(boardOf({{12, 1}, {16, 1}, {10, 2}, {14, 2}}));
    game->setTile({2, 1}, 1); // the 2 on the right, the 1 on the left
    dropFirstPieceOn(9);      // the 2 on cell 9, the 1 on cell 8
    app.run("frames 1");
    EXPECT_EQ(app.var("You_can_go_out"), false);
    EXPECT_EQ(game->board[10], 2) << "the 2s wait for the 1s to land";
    // Merged pieces leave the board and score 1 + 1 + 1 as soon as the merge starts, although
    // their pictures are still flying.
    EXPECT_EQ(game->board[8], 0);
    EXPECT_EQ(game->score, 3);
    app.run(kLand);
    EXPECT_EQ(pieceCounts()[1], 0);
    // This is a lower bound because the 2 made from the 1s may land beside the waiting 2s. Four
    // pieces then merge for 8 points in place of 6.
    EXPECT_GE(game->score, 3 + 6);
    EXPECT_EQ(app.var("You_can_go_out"), true);
}

TEST_F(HexagonPlay, AnEightBringsStarsAndTheEndSoundNotAColour) {
    game->setBoard(boardOf({{0, 7}, {1, 7}}));
    game->setTile({7, 0});
    // Cleared before the drop so that the sound counts below belong to this merge alone.
    app.audio().events.clear();
    dropFirstPieceOn(4);
    app.run(kLand);
    EXPECT_EQ(pieceCounts(), (std::map<int, int>{{8, 1}}));
    EXPECT_EQ(played("time_end"), 1);
    // A merge into a lower number plays this sound and tints the board. An 8 does neither, which
    // is why the board must still have look 1.
    EXPECT_EQ(played("HexaSound"), 0);
    EXPECT_EQ(app.shown("HexBoard")["look"], 1);
    // The only piece left is an 8, which does not count toward the top number, so the value falls
    // to its floor of 2.
    EXPECT_EQ(app.var("Top_Number"), 2);
    // The star-burst takes itself away once it has played.
    EXPECT_EQ(shownCount("GroupStars"), 0);
}

TEST_F(HexagonPlay, AMergeTintsTheBoardForAtMostASecond) {
    game->setBoard(boardOf({{0, 2}, {1, 2}}));
    game->setTile({2, 0});
    dropFirstPieceOn(4);
    // The tint comes with the landing, so frames run until the flight ends. The limit of 60 keeps
    // the loop finite if it never does.
    for (int frame = 0; frame < 60 && app.var("You_can_go_out") == false; ++frame)
        app.run("frames 1");
    app.run("frames 1");
    EXPECT_EQ(app.shown("HexBoard")["look"], 4) << "the colour of 3";
    EXPECT_EQ(played("HexaSound"), 1);
    // A second of virtual time is the longest the tint may last, so the board must be back at its
    // plain look afterwards.
    app.run("wait 1000");
    EXPECT_EQ(app.shown("HexBoard")["look"], 1);
    // Once the new piece has settled nothing of the merge runs on the frame tick, so the loop can rest.
    EXPECT_TRUE(app.runtime().frameTick().empty()) << testing::PrintToString(app.runtime().frameTick().keys());
}

TEST_F(HexagonPlay, WhileMergedPiecesFlyTheTileWaitsAndLeavingDoesNothing) {
    game->setBoard(boardOf({{0, 2}, {1, 2}}));
    game->setTile({2, 0});
    dropFirstPieceOn(4);
    // Two frames are enough to be in mid-flight, well before the pieces land.
    app.run("frames 2");
    ASSERT_EQ(app.var("You_can_go_out"), false);
    // The new tile is dealt at once but cannot be picked up until the pieces land.
    const TileNumbers dealt = game->tile;
    // This drag must find nothing to pick up. Cell 10 is empty, so a tile that could be moved
    // would be placed there and the check below would see it.
    dropFirstPieceOn(10);
    app.run("click Ret_C\nclick NewGam\nframes 1");
    EXPECT_EQ(app.state()["label"], "game");
    EXPECT_EQ(game->board[10], 0);
    EXPECT_EQ(game->score, 6) << "new game waits for the flight too";
    EXPECT_EQ(shownCount("Sekiz_Cozum"), 3) << "the flying pieces stay on the board";
    // The destruction tool marks no flying piece, so a touch on one removes nothing.
    app.run("click Button_destruction");
    const json flying = app.state()["shown"];
    for (const json& shown : flying)
        if (shown["name"] == "Sekiz_Cozum") {
            // A piece's look is its number plus one, and a mark adds 20, so 3 is a plain 2; a
            // marked one would show 23.
            EXPECT_EQ(shown["look"], 3);
        }
    // The touch ends the mode without using up a count, so the tool still has its three uses.
    app.run(touch(0));
    EXPECT_EQ(app.var("Help_destruction"), 3);
    EXPECT_EQ(shownCount("Sekiz_Cozum"), 3);
    app.run(kLand);
    // The tile dealt during the flight is still the one waiting, so neither the refused drag nor
    // the refused new game replaced it.
    EXPECT_EQ(game->tile.first, dealt.first);
    app.run("click Ret_C\nframes 1");
    EXPECT_EQ(app.state()["label"], "menu");
    EXPECT_EQ(shownCount("Sekiz_Cozum"), 0);
    EXPECT_EQ(shownCount("HEXA"), 0);
    app.run("click btnStartGameH\nframes 1");
    // A new visit starts from nineteen zeros and a score of 0; nothing from the game that was left
    // is carried over.
    EXPECT_EQ(app.var("hex_valu"), json(Board{}));
    EXPECT_EQ(app.var("Scores"), 0);
}

// The banner, shown again at the end of an ad break the help wheel offers, can take the player to another game
// straight from the play page, even while pieces fly.
TEST_F(HexagonPlay, LeavingByTheBannerTakesEveryPieceAndHandlerAlong) {
    app.run("wait 1600");
    ASSERT_TRUE(app.shown("HouseBanner").is_null()) << "the game's button hid the banner before it was made";
    // Called directly in place of the end of an ad break, which this test does not play through.
    app.root().showBanner();
    app.run("frames 1");
    ASSERT_FALSE(app.shown("HouseBanner").is_null());
    game->setBoard(boardOf({{0, 2}, {1, 2}}));
    game->setTile({2, 0});
    dropFirstPieceOn(4);
    // The banner is clicked two frames into the flight, so the page is left while pieces are still
    // moving and handlers are still attached.
    app.run("frames 2\nclick HouseBanner\nframes 1");
    ASSERT_NE(app.state()["screen"], "HEXA_GAME");
    EXPECT_EQ(shownCount("Sekiz_Cozum"), 0);
    EXPECT_EQ(shownCount("HEXA"), 0);
    // A press on the new page and forty more frames give any handler left from the game the chance
    // to run before its absence is checked by name.
    app.run("down 240 400\nup 240 400\nframes 40");
    engine::Stage& stage = app.runtime().stage();
    EXPECT_FALSE(stage.on(engine::PointerEventType::Press).attached("hexScreenPress"));
    EXPECT_FALSE(stage.on(engine::PointerEventType::Release).attached("hexScreenRelease"));
    EXPECT_FALSE(app.runtime().frameTick().attached("F_Move"));
}

TEST_F(HexagonPlay, TheFirstTileHoldsOnlyOnesAndTwosAndASingleSitsInTheMiddle) {
    // Tiles are drawn at random, so a dozen deals are looked at. Each follows a new game, whose
    // empty board limits the draw to 1 and 2.
    for (int deal = 0; deal < 12; ++deal) {
        app.run("click NewGam\nframes 1");
        const TileNumbers tile = game->tile;
        ASSERT_TRUE(tile.first == 1 || tile.first == 2) << tile.first;
        // A pair on an empty board must hold the other number: 3 - 1 is 2 and 3 - 2 is 1. Zero
        // means a single.
        ASSERT_TRUE(tile.second == 0 || tile.second == 3 - tile.first) << tile.second;
        EXPECT_EQ(shownCount("H2"), tile.pair() ? 1 : 0);
        if (!tile.pair()) {
            const json piece = app.shown("H1");
            EXPECT_EQ(piece["x"], 239);
        }
    }
}

// As many turns as there are orientations, so the pair must come back to the one it started from.
const std::string kSixTurns = "click Rotation\nclick Rotation\nclick Rotation\nclick Rotation\nclick Rotation\n"
                              "click Rotation";

struct TurnCase {
    const char* name;
    TileNumbers tile;
    std::string gesture;
    // The orientation expected after the gesture; the test starts from 1 in each case.
    int orientation;
};

class HexagonTurns : public HexagonPlay, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(HexagonTurns, TheTileTurnsOnlyAsAPairAndOnlyOnATapOrTheButton) {
    const TurnCase& c = GetParam();
    game->setTile(c.tile, 1);
    app.run(c.gesture);
    EXPECT_EQ(game->orientation, c.orientation);
    EXPECT_EQ(app.shown("HEXA")["look"], c.orientation);
}

// A release one or two units from the press still counts as a tap and turns the pair, while a drag
// of 150 units does not.
INSTANTIATE_TEST_SUITE_P(
    Gestures, HexagonTurns,
    ::testing::Values(TurnCase{"ButtonTurnsAPair", {1, 2}, "click Rotation", 2},
                      TurnCase{"SixTurnsComeBackRound", {1, 2}, kSixTurns, 1},
                      TurnCase{"ATapTurnsAPair", {1, 2}, "down 276 550\nup 277 552", 2},
                      TurnCase{"ADragDoesNotTurnIt", {1, 2}, "down 276 550\nmove 276 650\nup 276 700", 1},
                      TurnCase{"ButtonLeavesASingle", {2, 0}, "click Rotation", 1},
                      TurnCase{"ATapLeavesASingle", {2, 0}, "down 239 550\nup 239 550", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HexagonPlay, TheChangeToolDealsANewTileUntilItIsUsedUp) {
    // The loop variable is the number of uses left before the click, so the counter must read one
    // less after it.
    for (int use = 3; use > 0; --use) {
        app.audio().events.clear();
        app.run("click Button_change_HEXA\nframes 1");
        EXPECT_EQ(played("click4"), 1);
        EXPECT_EQ(app.var("Help_change_Hexa"), use - 1);
    }
    EXPECT_EQ(app.shown("Button_change_HEXA#1").is_null(), false);
    EXPECT_EQ(app.shown("S_H")["look"], 2) << "the wheel is on offer";
    // The total adds both tools: none left for changing and three for destroying.
    EXPECT_EQ(app.var("All_Help_T"), 3);
    // A known pair in orientation 3 is set so that a deal by the used-up tool would show in the
    // tile or in its orientation.
    game->setTile({1, 2}, 3);
    app.audio().events.clear();
    app.run("click Button_change_HEXA\nframes 1");
    EXPECT_EQ(played("click4"), 0);
    EXPECT_EQ(app.var("Help_change_Hexa"), 0);
    EXPECT_EQ(game->tile.first, 1);
    EXPECT_EQ(game->orientation, 3);
}

TEST_F(HexagonPlay, DestroyModeEndsWithTheNextTouchAndRemovesOnlyAMarkedPiece) {
    game->setBoard(boardOf({{8, 5}, {9, 8}, {10, 3}}));
    // Two uses go first, on the 3.
    app.run("click Button_destruction");
    app.run(touch(10));
    app.run("click Button_destruction");
    const json marked = app.var("sekiz_cozum_Array");
    EXPECT_TRUE(marked[10].is_null());
    EXPECT_EQ(app.var("Help_destruction"), 2);
    // An 8 is never marked; touching it ends the mode and removes nothing.
    const auto look = [this](int cell) {
        const json state = app.state();
        for (const json& shown : state["shown"])
            if (shown["name"] == "Sekiz_Cozum" && shown["x"] == hexagon::cellCentre(cell).x &&
                shown["y"] == hexagon::cellCentre(cell).y)
                return shown["look"].get<int>();
        return 0;
    };
    // The 5 shows look 6 when plain and 6 + 20 when marked, while the 8 beside it keeps its plain
    // look of 9.
    EXPECT_EQ(look(8), 26);
    EXPECT_EQ(look(9), 9);
    app.run(touch(9));
    EXPECT_EQ(game->board[9], 8);
    EXPECT_EQ(look(8), 6) << "the mark goes with the mode";
    EXPECT_EQ(app.var("Help_destruction"), 2);
    // Touching an empty cell uses no count.
    app.run("click Button_destruction");
    app.run(touch(0));
    EXPECT_EQ(app.var("Help_destruction"), 2);
    EXPECT_EQ(game->board[8], 5);
    app.run("click Button_destruction");
    app.run(touch(8));
    EXPECT_EQ(app.var("Help_destruction"), 1);
    EXPECT_EQ(game->board[8], 0);
    // Only the 8 is left on the board, and it does not count, so the top number goes back to 2.
    EXPECT_EQ(app.var("Top_Number"), 2) << "recomputed without the 5";
    // A touch on a piece outside destroy mode never destroys it.
    app.run(touch(9));
    EXPECT_EQ(game->board[9], 8);
}

TEST_F(HexagonPlay, TheLastDestructionPutsTheWheelOnOffer) {
    game->setBoard(boardOf({{4, 5}, {5, 5}, {6, 5}}));
    // The tool starts with three uses, one for each piece, and has to be switched on again each
    // time because a touch ends the mode.
    for (int cell : {4, 5, 6}) {
        app.run("click Button_destruction");
        app.run(touch(cell));
    }
    EXPECT_EQ(app.var("Help_destruction"), 0);
    EXPECT_EQ(app.shown("S_H")["look"], 2);
    EXPECT_EQ(app.var("All_Help_T"), 3);
    app.run("click Button_destruction");
    app.run(touch(4));
    // One more try must leave the counter at 0 and not take it below.
    EXPECT_EQ(app.var("Help_destruction"), 0);
}

// The wheel opens only once a tool is used up, once at a time, and its result turns into uses on collecting.
TEST_F(HexagonPlay, TheHelpWheelRefillsTheToolThatIsUsedUp) {
    app.run("click S_H\nframes 1");
    EXPECT_EQ(shownCount("MORE_HELP_H"), 0) << "both tools still have uses";
    app.run("click Button_change_HEXA\nclick Button_change_HEXA\nclick Button_change_HEXA\nframes 1");
    app.run("click S_H");
    const engine::DisplayPtr opened = app.runtime().pieces().childByName("MORE_HELP_H");
    // The wheel is kept here so that its identity can be compared later: a second wheel that
    // replaced the first would still give a count of one.
    ASSERT_TRUE(opened);
    // A second press that reaches the button under the open wheel opens no second wheel.
    auto help = app.root().control("S_H");
    // The event is emitted on the control itself and not sent as a click command, so it reaches
    // the button although the wheel is open above it.
    help->on(engine::PointerEventType::Click)
        .emit({engine::PointerEventType::Click, {320, 670}, help.get(), help.get()});
    app.run("frames 1");
    EXPECT_EQ(shownCount("MORE_HELP_H"), 1);
    EXPECT_EQ(app.runtime().pieces().childByName("MORE_HELP_H"), opened);
    app.run("click button_Wheel\nframes 400");
    const int won = app.var("help_hexa").get<int>();
    ASSERT_GE(won, 1);
    EXPECT_EQ(app.var("Help_change_Hexa"), 0) << "nothing counts until the reward is collected";
    // The same button now collects, because the wheel has stopped. Only this click turns the
    // number won into uses.
    app.run("click button_Wheel\nframes 1");
    EXPECT_EQ(shownCount("MORE_HELP_H"), 0);
    // Only the change tool was at 0, so it takes the whole reward and the destruction tool keeps
    // its three uses.
    EXPECT_EQ(app.var("Help_change_Hexa"), won);
    EXPECT_EQ(app.var("Help_destruction"), 3);
    EXPECT_EQ(app.var("All_Help_T"), won + 3);
    EXPECT_EQ(app.shown("S_H")["look"], 1);
}

TEST_F(HexagonPlay, ClosingTheHelpWheelGivesNoUses) {
    app.run("click Button_change_HEXA\nclick Button_change_HEXA\nclick Button_change_HEXA\nframes 1");
    // The wheel is closed after it has stopped, so a number has been won but not collected, and
    // the tool must stay at 0 with the offer still standing.
    app.run("click S_H\nframes 1\nclick button_Wheel\nframes 400\nclick Close\nframes 1");
    EXPECT_EQ(shownCount("MORE_HELP_H"), 0);
    EXPECT_EQ(app.var("Help_change_Hexa"), 0);
    EXPECT_EQ(app.shown("S_H")["look"], 2);
}

// No cell is empty and no three equal numbers touch, so a tile cannot be placed and no merge can
// make room.
Board fullBoard() {
    return {1, 2, 1, 3, 4, 3, 4, 1, 2, 1, 2, 1, 3, 4, 3, 4, 1, 2, 1};
}

TEST_F(HexagonPlay, OnAFullBoardNoTilePlacesButTheToolsAndNewGameStillWork) {
    game->setBoard(fullBoard());
    game->setTile({2, 0});
    dropFirstPieceOn(8);
    EXPECT_EQ(game->board, fullBoard());
    app.run("click Button_change_HEXA\nframes 1");
    EXPECT_EQ(app.var("Help_change_Hexa"), 2);
    app.run("click Button_destruction");
    app.run(touch(8));
    EXPECT_EQ(game->board[8], 0);
    // The change tool has dealt an unknown tile, so a single 2 is set again. It matches what cell
    // 8 held before, which fills the board without making a group.
    game->setTile({2, 0});
    dropFirstPieceOn(8);
    app.run(kLand);
    EXPECT_EQ(game->board[8], 2);
    game->setBoard(fullBoard());
    // The score is set above 0 by hand so that the reset by the new game can be seen.
    game->score = 40;
    app.run("click NewGam\nframes 1");
    EXPECT_EQ(app.var("hex_valu"), json(Board{}));
    EXPECT_EQ(app.var("Scores"), 0);
    EXPECT_EQ(app.shown("Text_scores")["text"], "0");
    // Each tool had been used once, so three shows that the new game refills both.
    EXPECT_EQ(app.var("Help_change_Hexa"), 3);
    EXPECT_EQ(app.var("Help_destruction"), 3);
    EXPECT_EQ(app.var("All_Help_T"), 6);
    EXPECT_EQ(app.var("Top_Number"), 2);
    EXPECT_EQ(shownCount("Sekiz_Cozum"), 0);
}

TEST_F(HexagonPlay, TheScreenPlacesItsCellsWhereTheRulesExpectThem) {
    // The helpers above aim their drops and touches by cellCentre, so they hit the right cells
    // only while the pictures stand within a unit of it.
    for (int cell = 0; cell < hexagon::kCellCount; ++cell) {
        const json shown = app.shown("hex_" + std::to_string(cell));
        ASSERT_FALSE(shown.is_null()) << cell;
        EXPECT_NEAR(shown["x"].get<double>(), hexagon::cellCentre(cell).x, 1);
        EXPECT_NEAR(shown["y"].get<double>(), hexagon::cellCentre(cell).y, 1);
    }
}

// ---- The best score ----

TEST_F(HexagonPlay, AFirstGameShowsTwoHundredFiftyAndStoresOnlyAScoreBeyondIt) {
    EXPECT_EQ(crownText(app), "250");
    EXPECT_EQ(app.var("MHScor"), 250);
    // A merge of three 2s adds 6, so the first drop ends at exactly 250. That equals the starting
    // best score without beating it, and no row may be written; the second drop reaches 256.
    game->score = 244;
    game->setBoard(boardOf({{0, 2}, {1, 2}}));
    game->setTile({2, 0});
    dropFirstPieceOn(4);
    app.run(kLand);
    EXPECT_EQ(game->score, 250);
    EXPECT_FALSE(app.device().rows().contains("MaxHexa"));
    game->setBoard(boardOf({{0, 2}, {1, 2}}));
    game->setTile({2, 0});
    dropFirstPieceOn(4);
    // Saved inside the merge, before its pieces land.
    EXPECT_EQ(app.var("You_can_go_out"), false);
    EXPECT_EQ(app.device().rows().at("MaxHexa"), R"({"MHScor":256})");
    EXPECT_EQ(app.var("MHScor"), 256);
    EXPECT_EQ(crownText(app), "256");
}

class HexagonRestart : public ::testing::Test {
protected:
    // Held by the fixture and handed to each app, so it outlives the first one and the second can
    // read what that one stored.
    std::shared_ptr<engine::MemoryStore> device = std::make_shared<engine::MemoryStore>();
};

TEST_F(HexagonRestart, TheBestScoreOutlivesARestartAndNewGames) {
    {
        app_test::App app({.device = device});
        app.run("frames 1\nclick HEXA_START\nframes 1\nclick btnStartGameH\nframes 1");
        auto* game = app.root().room<hexagon::HexagonGame>();
        game->setBoard(boardOf({{0, 1}, {1, 1}}));
        // The merge of three 1s takes 299 to 302, which is beyond the starting best of 250 and so
        // gets stored.
        game->score = 299;
        game->setTile({1, 0});
        dropFirstPieceAt(app, *game, hexagon::cellCentre(4));
        app.run(kLand);
        EXPECT_EQ(game->score, 302);
        // Starting a new game and leaving the page before quitting shows that neither lowers the
        // stored best score.
        app.run("click NewGam\nframes 1\nclick Ret_C\nframes 1\nquit");
    }
    app_test::App again({.device = device});
    again.run("frames 1\nclick HEXA_START\nframes 1\nclick btnStartGameH\nframes 1");
    EXPECT_EQ(again.var("MHScor"), 302);
    EXPECT_EQ(crownText(again), "302");
}

TEST_F(HexagonRestart, AnUnreadableBestScoreIsKeptAsideAndStartsAfresh) {
    // The four rows are valid JSON but hold a text, a negative number, a fraction and a list, none
    // of which can be a score.
    for (const char* row : {R"({"MHScor":"lots"})", R"({"MHScor":-40})", R"({"MHScor":2.5})", R"({"MHScor":[1]})"}) {
        SCOPED_TRACE(row);
        auto stored = std::make_shared<engine::MemoryStore>();
        stored->rows()["MaxHexa"] = row;
        app_test::App app({.device = stored});
        app.run("frames 1\nclick HEXA_START\nframes 1\nclick btnStartGameH\nframes 1");
        EXPECT_EQ(app.var("MHScor"), 250);
        EXPECT_EQ(app.localStore().quarantined().count("MaxHexa"), 1u);
        // The row is kept word for word on the device, so the old content is not lost when the
        // game goes back to 250.
        EXPECT_EQ(stored->quarantined().at("MaxHexa").first, row);
    }
    auto broken = std::make_shared<engine::MemoryStore>();
    // This row fails one step earlier, at parsing, and must end in the same way as the rows with
    // an unusable value.
    broken->rows()["MaxHexa"] = "{not json";
    app_test::App app({.device = broken});
    app.run("frames 1\nclick HEXA_START\nframes 1\nclick btnStartGameH\nframes 1");
    EXPECT_EQ(app.var("MHScor"), 250);
    EXPECT_EQ(broken->quarantined().count("MaxHexa"), 1u);
}

TEST_F(HexagonRestart, AStoredZeroBecomesTwoHundredFifty) {
    device->rows()["MaxHexa"] = R"({"MHScor":0})";
    app_test::App app({.device = device});
    // The menu page is enough here: the best score is already published before a game is started.
    app.run("frames 1\nclick HEXA_START\nframes 1");
    EXPECT_EQ(app.var("MHScor"), 250);
    // Zero counts as a readable score that is merely raised to 250, so nothing is put aside,
    // unlike the rows in the test above.
    EXPECT_TRUE(app.localStore().quarantined().empty());
}

// ---- Pages ----

TEST_F(HexagonPlay, TheHowToPagesLeadOnAndBackToTheMenu) {
    app.run("click Ret_C\nframes 1\nclick btn_helpH\nframes 1");
    // The nine pages carry buttons numbered from 1, so page 15 must show BUT_Gb1 and page 23
    // BUT_Gb9. The button leading on is missing from the last page, where the loop does not click
    // it.
    for (int page = 15; page <= 23; ++page) {
        SCOPED_TRACE(page);
        const json state = app.state();
        ASSERT_EQ(state["page"], page);
        EXPECT_FALSE(app.shown("BUT_Gb" + std::to_string(page - 14)).is_null());
        EXPECT_EQ(app.shown("B_h").is_null(), page == 23);
        if (page < 23) app.run("click B_h\nframes 1");
    }
    app.run("click ButtonHomeh\nframes 1");
    EXPECT_EQ(app.state()["label"], "menu");
    // The way out goes one level at a time: first from the last page to the game's menu, then from
    // the menu to T_0.
    app.run("click RETERNH\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
}

} // namespace
