// app_root.h: the root object: owns every screen, shared state and open record for the whole run.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "app/room.h"
#include "engine/browser.h"
#include "engine/catalog.h"
#include "engine/runtime.h"
#include "media/game_clock.h"
#include "media/sounds.h"
#include "store/local_store.h"
#include "store/value.h"

namespace app {

class HomeScreen;
class ShellScreens;
}
namespace training {
class DailyTraining;
}
namespace ads {
class Advertising;
class ExitPanel;
}
namespace app {

/// What the root needs from the program around it.
struct AppServices {
    engine::Runtime& runtime;
    const engine::Catalog& catalog;
    store::LocalStore& store;
    /// The advertising service of the run; one that makes none leaves every advertising call doing nothing.
    ads::AdServiceFactory adService = ads::houseAds();
    /// Where web addresses go; none leaves every link doing nothing.
    engine::Browser* browser = nullptr;
};

class AppRoot {
public:
    explicit AppRoot(AppServices services);
    ~AppRoot();
    AppRoot(const AppRoot&) = delete;
    AppRoot& operator=(const AppRoot&) = delete;

    /// The launch step: runs once, then passes on to the home page.
    void launch();
    /// The app's own quit: every open record is written back, then the run ends.
    void quit();

    [[nodiscard]] engine::Runtime& runtime() { return m_runtime; }
    [[nodiscard]] store::LocalStore& localStore() { return m_store; }
    [[nodiscard]] const engine::Catalog& catalog() const { return m_catalog; }
    void goToScreen(const std::string& id, const std::string& label = {});
    void goToPage(int number);
    /// The placed control of that name on the current page.
    template <class T = engine::Picture>
    [[nodiscard]] std::shared_ptr<T> control(std::string_view name) const {
        return m_runtime.screens().control<T>(name);
    }
    /// Attaches a click handler (by its code name) to a placed control; missing controls are skipped.
    void onControl(std::string_view control, engine::PointerEventType type, const std::string& handler,
                   std::function<void()> action);

    // Screens and navigation.
    int outPro = 0;

    // Start-up and language.
    std::string is_Arabic = "Ar";
    store::LocalRecord* MyRecitation = nullptr;
    double HEXA_X = 0, HEXA_Y = 0, Te_A2X = 0, Te_A2Y = 0;
    int MAX_T1 = 0, MAX_T2 = 0, MAX_T3 = 0, MAX_T4 = 0, MAX_T5 = 0, MAX_T6 = 0, MAX_T7 = 0, MAX_T8 = 0, MAX_T9 = 0,
        MAX_T10 = 0, MAX_T11 = 0, MAX_T12 = 0;
    int Percentage_T1 = 0, Percentage_T2 = 0, Percentage_T3 = 0, Percentage_T4 = 0, Percentage_T5 = 0,
        Percentage_T6 = 0, Percentage_T7 = 0, Percentage_T8 = 0, Percentage_T9 = 0, Percentage_T10 = 0,
        Percentage_T11 = 0, Percentage_T12 = 0;
    int MarkAv = 0;
    bool bigger = false;
    /// The reference score and the percentage of exercise n (1 to 12).
    int& maxT(int n);
    int& percentageT(int n);
    /// The language flag as stored: "Ar", "En", or "" when it cannot be read.
    [[nodiscard]] std::string language() const;
    void f_Is_Arabic();
    void f_to_Arabic();
    /// A page's language pictures: look 1 in Arabic, look 2 in English, no change for any other flag.
    void showLanguageLooks(std::initializer_list<std::string_view> names);
    void showLanguageLooks(const std::vector<std::string>& names);
    /// Sum divided by count, cut toward zero; 0 for an empty list.
    static std::int64_t average(const store::List& scores);
    /// value / reference * 100 in double precision, in that order, cut toward zero, capped at 100.
    static int percentage(double value, double reference);
    void setReferenceScores();
    void computePercentages();

