// daily_training.cpp: rolling the day over, drawing today's three exercises, and starting them in turn.
#include "training/daily_training.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "store/records.h"

namespace training {

using engine::PointerEventType;

bool isNewDay(int nowYear, int nowMonth, int nowDay, int storedYear, int storedMonth, int storedDay) {
    if (nowYear > storedYear) return true;
    if (nowMonth > storedMonth) return true;
    return nowDay > storedDay;
}

DailyTraining::DailyTraining(app::AppRoot& root) : m_root(root) {}

void DailyTraining::registerPages() {
    m_root.runtime().screens().onEnter("T_Finsh", 1, [this] { enterFinish(); });
    m_root.runtime().publish("DAT", [this] {
        const auto stored = m_root.Rapor3 ? m_root.Rapor3->get(store::kRapor3.field) : store::Value{};
        return stored.isList() ? store::toJson(stored) : nlohmann::json{};
    });
}

void DailyTraining::F_Bigger() {
    if (!m_root.Rapor3) return;
    const store::Value& dat = m_root.Rapor3->get(store::kRapor3.field);
    const auto stored = dat.isList() && dat.list().size() > 1 ? dat.list()[1].date() : std::nullopt;
    // A stored moment that cannot be read would hold today's exercises for ever; the roll-over writes a new one.
    if (!stored) {
        m_root.bigger = true;
        return;
    }
    const engine::DateTime now = m_root.runtime().localNow();
    if (isNewDay(now.year, now.month, now.day, stored->year, stored->month, stored->day)) m_root.bigger = true;
}

namespace {
// New entry in front, cut to seven.
void pushFront(store::Value& list, store::Value entry) {
    if (!list.isList()) list = store::Value{store::List{}};
    auto& items = list.list();
    items.insert(items.begin(), std::move(entry));
    if (items.size() > 7) items.resize(7);
}
} // namespace

void DailyTraining::F_New_Day() {
    if (!m_root.bigger || !m_root.Rapor3) return;
    m_root.bigger = false;
    for (int n = 1; n <= 12; ++n)
        m_root.th(n) = false;
    m_root.NT1 = Give_NT(1, 12);
    m_root.NT2 = Give_NT(2, 12);
    m_root.NT3 = Give_NT(3, 9);
    m_root.Rapor1->set(store::kRapor1.field, store::List{store::Value{}, m_root.NT1, m_root.NT2, m_root.NT3});
    m_root.Rapor2->set(store::kRapor2.field, 1);
    pushFront(*m_root.MAD, m_root.MarkAv);
    pushFront(*m_root.All_TTD, store::List{store::Value{}, 0, 0, 0});
    store::Value& dat = m_root.Rapor3->at(store::kRapor3.field);
    if (!dat.isList()) dat = store::Value{store::List{}};
    if (dat.list().size() < 2) dat.list().resize(2);
    dat.list()[1] = store::Value{m_root.runtime().localNow()};
    // One transaction: a run stopped half-way must find either the old day or the new one, never a mix.
    m_root.localStore().writeBack({m_root.Rapor1, m_root.Rapor2, m_root.RaporMAD, m_root.RaporTTD, m_root.Rapor3});
}

int DailyTraining::Give_NT(int position, int count) {
    engine::Random& random = m_root.runtime().random();
    auto draw = [&] { return random.below(count) + 1; };
    int nt = draw();
    // With counts of 12, 12 and 9 each loop ends; a count too small to hold distinct numbers takes what it drew.
    for (int guard = 0; guard < 10000 && position >= 2 && (nt == m_root.NT1 || (position == 3 && nt == m_root.NT2));
         ++guard)
        nt = draw();
    m_root.NT = nt;
    return nt;
}

void DailyTraining::enterMenu() {
    using app::AppRoot;
    m_root.onControl("Day_Training1", PointerEventType::Click, "fl_Day_Training", [this] { fl_Day_Training(); });
    m_root.onControl("Day_Training2", PointerEventType::Click, "fl_Day_Training", [this] { fl_Day_Training(); });
    m_root.onControl("Calculation", PointerEventType::Click, "fl_Calculation", [this] {
        m_root.sound_Button();
        m_root.detachHomeTicks();
        m_root.goToScreen("T_Calcul");
    });
    m_root.onControl("B_Day_Graph", PointerEventType::Click, "fl_B_Day_Graph", [this] {
        m_root.sound_Button();
        m_root.detachHomeTicks();
        m_root.goToScreen("T_DAYG");
    });
    m_root.onControl("RRR", PointerEventType::Click, "fl_RRR", [this] { m_root.goToPage(1); });
    m_root.ChangeLock1(m_root.todaysExercise(1));
    m_root.ChangeLock2(m_root.todaysExercise(2));
    m_root.ChangeLock3(m_root.todaysExercise(3));
    orderSlots();
}

void DailyTraining::orderSlots() {
    // Today's exercises read the way the page reads: the first on the right in Arabic, on the left in English.
    const auto panel = m_root.control("Day_Training2");
    const auto first = panel ? panel->part("DAY_1") : nullptr;
    const auto last = panel ? panel->part("DAY_3") : nullptr;
    if (!first || !last) return;
    const bool leftToRight = m_root.language() == "En";
    if (leftToRight != (first->x() > last->x())) return;
    const double x = first->x();
    first->setX(last->x());
    last->setX(x);
}

void DailyTraining::changeLock(int slot, int exercise) {
    if (exercise < 1 || exercise > 12) return;
    auto panel = m_root.control("Day_Training2");
    if (!panel) return;
    auto day = panel->part<engine::Picture>("DAY_" + std::to_string(slot));
    if (day) day->showLook(exercise);
}

void DailyTraining::fl_Day_Training() {
    m_root.sound_Button();
    m_root.detachHomeTicks();
    if (m_root.training() <= 3) {
        m_root.Day_OR_App = "Day";
        m_root.GNS = m_root.todaysExercise(m_root.training());
        GoTo_Day_Training(m_root.GNS);
    } else {
        m_root.goToScreen("T_Finsh");
    }
}

void DailyTraining::GoTo_Day_Training(int exercise) {
    if (exercise < 1 || exercise > 12) return;
    m_root.goToScreen("T_" + std::to_string(exercise));
}

void DailyTraining::enterFinish() {
    m_root.outPro = 1;
    m_root.hideBanner();
    m_root.onControl("Ret_Finsh", PointerEventType::Click, "fl_Ret_Finsh", [this] { m_root.goToScreen("T_0"); });
    m_root.onControl("Calculation2", PointerEventType::Click, "fl_Calculation2",
                     [this] { m_root.goToScreen("T_Calcul"); });
    m_root.onControl("App_Training2", PointerEventType::Click, "fl_App_Training2", [this] {
        m_root.Day_OR_App = "App";
        m_root.goToScreen("T_0");
    });
}

} // namespace training
