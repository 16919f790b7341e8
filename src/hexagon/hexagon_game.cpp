// hexagon_game.cpp: the hexagon game's pages: the menu, the how-to-play pages, and the play page's controls,
// tools, new game, leaving and the best score.
#include "hexagon/hexagon_game.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/assert.h"
#include "store/records.h"

namespace hexagon {

using engine::PointerEventType;

namespace {
const std::string kScreen = "HEXA_GAME";
constexpr int kMenuPage = 1;
constexpr int kPlayPage = 2;
constexpr int kFirstHowToPage = 15;
constexpr int kHowToPages = 9;
constexpr int kFirstBestScore = 250;
/// Far above any score a game reaches; a stored best beyond it cannot be ours.
constexpr std::int64_t kHighestBestScore = 1'000'000'000;
constexpr int kHelpOnOffer = 2;

// Does nothing when the picture is null or has no text field named `part`, so callers can hand
// over a control lookup untested.
void setPartText(const engine::PicturePtr& picture, std::string_view part, int value) {
    if (!picture) return;
    if (auto text = picture->part<engine::TextField>(part)) text->setText(std::to_string(value));
}
} // namespace

HexagonGame::HexagonGame(app::AppRoot& root) : m_root(root) {}

HexagonGame::~HexagonGame() = default;

void HexagonGame::registerPages() {
    engine::Screens& screens = m_root.runtime().screens();
    screens.onEnter(kScreen, kMenuPage, [this] { enterMenu(); });
    screens.onEnter(kScreen, kPlayPage, [this] { enterPlay(); });
    // The one handler serves pages 15 to 23, nine in all.
    for (int page = kFirstHowToPage; page < kFirstHowToPage + kHowToPages; ++page)
        screens.onEnter(kScreen, page, [this] { enterHowToPlay(); });
    // Once is enough: what is published are functions that read the members whenever they are
    // asked.
    publishState();
}

// ---- Menu and how-to-play ----

void HexagonGame::enterMenu() {
    openBestScoreRecord();
    m_root.onControl("btnStartGameH", PointerEventType::Click, "fl_btnStartGameH",
                     [this] { m_root.goToPage(kPlayPage); });
    m_root.onControl("btn_helpH", PointerEventType::Click, "fl_btn_helpH",
                     [this] { m_root.goToPage(kFirstHowToPage); });
    m_root.onControl("RETERNH", PointerEventType::Click, "fl_RETERNH", [this] { m_root.goToScreen("T_0"); });
}

// A best score that is not a whole number we could have stored is kept aside, and the game starts afresh.
void HexagonGame::openBestScoreRecord() {
    const store::RecordField& which = store::kHexagonBestScore;
    store::LocalRecord& record = m_root.localStore().openRecord(which.record);
    // A missing field is told apart from a bad one: a first start sets nothing aside, while a
    // stored -5 or 2,000,000,000 does.
    if (!record.missing(which.field) && !record.get(which.field).wholeIn(0, kHighestBestScore))
        m_root.localStore().setAside(record, std::string("field ") + which.field + " is unusable");
    record.setDefault(which.field, store::Value{kFirstBestScore});
    m_bestRecord = &record;
    // Dereferenced without a test, so by here the field must hold a whole number from 0 to
    // 1,000,000,000. That range also fits an int, which makes the cast exact.
    bestScore = static_cast<int>(*record.get(which.field).wholeIn(0, kHighestBestScore));
}

// The next and home buttons stay over the pages they share, with the handlers attached on the first of them.
void HexagonGame::enterHowToPlay() {
    m_root.onControl("B_h", PointerEventType::Click, "fl_B_h", [this] { m_root.runtime().screens().nextPage(); });
    m_root.onControl("ButtonHomeh", PointerEventType::Click, "fl_ButtonHomeh", [this] { m_root.goToPage(kMenuPage); });
}

// ---- The play page ----

void HexagonGame::enterPlay() {
    // A visit left by another way may still have its pieces and handlers in place. They go first,
    // before the members below are filled, because endVisit empties those same members.
    endVisit();
    m_layer = m_root.control("HexPieces");
    // Ties the layer to this one showing of the page; onPlayPage compares the number later.
    m_playEntry = m_root.runtime().screens().entries();
    m_tintTimer = m_root.runtime().makeTimer(1000);
    // The tick doubles as a watch on the page: one that finds the page left ends the visit instead
    // of clearing the tint.
    m_tintTimer->onTick().attach("resetTint", [this] {
        if (onPlayPage())
            tintBoard(0);
        else
            endVisit();
    });
    m_tile = std::make_shared<engine::Picture>(m_root.catalog().picture("HexTile"), "HEXA");
    m_tile->on(PointerEventType::Press).attach("pickTile", [this](const engine::PointerEvent& e) {
        pickTile(e.stagePoint);
    });
    if (m_layer) m_layer->addChild(m_tile);
    // Relies on endVisit having dropped any flight: with one still held, newGame would return at
    // once and the visit would start without a fresh board or tile.
    newGame();
    engine::Stage& stage = m_root.runtime().stage();
    // Attached to the whole stage under fixed keys, since these handlers do not go away with the
    // page; endVisit detaches them by the same keys.
    stage.on(PointerEventType::Press).attach(std::string(kScreenPress), [this](const engine::PointerEvent& e) {
        if (onPlayPage())
            onScreenPress(e.stagePoint);
        else
            endVisit();
    });
    stage.on(PointerEventType::Release).attach(std::string(kScreenRelease), [this](const engine::PointerEvent& e) {
        if (onPlayPage()) onScreenRelease(e.stagePoint);
    });
    m_root.onControl("Rotation", PointerEventType::Click, "fl_Rotation", [this] { rotateTile(); });
    m_root.onControl("Button_change_HEXA", PointerEventType::Click, "fl_change", [this] { useChangeTool(); });
    m_root.onControl("Button_destruction", PointerEventType::Click, "fl_destruction", [this] { useDestructionTool(); });
    m_root.onControl("NewGam", PointerEventType::Click, "fl_NewGam", [this] { newGame(); });
    m_root.onControl("S_H", PointerEventType::Click, "fl_MOR_HELP_Hexa", [this] { openHelpWheel(); });
    m_root.onControl("Ret_C", PointerEventType::Click, "fl_Ret_C", [this] { leavePlay(); });
}

// A new game waits for a merge in flight to land, as leaving does: the flying pieces belong to the board.
void HexagonGame::newGame() {
    if (!settled()) return;
    m_destroyMode = false;
    clearBoard();
    score = 0;
    showScore();
    // Worked out from the board, so it comes after clearBoard and before the deal that it limits.
    topNumber = highestDrawable(board);
    tools = ToolCounters{};
    showCounters();
    if (auto crown = m_root.control("Crown")) setPartText(crown, "MHST", bestScore);
    dealTile();
}

void HexagonGame::leavePlay() {
    // A click during a flight is dropped, not remembered; the player has to click again once the
    // merge has landed.
    if (!settled()) return;
    endVisit();
    m_root.goToPage(kMenuPage);
}

// Does not wait for a flight: a merge under way is dropped without landing. It also runs before
// the first visit, so every step has to accept that there is nothing to undo. Score and tools stay
// as they are until newGame resets them.
void HexagonGame::endVisit() {
    m_tintTimer.reset();
    m_wheel.reset();
    m_flight.reset();
    m_merge.reset();
    m_pop.reset();
    clearBoard();
    // The tile is a child of the layer, so it is taken out while the pointer to it is still at
    // hand.
    if (m_tile) m_tile->removeFromParent();
    m_tile.reset();
    m_layer.reset();
    m_dragging = false;
    m_destroyMode = false;
    m_tapStart.reset();
    engine::Runtime& rt = m_root.runtime();
    // A tick handler left attached would run with the flight and the pop already gone.
    rt.frameTick().detach(kFlightTick);
    rt.frameTick().detach(kPopTick);
    rt.stage().on(PointerEventType::Move).detach(kMoveTile);
    rt.stage().on(PointerEventType::Release).detach(kDropTile);
    rt.stage().on(PointerEventType::Press).detach(kScreenPress);
    rt.stage().on(PointerEventType::Release).detach(kScreenRelease);
}

bool HexagonGame::onPlayPage() const {
    // Both tests count: the layer is null once endVisit has run, and the entry number differs when
    // the page was left without it. A visit begun at entry 12 is over when the count reads 13,
    // even with its pieces still held.
    return m_layer && m_root.runtime().screens().entries() == m_playEntry;
}

// The labels do not follow `tools` by themselves, so whoever changes a counter calls this
// afterwards.
void HexagonGame::showCounters() {
    setPartText(m_root.control("Button_change_HEXA"), "T", tools.change);
    setPartText(m_root.control("Button_destruction"), "T", tools.destruction);
    auto help = m_root.control("S_H");
    setPartText(help, "Help_T", tools.total());
    if (help) help->showLook(tools.anyUsedUp() ? kHelpOnOffer : 1);
}

void HexagonGame::useChangeTool() {
    if (tools.change == 0) return;
    --tools.change;
    showCounters();
    m_root.sounds().playToolClick();
    dealTile();
}

void HexagonGame::useDestructionTool() {
    if (tools.destruction == 0) return;
    m_root.sounds().playToolClick();
    // Only the mode starts here. A click comes after its press, so the press on this button is not
    // taken for the touch that destroys; the next one reaches endDestroyMode through
    // onScreenPress.
    enterDestroyMode();
}

// The wheel is on offer only once a tool is used up, and only one wheel opens at a time.
void HexagonGame::openHelpWheel() {
    if ((m_wheel && m_wheel->shown()) || !tools.anyUsedUp()) return;
    // The result is a member because the spin ends long after this call has returned.
    m_wheel = std::make_unique<helpwheel::HelpWheel>(m_root, helpwheel::Variant::Hexagon, m_wheelResult);
    m_wheel->open([this] {
        // Taken off the screen but kept in m_wheel, as resetting it here would destroy the wheel
        // during its own callback. The next opening or endVisit lets it go.
        m_wheel->takeOff();
        collectWheelReward();
    });
}

void HexagonGame::collectWheelReward() {
    tools = wheelReward(tools, m_wheelResult.won);
    showCounters();
}

void HexagonGame::onScreenPress(engine::Point at) {
    if (m_destroyMode) endDestroyMode(at);
}

// A tap on the tile (released where it was pressed) turns a pair where it rests; a drag ends far away.
void HexagonGame::onScreenRelease(engine::Point at) {
    if (!m_tapStart) return;
    const engine::Point from = *m_tapStart;
    // Cleared before the distance is judged, so one press gives at most one turn.
    m_tapStart.reset();
    const double dx = std::trunc(at.x) - from.x, dy = std::trunc(at.y) - from.y;
    // Squared distance against 5 squared. Pressed at (100, 200) and released at (103.9, 203.2),
    // the steps are 3 and 3, and 18 turns the tile; released at (103, 204) the sum is 25, which
    // does not.
    if (dx * dx + dy * dy < 25) rotateTile();
}

void HexagonGame::showScore() {
    if (auto text = m_root.control<engine::TextField>("Text_scores")) text->setText(std::to_string(score));
}

// The best score reaches the device the moment it is beaten, so a game cut short keeps it.
void HexagonGame::addScore(int points) {
    score += points;
    showScore();
    // Equalling the best is not beating it. With a best of 250 and a score of 240, 10 points write
    // nothing, while 20 make 260 the new best; from then on every gain is written.
    if (score <= bestScore) return;
    bestScore = score;
    // Without an opened record the new best still counts and shows, but is not stored.
    if (m_bestRecord) {
        m_bestRecord->set(store::kHexagonBestScore.field, store::Value{bestScore});
        m_root.writeBack(*m_bestRecord);
    }
    if (auto crown = m_root.control("Crown")) setPartText(crown, "MHST", bestScore);
}

void HexagonGame::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Scores", [this] { return json(score); });
    rt.publish("MHScor", [this] { return json(bestScore); });
    rt.publish("Top_Number", [this] { return json(topNumber); });
    rt.publish("RN1", [this] { return json(tile.first); });
    rt.publish("RN2", [this] { return json(tile.second); });
    // The same condition that leavePlay and newGame check before they act.
    rt.publish("You_can_go_out", [this] { return json(settled()); });
    rt.publish("Help_change_Hexa", [this] { return json(tools.change); });
    rt.publish("Help_destruction", [this] { return json(tools.destruction); });
    rt.publish("All_Help_T", [this] { return json(tools.total()); });
    rt.publish("help_hexa", [this] { return json(m_wheelResult.won); });
    rt.publish("hex_valu", [this] { return json(board); });
    rt.publish("sekiz_cozum_Array", [this] {
        json slots = json::array();
        // Empty cells give null instead of being skipped, so a slot's index stays its cell number.
        for (const engine::PicturePtr& piece : m_pieces)
            slots.push_back(piece ? json(pieceNumber(*piece)) : json(nullptr));
        return slots;
    });
}

} // namespace hexagon
