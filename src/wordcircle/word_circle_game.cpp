// word_circle_game.cpp: the word-circle game's level select, how-to-play pages and the way into each level.
#include "wordcircle/word_circle_game.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "wordcircle/word_list.h"

namespace wordcircle {

using engine::Point;
using engine::PointerEventType;

namespace {
const std::string kScreen = "WCircles";
const std::string kSelectLabel = "Start_Circal";
const std::string kList = "bl_Circle_Word";
// The how-to pages share the screen with the level select on page 1 and level n on page n + 1, so
// the last level's page must stay below 500.
constexpr int kFirstHowToPage = 500;
constexpr int kLastHowToPage = 506;
constexpr int kMovesBeforeFollowing = 4;
constexpr int kTapDistance = 5;
constexpr double kListTop = 100;
constexpr double kListBottom = -350;
// A mark must be above this limit, not equal to it: 30 lights no star and 31 lights one. The same
// limit picks the marked look and opens the next level.
constexpr int kMarkLit = 30;
constexpr int kMarkTwoStars = 70;
constexpr int kButtonPlain = 1, kButtonLocked = 2, kButtonMarked = 3;

Point whole(Point p) {
    return {std::trunc(p.x), std::trunc(p.y)};
}
} // namespace

WordCircleGame::WordCircleGame(app::AppRoot& root) : m_root(root) {}

WordCircleGame::~WordCircleGame() = default;

void WordCircleGame::registerPages() {
    engine::Screens& screens = m_root.runtime().screens();
    screens.onEnter(kScreen, 1, [this] { enterLevelSelect(); });
    // Level 1 is page 2, since page 1 is the level select. The level is captured by value because
    // the loop variable is gone by the time the page is entered.
    for (int level = 1; level <= kLevelCount; ++level)
        screens.onEnter(kScreen, level + 1, [this, level] { enterLevel(level); });
    for (int page = kFirstHowToPage; page <= kLastHowToPage; ++page)
        screens.onEnter(kScreen, page, [this, page] { enterHowToPage(page); });
    publishState();
}

// ---- Level select ----

void WordCircleGame::enterLevelSelect() {
    // The level in play was built on *m_progress, so it goes before m_progress is replaced below.
    m_play.reset();
    m_root.hideBanner();
    m_root.onControl("button_C_help", PointerEventType::Click, "fl_button_C_help", [this] {
        stopListDragging();
        m_root.goToPage(kFirstHowToPage);
    });
    m_root.onControl("RETERN", PointerEventType::Click, "fl_RETERN", [this] { returnHome(); });
    m_progress = std::make_unique<Progress>(m_root.localStore());
    m_helpsLeft = 0;
    // A cleared drag has distance 0, so a long drag from an earlier visit cannot make clickLevel
    // refuse the first tap.
    m_drag = {};
    loadLevels();
    auto list = m_root.control(kList);
    // With broken levels the visit ends here: no list handler is attached, but the help and home
    // buttons above already have theirs.
    if (!m_levels->ok()) {
        showLevelsProblem();
        return;
    }
    if (list) {
        list->setY(m_listY.value_or(m_progress->listPosition()));
        list->on(PointerEventType::Press).attach("fl_PRESS_bl", [this](const engine::PointerEvent& e) {
            pressList(e.stagePoint);
        });
    }
    // Moves and releases are taken from the stage, so a drag goes on when the pointer leaves the
    // list. The help button, returnHome and clickLevel each call stopListDragging to detach them
    // before leaving.
    engine::Stage& stage = m_root.runtime().stage();
    stage.on(PointerEventType::Move).attach("fl_MOVE_bl", [this](const engine::PointerEvent& e) {
        moveList(e.stagePoint);
    });
    stage.on(PointerEventType::Release).attach("fl_RELEASE_bl", [this](const engine::PointerEvent& e) {
        releaseList(e.stagePoint);
    });
    // Must come before showMarksAndStars, which reads m_open to choose between the plain and the
    // locked look.
    m_open[1] = true;
    showMarksAndStars();
    for (int level = 1; level <= kLevelCount; ++level)
        if (auto button = levelButton(level))
            button->on(PointerEventType::Click).attach("fl_Button_P", [this, level](const engine::PointerEvent&) {
                clickLevel(level);
            });
}

// The level file is read once a run; a broken one leaves the game as it was for every later visit.
void WordCircleGame::loadLevels() {
    if (m_levels) return;
    const std::filesystem::path folder = m_root.catalog().directory() / "wordcircle";
    // One read of the word list serves both the level check and the glosses of the found words.
    const WordList words = readWordList(folder / "words.tsv");
    m_levels = loadLevelSet(folder / "levels.json", words);
    // A word list with an error holds no words and so adds no gloss. For a repeated word emplace
    // keeps the first gloss.
    for (const ListedWord& word : words.words)
        m_glosses.emplace(word.text, word.gloss);
}

void WordCircleGame::showLevelsProblem() {
    if (auto list = m_root.control(kList)) list->setVisible(false);
    if (auto notice = m_root.control("LevelsProblem")) notice->setVisible(true);
}

// Opens levels from the stored marks, then draws the buttons. With level 3 marked 50 and no longer
// Playing, level 4 opens and gets the plain look if its own mark is 30 or less. Entries of m_open
// are set but not cleared, so an opened level stays open for the run.
void WordCircleGame::showMarksAndStars() {
    for (int level = 1; level <= kLevelCount; ++level) {
        const int mark = m_progress->mark(level);
        const LevelState state = m_progress->state(level);
        if (mark > kMarkLit && state != LevelState::Playing && level < kLevelCount) m_open[level + 1] = true;
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        auto button = levelButton(level);
        if (!button) continue;
        const int mark = m_progress->mark(level);
        button->showLook(mark > kMarkLit ? kButtonMarked : m_open[level] ? kButtonPlain : kButtonLocked);
        if (auto time = button->part("Time_t")) time->setVisible(false);
        // A mark of 75 lights stars 1 and 2; the third needs exactly 100.
        const bool stars[] = {mark > kMarkLit, mark > kMarkTwoStars, mark == 100};
        for (int k = 1; k <= 3; ++k)
            if (auto star = button->part("Star_" + std::to_string(k))) star->setVisible(stars[k - 1]);
    }
}

engine::PicturePtr WordCircleGame::levelButton(int level) const {
    auto list = m_root.control(kList);
    return list ? list->part<engine::Picture>("Button_P" + std::to_string(level)) : nullptr;
}

// Moves count only while the pointer is held, so a mouse passing over the list never drags it.
void WordCircleGame::pressList(Point at) {
    m_drag.pressedAt = whole(at);
    m_drag.counting = true;
}

void WordCircleGame::moveList(Point at) {
    auto list = m_root.control(kList);
    if (!list || !m_root.runtime().pointerHeld()) return;
    // The offset is fixed at the move that starts the following, so the list does not jump: with
    // the list at 40 and the pointer at 300 it is -260, and a pointer at 310 then puts the list at
    // 50.
    if (m_drag.counting && ++m_drag.movesCounted >= kMovesBeforeFollowing) {
        m_drag.movesCounted = 0;
        m_drag.counting = false;
        m_drag.following = true;
        m_drag.offset = list->y() - at.y;
    }
    if (m_drag.following) list->setY(std::clamp(at.y + m_drag.offset, kListBottom, kListTop));
}

void WordCircleGame::releaseList(Point at) {
    m_drag.releasedAt = whole(at);
    const double dx = m_drag.releasedAt.x - m_drag.pressedAt.x, dy = m_drag.releasedAt.y - m_drag.pressedAt.y;
    m_drag.distance = static_cast<int>(std::hypot(dx, dy));
    m_drag.following = false;
    m_drag.counting = false;
    auto list = m_root.control(kList);
    if (!list) return;
    // The first copy serves later visits in this run, the second goes to the records. m_progress
    // is set here, because this handler is attached only after enterLevelSelect has made it.
    m_listY = list->y();
    m_progress->storeListPosition(list->y());
}

void WordCircleGame::clickLevel(int level) {
    // Relies on the release having set the distance before the click arrives. Offsets of 3 and 3
    // px give 4.24, cut to 4, a tap; 3 and 4 px give 5, a drag.
    if (m_drag.distance >= kTapDistance || !m_open[level]) return;
    m_root.showBanner();
    stopListDragging();
    m_root.runtime().screens().goToPage("R" + std::to_string(level));
    m_root.sounds().levelButton.play();
}

void WordCircleGame::stopListDragging() {
    engine::Stage& stage = m_root.runtime().stage();
    stage.on(PointerEventType::Move).detach("fl_MOVE_bl");
    stage.on(PointerEventType::Release).detach("fl_RELEASE_bl");
}

// ---- How-to-play pages and the way home ----

void WordCircleGame::enterHowToPage(int page) {
    m_root.hideBanner();
    // The next button is one control across the pages it is on: it reads the page it is pressed on.
    if (page < kLastHowToPage)
        m_root.onControl("B_C", PointerEventType::Click, "fl_B_C",
                         [this] { m_root.goToPage(m_root.runtime().screens().page() + 1); });
    m_root.onControl("ButtonHomee", PointerEventType::Click, "fl_ButtonHomee", [this] { m_root.goToPage(1); });
    if (page == kFirstHowToPage)
        m_root.onControl("exit_btn", PointerEventType::Press, "fl_exit_btn", [this] { m_root.openExitPanel(); });
}

void WordCircleGame::returnHome() {
    stopListDragging();
    m_root.goToScreen("T_0");
}

// ---- Level pages ----

// A level page is reached from the level select; one shown by any other way still finds the records and levels.
void WordCircleGame::enterLevel(int level) {
    m_play.reset();
    // Set before the level file is checked, so STAG names this level even when it cannot be
    // played.
    m_level = level;
    loadLevels();
    if (!m_progress) m_progress = std::make_unique<Progress>(m_root.localStore());
    if (!m_levels->ok()) {
        m_root.onControl("Ret_C", PointerEventType::Press, "fl_Ret_C", [this] { leaveLevel(); });
        return;
    }
    // Levels count from 1 and the vector from 0, so level 1 takes levels[0]. The callback ends in
    // leaveLevel, which destroys this LevelPlay, so its code must not use its own members after
    // calling it.
    m_play = std::make_unique<LevelPlay>(
        LevelServices{m_root, *m_progress, m_helpsLeft, m_glosses, [this] { leaveLevel(); }},
        m_levels->levels[static_cast<std::size_t>(level - 1)]);
}

void WordCircleGame::leaveLevel() {
    m_play.reset();
    m_root.runtime().screens().goToPage(kSelectLabel);
}

// Publishes functions, not values: they read the game's state when called, so one registration
// serves the whole run. They hold this, so the game must outlive their use.
void WordCircleGame::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("STAG", [this] { return json(m_level); });
    rt.publish("Help_Wheel", [this] { return json(m_helpsLeft); });
    rt.publish("enable_down", [this] { return json(!m_play || m_play->inputEnabled()); });
    rt.publish("Selection_Harfler", [this] { return json(m_play ? m_play->trace().spelled() : ""); });
    rt.publish("levelFileError", [this] { return json(m_levels ? m_levels->error : ""); });
    // Level numbers in rising order. The list is empty until the first visit to the level select
    // opens level 1.
    rt.publish("Lock_Circal", [this] {
        json open = json::array();
        for (int level = 1; level <= kLevelCount; ++level)
            if (m_open[level]) open.push_back(level);
        return open;
    });
    rt.publish("Arraycharacter3", [this] {
        json cells = json::array();
        if (m_play)
            for (const BoardCellPiece& c : m_play->board())
                cells.push_back({{"NU", c.square.number},
                                 {"TEX", c.square.letter},
                                 {"look", c.picture->lookLabel()},
                                 {"x", c.place.x},
                                 {"y", c.place.y}});
        return cells;
    });
    rt.publish("bonusFound", [this] { return m_play ? json(m_play->foundBonusWords()) : json::array(); });
}

} // namespace wordcircle