    // Local store: the open training records and the working lists shared with them.
    store::LocalRecord* Rapor0 = nullptr;
    store::LocalRecord* Rapor1 = nullptr;
    store::LocalRecord* Rapor2 = nullptr;
    store::LocalRecord* RaporTTD = nullptr;
    store::LocalRecord* RaporMAD = nullptr;
    store::LocalRecord* Rapor3 = nullptr;
    store::Value* All_Train = nullptr;
    store::Value* All_TTD = nullptr;
    store::Value* MAD = nullptr;
    void openTrainingRecords();
    void writeBack(store::LocalRecord& record) { m_store.writeBack(record); }

    // Exercise-run state.
    int MARK = 0;
    bool you_can_play = false;
    int Traning_Number = 0;
    std::string Day_OR_App = "App";
    bool TH_1 = false, TH_2 = false, TH_3 = false, TH_4 = false, TH_5 = false, TH_6 = false, TH_7 = false,
         TH_8 = false, TH_9 = false, TH_10 = false, TH_11 = false, TH_12 = false;
    /// The started flag of exercise n (1 to 12).
    bool& th(int n);

    // Daily training.
    int NT1 = 0, NT2 = 0, NT3 = 0, NT = 0, GNS = 0;
    void F_Bigger();
    void F_New_Day();
    int Give_NT(int position, int count);
    /// Attaches `F_Bigger` and then `F_New_Day` to the per-frame tick.
    void attachHomeTicks();
    void detachHomeTicks();
    /// Today's exercise in slot 1 to 3 of `TrainTodayArray`; 0 when the slot holds no exercise.
    [[nodiscard]] int todaysExercise(int slot);
    /// `Training` of "Rapor2".
    [[nodiscard]] int training();
    void ChangeLock1(int exercise);
    void ChangeLock2(int exercise);
    void ChangeLock3(int exercise);
    void fl_Day_Training();
    void enterDayMenu();
    void GoTo_Day_Training(int exercise);

    // Sound effects and the game clock.
    [[nodiscard]] media::Sounds& sounds() { return m_sounds; }
    [[nodiscard]] media::GameClock& clock() { return m_clock; }
    void sound_Button() { m_sounds.sound_Button(); }
    void sound_click1() { m_sounds.sound_click1(); }
    void sound_true1() { m_sounds.sound_true1(); }
    void sound_false1() { m_sounds.sound_false1(); }
    void createPremadeSounds() { m_sounds.createPremade(); }
    void renewGameClock() { m_clock.renew(); }

    // Advertising, exit panel and promotion.
    int ReadyAdOk = 0;
    std::optional<int> showRIVEZUDAV;
    void showBanner();
    void hideBanner();
    void loadFullScreenAd();
    void showFullScreenAd();
    void checkFullScreenAd();
    /// The ad break of the second kind and the help wheel's spin button call it; it does nothing.
    void doNothing() {}
    /// Places an ad break of the first kind above the current page; it takes itself away once at rest.
    void playAdBreak();
    void fl_CloseWindow();
    void onKeyDown1(engine::KeyEvent& event);
    void showPromotionBox();
    /// The box's own close button: the box stops and goes, the banner comes back.
    void closePromotionBox();
    void openPromotedApp();

private:
    void publishState();
    engine::DisplayPtr makeControl(const engine::ControlDef& def);

    engine::Runtime& m_runtime;
    const engine::Catalog& m_catalog;
    store::LocalStore& m_store;
    engine::Browser* m_browser;
    media::Sounds m_sounds;
    media::GameClock m_clock;
    std::unique_ptr<HomeScreen> m_home;
    std::unique_ptr<ShellScreens> m_shell;
    std::unique_ptr<training::DailyTraining> m_daily;
    std::unique_ptr<ads::Advertising> m_ads;
    std::unique_ptr<ads::ExitPanel> m_exitPanel;
    std::vector<std::unique_ptr<Room>> m_rooms;
    bool m_launched = false;
};

} // namespace app
