// home_screen.cpp: the home page: language, records, reference scores, percentages and its buttons.
#include "app/home_screen.h"

#include "app/app_root.h"
#include "store/records.h"

namespace app {

using engine::PointerEventType;

// Prepares the home page each time it is entered and wires its buttons, while the lasting state
// stays in the root. Entry opens the language and training records, computes the percentages from
// them, stores the overall mark and then draws the progress tiles. The game and help buttons leave
// through one shared step that detaches the per-frame handlers before the screen changes; the
// exercise buttons do the same inline because they also set the run mode.
HomeScreen::HomeScreen(AppRoot& root) : m_root(root) {}

void HomeScreen::registerPages() {
    engine::Screens& screens = m_root.runtime().screens();
    screens.onEnter("T_0", 1, [this] { enterHome(); });
    screens.onEnter("T_0", 2, [this] { m_root.enterDayMenu(); });
}

void HomeScreen::leaveFor(const char* screen) {
    m_root.playButton();
    m_root.detachHomeTicks();
    m_root.goToScreen(screen);
}

void HomeScreen::enterHome() {
    AppRoot& r = m_root;
    r.onControl("XadsButton", PointerEventType::Press, "fl_XadsButton", [&r] { r.showPromotionBox(); });
    // The placed positions are read before showHomeLanguage() runs, because English moves both
    // controls and Arabic needs these places to put them back.
    if (auto hexagon = r.control("HEXA_START")) r.hexagonButtonHome = {hexagon->x(), hexagon->y()};
    if (auto label = r.control("Te_A_2")) r.hexagonLabelHome = {label->x(), label->y()};
    r.openLanguageRecord();
    r.runtime().screens().applyReadingDirection();
    r.showHomeLanguage();
    r.onControl("buttom_ArEn", PointerEventType::Click, "f_to_Arabic", [&r] { r.switchLanguage(); });
    r.createPremadeSounds();
    r.awayFromHome = false;
    r.onControl("exit_btn", PointerEventType::Press, "fl_CloseWindow", [&r] { r.openExitPanel(); });
    r.runtime().keyDown().attach("onKeyDown1", [&r](engine::KeyEvent& e) { r.onDeviceKey(e); });
    attachPromotionBox();
    attachGameButtons();
    r.setReferenceScores();
    r.renewGameClock();
    r.openTrainingRecords();
    r.attachHomeTicks();
    // The visit starts with no roll-over pending; the per-frame check attached above raises the
    // flag again when a new day is due.
    r.day.newDayDue = false;
    // Needs the reference scores and the opened records from the steps above, and sets the overall
    // mark stored below.
    r.computePercentages();
    store::List& mad = r.records.dayMarkList->list();
    // Entry 0 is the newest day, so a repeated visit overwrites that mark instead of adding
    // another. An empty list first gets one entry, so that index 0 exists.
    if (mad.empty()) mad.emplace_back();
    mad[0] = store::Value{r.overallMark};
    r.writeBack(*r.records.dayMarks);
    r.onControl("Day_Training0", PointerEventType::Click, "fl_Day_Training0", [&r] { r.goToPage(2); });
    r.onControl("B_help", PointerEventType::Click, "fl_B_help", [this] { leaveFor("T_help"); });
    attachExerciseButtons();
    showProgress();
}

void HomeScreen::showProgress() {
    bool anyScore = false;
    for (int n = 1; n <= 12; ++n) {
        // A missing list and an empty one both count as unscored; a single scored exercise is
        // enough to show the overall mark.
        const store::List* history = m_root.scoreHistory(n);
        const bool scored = history && !history->empty();
        anyScore = anyScore || scored;
        // A tile shows no ring until its exercise has a score; the ring fills in steps of five percent.
        if (auto ring = m_root.control("Progress_" + std::to_string(n))) {
            ring->setVisible(scored);
            // Integer division picks the look: 0 percent gives look 1, 47 gives 1 + 9 = 10, and
            // the cap of 100 gives 21.
            ring->showLook(1 + m_root.stats(n).percentage / 5);
        }
    }
    for (const char* name : {"OverallMark", "OverallMarkValue"})
        if (auto mark = m_root.control<engine::DisplayObject>(name)) mark->setVisible(anyScore);
    if (auto value = m_root.control<engine::TextField>("OverallMarkValue"))
        value->setText(std::to_string(m_root.overallMark) + "%");
}

void HomeScreen::attachPromotionBox() {
    AppRoot& r = m_root;
    r.onControl("RIVEZUDAV_Button", PointerEventType::Release, "fl_RIVEZUDAV_Button", [&r] { r.openPromotedApp(); });
    const auto box = r.control("RIVEZUDAV_Button");
    // This button is a part inside the box, separate from the page control of the same name that
    // opens the box, so its handler goes on the part itself.
    if (const auto close = box ? box->part("XadsButton") : nullptr)
        close->on(PointerEventType::Press).attach("fl_XadsButton", [&r](const engine::PointerEvent&) {
            r.closePromotionBox();
        });
}

void HomeScreen::attachGameButtons() {
    AppRoot& r = m_root;
    r.onControl("HEXA_START", PointerEventType::Click, "fl_HEXA_START", [this] { openGame("HEXA_GAME"); });
    r.onControl("CARDS", PointerEventType::Click, "fl_CARDS", [this] { openGame("Cards_Ga"); });
    r.onControl("WordCircles", PointerEventType::Click, "fl_WordCircles", [this] { openGame("WCircles"); });
}

// House advertisements also come through here by way of openAdvertisedGame(), so both ways in
// share the banner rule and the leave step.
void HomeScreen::openGame(const std::string& screen) {
    // The hexagon game's pages never hide the banner themselves, so its way in does.
    if (screen == "HEXA_GAME") m_root.hideBanner();
    leaveFor(screen.c_str());
}

void HomeScreen::attachExerciseButtons() {
    for (int n = 1; n <= 12; ++n) {
        const std::string id = "T_" + std::to_string(n);
        // The id is captured by value because the click comes long after this loop's string is
        // gone.
        m_root.onControl(id, PointerEventType::Click, "fl_" + id, [this, id] {
            m_root.playButton();
            m_root.detachHomeTicks();
            m_root.run.mode = RunMode::FromHome;
            m_root.goToScreen(id);
        });
    }
}

} // namespace app
