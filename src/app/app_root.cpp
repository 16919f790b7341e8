// app_root.cpp: the root's construction, launch, quit, navigation and the state it publishes to scripts.
#include "app/app_root.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assert.h"

#include "ads/ad_break.h"
#include "ads/advertising.h"
#include "ads/exit_panel.h"
#include "app/home_screen.h"
#include "app/localised_pictures.h"
#include "app/promotion_box.h"
#include "store/records.h"
#include "training/daily_training.h"

namespace app {

namespace {
// The number scripts have always read for a loaded full-screen advertisement.
constexpr int kFullScreenAdReadyMark = 111;
} // namespace

// Builds the parts and registers the pages without opening one; launch() does that. The functions
// given to the advertising service capture the root and ask for the language when called, so they
// follow later changes. Without a service factory, Advertising gets a null service.
AppRoot::AppRoot(AppServices services)
    : m_runtime(services.runtime), m_catalog(services.catalog), m_store(services.store), m_browser(services.browser),
      m_sounds(m_runtime), m_clock(m_runtime, m_sounds, run.playing), m_home(std::make_unique<HomeScreen>(*this)),
      m_daily(std::make_unique<training::DailyTraining>(*this)),
      m_ads(std::make_unique<ads::Advertising>(
          m_runtime, services.adService
                         ? services.adService({m_runtime, m_catalog, [this] { return language(); },
                                               [this](const std::string& screen) { openAdvertisedGame(screen); }})
                         : nullptr)),
      m_exitPanel(
          std::make_unique<ads::ExitPanel>(*this, services.promotionLoader, m_browser, services.exitPanelVariant)) {
    // Controls are made through makeControl(), so this has to be set before launch() opens the
    // first screen.
    m_runtime.setControlFactory([this](const engine::ControlDef& def) { return makeControl(def); });
    // Given as a function, so the reading direction is worked out from the current language when
    // asked for: look 2 reads left to right, any other right to left.
    m_runtime.screens().setReadingDirectionSource([this] {
        return languageLook(language()) == 2 ? engine::ReadingDirection::LeftToRight
                                             : engine::ReadingDirection::RightToLeft;
    });
    for (const engine::ScreenDef& screen : m_catalog.screens())
        m_runtime.screens().define(screen);
    m_home->registerPages();
    m_daily->registerPages();
    m_rooms = makeRooms(*this);
    for (const auto& room : m_rooms)
        room->registerPages();
    publishState();
}

AppRoot::~AppRoot() = default;

engine::DisplayPtr AppRoot::makeControl(const engine::ControlDef& def) {
    auto picture = def.picture.empty() ? nullptr : m_catalog.picture(def.picture);
    // A control without a picture, or whose picture has no kind, is an ordinary one that the
    // catalog makes by itself.
    if (!picture || picture->kind.empty()) return m_catalog.make(def);
    // The pictures get a way to ask for the language rather than its present value, so a later
    // change can reach them.
    LanguageSource language = [this] { return this->language(); };
    engine::DisplayPtr made;
    if (picture->kind == "localised")
        made = std::make_shared<SelfLocalisingPicture>(picture, def.name, language);
    else if (picture->kind == "promotion-box")
        made = std::make_shared<PromotionBox>(picture, def.name, language);
    else if (picture->kind == "localising-container")
        made = std::make_shared<LocalisingContainer>(picture, def.name, language);
    else if (picture->kind == "localised-words")
        made = std::make_shared<LocalisedWordsPicture>(picture, def.name, language);
    else if (picture->kind == "ad-break")
        made = std::make_shared<ads::AdBreak>(picture, def.name, *this, ads::AdBreakKind::PlaysWhenPlaced);
    else if (picture->kind == "ad-break-wait")
        made = std::make_shared<ads::AdBreak>(picture, def.name, *this, ads::AdBreakKind::WaitsForPlay);
    else
        return m_catalog.make(def);
    // Only the special kinds reach this line. They were built from the picture and the name alone,
    // so the position and other settings in the definition still have to be applied.
    engine::Catalog::place(*made, def);
    return made;
}

void AppRoot::launch() {
    // A second call does nothing, so the advertising setup and the jump to the first screen happen
    // once.
    if (m_launched) return;
    m_launched = true;
    // The service is set up before the first advertisement is asked for.
    m_ads->setUp();
    // Cleared before the request, so that a ready mark set by the load is not wiped out.
    fullScreenAdReady = 0;
    loadFullScreenAd();
    // The home page's pictures pick their language as they are made, before its entry step opens the record.
    openLanguageRecord();
    goToScreen("T_0");
}

void AppRoot::quit() {
    // Records are written before the quit is requested, so the write does not depend on what still
    // runs afterwards.
    m_store.writeAll();
    m_runtime.requestQuit();
}

void AppRoot::goToScreen(const std::string& id, const std::string& label) {
    m_runtime.screens().goToScreen(id, label);
}

void AppRoot::goToPage(int number) {
    m_runtime.screens().goToPage(number);
}

// Attaches to the control found at the moment of the call. One made later under the same name does
// not get the handler, so a page has to call this again when its controls are new. A name that is
// not found is passed over silently.
void AppRoot::onControl(std::string_view name, engine::PointerEventType type, const std::string& handler,
                        std::function<void()> action) {
    auto object = m_runtime.screens().control(name);
    if (!object) return;
    object->on(type).attach(handler, [action = std::move(action)](const engine::PointerEvent&) { action(); });
}

// Every shared field scripts can read, by the name they read it under.
void AppRoot::publishState() {
    using nlohmann::json;
    // Each entry is a function that reads its field when called, so nothing has to be published
    // again after a change. The names are what scripts rely on; a renamed field must keep its old
    // one here.
    engine::Runtime& rt = m_runtime;
    rt.publish("outPro", [this] { return json(awayFromHome ? 1 : 0); });
    rt.publish("Is_Arabic", [this] { return json(language()); });
    rt.publish("MarkAv", [this] { return json(overallMark); });
    rt.publish("bigger", [this] { return json(day.newDayDue); });
    // Every mode other than daily training reads as "App".
    rt.publish("Day_OR_App", [this] { return json(run.mode == RunMode::DailyTraining ? "Day" : "App"); });
    rt.publish("MARK", [this] { return json(run.score); });
    rt.publish("you_can_play", [this] { return json(run.playing); });
    rt.publish("Traning_Number", [this] { return json(run.exercise); });
    rt.publish("ReadyAdOk", [this] { return json(fullScreenAdReady ? kFullScreenAdReadyMark : 0); });
    // Scripts get 0 while the box has been shown and null otherwise, so they must test for null:
    // both values count as false in many languages.
    rt.publish("showRIVEZUDAV", [this] { return promotionBoxShown ? json(0) : json(nullptr); });
    rt.publish("ads", [this] { return m_ads->state(); });
    rt.publish("HEXA_X", [this] { return json(hexagonButtonHome.x); });
    rt.publish("HEXA_Y", [this] { return json(hexagonButtonHome.y); });
    rt.publish("Te_A2X", [this] { return json(hexagonLabelHome.x); });
    rt.publish("Te_A2Y", [this] { return json(hexagonLabelHome.y); });
    // The slot is captured by value, so each function keeps its own; names count from 1, making
    // index 0 "NT1".
    for (std::size_t slot = 0; slot < day.drawn.size(); ++slot)
        rt.publish("NT" + std::to_string(slot + 1), [this, slot] { return json(day.drawn[slot]); });
    rt.publish("GNS", [this] { return json(day.current); });
    rt.publish("Training", [this] { return json(trainingPosition()); });
    rt.publish("homeTicks", [this] { return json(m_runtime.frameTick().keys()); });
    // Exercises are numbered from 1 here as in stats(), which is called at reading time and so
    // gives current figures.
    for (int n = 1; n <= 12; ++n) {
        const std::string k = std::to_string(n);
        rt.publish("MAX_T" + k, [this, n] { return json(stats(n).referenceScore); });
        rt.publish("Percentage_T" + k, [this, n] { return json(stats(n).percentage); });
        rt.publish("TH_" + k, [this, n] { return json(stats(n).started); });
    }
}

ExerciseStats& AppRoot::stats(int exercise) {
    NABIH_ASSERT(exercise >= 1 && exercise <= 12 && "exercise numbers run from 1 to 12");
    // The clamp keeps the index inside the array even where the assertion does not stop the
    // program: 0 becomes exercise 1, and 13 becomes 12, at index 11. The result is a reference, so
    // callers change the stored figures directly.
    return m_exercises[static_cast<std::size_t>(std::clamp(exercise, 1, 12) - 1)];
}

// Daily training: the root's operations, carried out by its unit.
void AppRoot::checkForNewDay() {
    m_daily->checkForNewDay();
}
void AppRoot::startNewDayIfDue() {
    m_daily->startNewDayIfDue();
}
int AppRoot::drawExercise(int slot, int count) {
    return m_daily->drawExercise(slot, count);
}
void AppRoot::showDaySlot(int slot, int exercise) {
    m_daily->showDaySlot(slot, exercise);
}
void AppRoot::startNextDayExercise() {
    m_daily->startNextDayExercise();
}
void AppRoot::goToDayExercise(int exercise) {
    m_daily->goToDayExercise(exercise);
}
void AppRoot::enterDayMenu() {
    m_daily->enterMenu();
}

void AppRoot::attachHomeTicks() {
    // Both only watch for the date to change, so the home page can rest between its frames.
    m_runtime.attachPollingTick("F_Bigger", [this] { checkForNewDay(); });
    m_runtime.attachPollingTick("F_New_Day", [this] { startNewDayIfDue(); });
}

void AppRoot::detachHomeTicks() {
    // The names must match those in attachHomeTicks(), since a tick is removed by name; a mismatch
    // would leave the date checks running away from the home page.
    m_runtime.frameTick().detach("F_Bigger");
    m_runtime.frameTick().detach("F_New_Day");
}

int AppRoot::todaysExercise(int slot) {
    // A record that is not open yet gives 0, the same answer as a slot outside 1 to 3.
    if (!records.todaysExercises || slot < 1 || slot > 3) return 0;
    const store::Value& today = records.todaysExercises->get(store::kTodaysExercises.field);
    // The slot is used directly as the index and element 0 is never read, so slot 3 needs a list
    // of at least four elements.
    if (!today.isList() || static_cast<int>(today.list().size()) <= slot) return 0;
    const std::int64_t n = today.list()[slot].whole();
    // The range is checked on the 64-bit value, before it is narrowed, so a huge stored number
    // cannot turn into a valid exercise.
    return n >= 1 && n <= 12 ? static_cast<int>(n) : 0;
}

// Without an open record the position is 0. A stored value is held between 0 and 5 before it is
// narrowed to int: 9 gives 5 and -1 gives 0.
int AppRoot::trainingPosition() {
    return records.position
               ? static_cast<int>(std::clamp<std::int64_t>(records.position->get(store::kTrainingPosition.field).whole(), 0, 5))
               : 0;
}

} // namespace app
