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
#include "app/shell_screens.h"
#include "training/daily_training.h"

namespace app {

AppRoot::AppRoot(AppServices services)
    : m_runtime(services.runtime), m_catalog(services.catalog), m_store(services.store), m_browser(services.browser),
      m_sounds(m_runtime),
      m_clock(m_runtime, m_sounds, you_can_play), m_home(std::make_unique<HomeScreen>(*this)), m_shell(std::make_unique<ShellScreens>(*this)),
      m_daily(std::make_unique<training::DailyTraining>(*this)),
      m_ads(std::make_unique<ads::Advertising>(
          m_runtime, services.adService ? services.adService({m_runtime, m_catalog, [this] { return language(); }})
                                        : nullptr)),
      m_exitPanel(std::make_unique<ads::ExitPanel>(*this)) {
    m_runtime.setControlFactory([this](const engine::ControlDef& def) { return makeControl(def); });
    for (const engine::ScreenDef& screen : m_catalog.screens()) m_runtime.screens().define(screen);
    m_shell->registerPages();
    m_home->registerPages();
    m_daily->registerPages();
    m_rooms = makeRooms(*this);
    for (const auto& room : m_rooms) room->registerPages();
    publishState();
}

AppRoot::~AppRoot() = default;

engine::DisplayPtr AppRoot::makeControl(const engine::ControlDef& def) {
    auto picture = def.picture.empty() ? nullptr : m_catalog.picture(def.picture);
    if (!picture || picture->kind.empty()) return m_catalog.make(def);
    LanguageSource language = [this] { return this->language(); };
    engine::DisplayPtr made;
    if (picture->kind == "localised") made = std::make_shared<SelfLocalisingPicture>(picture, def.name, language);
    else if (picture->kind == "localising-container")
        made = std::make_shared<LocalisingContainer>(picture, def.name, language);
    else if (picture->kind == "ad-break")
        made = std::make_shared<ads::AdBreak>(picture, def.name, *this, ads::AdBreakKind::PlaysWhenPlaced);
    else if (picture->kind == "ad-break-wait")
        made = std::make_shared<ads::AdBreak>(picture, def.name, *this, ads::AdBreakKind::WaitsForPlay);
    else return m_catalog.make(def);
    engine::Catalog::place(*made, def);
    return made;
}

void AppRoot::launch() {
    if (m_launched) return;
    m_launched = true;
    m_ads->setUp();
    ReadyAdOk = 0;
    hideBanner();
    loadFullScreenAd();
    goToScreen("T_0");
}

void AppRoot::quit() {
    m_store.writeAll();
    m_runtime.requestQuit();
}

void AppRoot::goToScreen(const std::string& id, const std::string& label) { m_runtime.screens().goToScreen(id, label); }

void AppRoot::goToPage(int number) { m_runtime.screens().goToPage(number); }

void AppRoot::onControl(std::string_view name, engine::PointerEventType type, const std::string& handler,
                        std::function<void()> action) {
    auto object = m_runtime.screens().control(name);
    if (!object) return;
    object->on(type).attach(handler, [action = std::move(action)](const engine::PointerEvent&) { action(); });
}

void AppRoot::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_runtime;
    rt.publish("outPro", [this] { return json(outPro); });
    rt.publish("Is_Arabic", [this] { return json(language()); });
    rt.publish("MarkAv", [this] { return json(MarkAv); });
    rt.publish("bigger", [this] { return json(bigger); });
    rt.publish("Day_OR_App", [this] { return json(Day_OR_App); });
    rt.publish("MARK", [this] { return json(MARK); });
    rt.publish("you_can_play", [this] { return json(you_can_play); });
    rt.publish("Traning_Number", [this] { return json(Traning_Number); });
    rt.publish("ReadyAdOk", [this] { return json(ReadyAdOk); });
    rt.publish("showRIVEZUDAV", [this] { return showRIVEZUDAV ? json(*showRIVEZUDAV) : json(nullptr); });
    rt.publish("ads", [this] { return m_ads->state(); });
    rt.publish("HEXA_X", [this] { return json(HEXA_X); });
    rt.publish("HEXA_Y", [this] { return json(HEXA_Y); });
    rt.publish("Te_A2X", [this] { return json(Te_A2X); });
    rt.publish("Te_A2Y", [this] { return json(Te_A2Y); });
    rt.publish("NT1", [this] { return json(NT1); });
    rt.publish("NT2", [this] { return json(NT2); });
    rt.publish("NT3", [this] { return json(NT3); });
    rt.publish("GNS", [this] { return json(GNS); });
    rt.publish("Training", [this] { return json(training()); });
    rt.publish("homeTicks", [this] { return json(m_runtime.frameTick().keys()); });
    for (int n = 1; n <= 12; ++n) {
        const std::string k = std::to_string(n);
        rt.publish("MAX_T" + k, [this, n] { return json(maxT(n)); });
        rt.publish("Percentage_T" + k, [this, n] { return json(percentageT(n)); });
        rt.publish("TH_" + k, [this, n] { return json(th(n)); });
    }
}

namespace {
// The field of exercise n (1 to 12) in one of the root's numbered families.
template <class T>
T& numbered(AppRoot& root, T AppRoot::* const (&fields)[12], int n) {
    NABIH_ASSERT(n >= 1 && n <= 12 && "exercise numbers run from 1 to 12");
    return root.*fields[std::clamp(n, 1, 12) - 1];
}
} // namespace

int& AppRoot::maxT(int n) {
    static constexpr int AppRoot::*kFields[] = {&AppRoot::MAX_T1,  &AppRoot::MAX_T2,  &AppRoot::MAX_T3,
                                                &AppRoot::MAX_T4,  &AppRoot::MAX_T5,  &AppRoot::MAX_T6,
                                                &AppRoot::MAX_T7,  &AppRoot::MAX_T8,  &AppRoot::MAX_T9,
                                                &AppRoot::MAX_T10, &AppRoot::MAX_T11, &AppRoot::MAX_T12};
    return numbered(*this, kFields, n);
}

int& AppRoot::percentageT(int n) {
    static constexpr int AppRoot::*kFields[] = {
        &AppRoot::Percentage_T1, &AppRoot::Percentage_T2,  &AppRoot::Percentage_T3,  &AppRoot::Percentage_T4,
        &AppRoot::Percentage_T5, &AppRoot::Percentage_T6,  &AppRoot::Percentage_T7,  &AppRoot::Percentage_T8,
        &AppRoot::Percentage_T9, &AppRoot::Percentage_T10, &AppRoot::Percentage_T11, &AppRoot::Percentage_T12};
    return numbered(*this, kFields, n);
}

bool& AppRoot::th(int n) {
    static constexpr bool AppRoot::*kFields[] = {&AppRoot::TH_1, &AppRoot::TH_2,  &AppRoot::TH_3,  &AppRoot::TH_4,
                                                 &AppRoot::TH_5, &AppRoot::TH_6,  &AppRoot::TH_7,  &AppRoot::TH_8,
                                                 &AppRoot::TH_9, &AppRoot::TH_10, &AppRoot::TH_11, &AppRoot::TH_12};
    return numbered(*this, kFields, n);
}

// Daily training: the root's operations, carried out by its unit.
void AppRoot::F_Bigger() { m_daily->F_Bigger(); }
void AppRoot::F_New_Day() { m_daily->F_New_Day(); }
int AppRoot::Give_NT(int position, int count) { return m_daily->Give_NT(position, count); }
void AppRoot::ChangeLock1(int exercise) { m_daily->changeLock(1, exercise); }
void AppRoot::ChangeLock2(int exercise) { m_daily->changeLock(2, exercise); }
void AppRoot::ChangeLock3(int exercise) { m_daily->changeLock(3, exercise); }
void AppRoot::fl_Day_Training() { m_daily->fl_Day_Training(); }
void AppRoot::GoTo_Day_Training(int exercise) { m_daily->GoTo_Day_Training(exercise); }
void AppRoot::enterDayMenu() { m_daily->enterMenu(); }

void AppRoot::attachHomeTicks() {
    // Both only watch for the date to change, so the home page can rest between its frames.
    m_runtime.attachPollingTick("F_Bigger", [this] { F_Bigger(); });
    m_runtime.attachPollingTick("F_New_Day", [this] { F_New_Day(); });
}

void AppRoot::detachHomeTicks() {
    m_runtime.frameTick().detach("F_Bigger");
    m_runtime.frameTick().detach("F_New_Day");
}

int AppRoot::todaysExercise(int slot) {
    if (!Rapor1 || slot < 1 || slot > 3) return 0;
    const store::Value& today = Rapor1->get("TrainTodayArray");
    if (!today.isList() || static_cast<int>(today.list().size()) <= slot) return 0;
    const std::int64_t n = today.list()[slot].whole();
    return n >= 1 && n <= 12 ? static_cast<int>(n) : 0;
}

int AppRoot::training() { return Rapor2 ? static_cast<int>(Rapor2->get("Training").whole()) : 0; }

} // namespace app
