// app_root.h: the root object: owns every screen, shared state and open record for the whole run.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "ads/promotion_items.h"
#include "app/room.h"
#include "engine/browser.h"
#include "engine/catalog.h"
#include "engine/geometry.h"
#include "engine/runtime.h"
#include "media/game_clock.h"
#include "media/sounds.h"
#include "store/local_store.h"
#include "store/value.h"

namespace app {

class HomeScreen;
} // namespace app
namespace training {
class DailyTraining;
}
namespace ads {
class Advertising;
class ExitPanel;
} // namespace ads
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
    /// Where the exit panel's promotion items come from; none leaves them as placed.
    engine::Loader* promotionLoader = nullptr;
    ads::PanelVariant exitPanelVariant = ads::defaultPanelVariant();
};

/// What the root keeps of one exercise.
struct ExerciseStats {
    int referenceScore = 0;
    /// The percentage of the reference score that the exercise's recent scores reach.
    int percentage = 0;
    /// Whether the exercise has been played since the day began; only then does it count in today's results.
    bool started = false;
};

/// Where an exercise run was started from.
enum class RunMode { FromHome, DailyTraining };

/// The exercise run in progress, or the one last played.
struct ExerciseRun {
    int score = 0;
    /// Takes points off for a wrong answer; the score never goes below zero.
    void lose(int points) { score = std::max(score - points, 0); }
    /// True from the start until time runs out; exercises take no moves once it is false.
    bool playing = false;
    /// The exercise whose screen was last entered, 1 to 12.
    int exercise = 0;
    RunMode mode = RunMode::FromHome;
};

/// The day's draw of three different exercises.
struct DayDraw {
    /// Set by the new-day check when the stored training date lies before today.
    bool newDayDue = false;
    std::array<int, 3> drawn{};
    int lastDrawn = 0;
    /// The exercise of today's slot that was last started.
    int current = 0;
};

/// The open training records and the working lists inside them.
struct TrainingRecords {
    store::LocalRecord* scores = nullptr;
    store::LocalRecord* todaysExercises = nullptr;
    store::LocalRecord* position = nullptr;
    store::LocalRecord* dayResults = nullptr;
    store::LocalRecord* dayMarks = nullptr;
    store::LocalRecord* trainingDate = nullptr;
    /// Indexed by exercise number; each entry holds up to seven scores, newest first.
    store::Value* scoreHistories = nullptr;
    /// One entry per day, newest first: the percentages of the day's three exercises.
    store::Value* dayResultList = nullptr;
    /// One entry per day, newest first: the overall mark.
    store::Value* dayMarkList = nullptr;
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
    template <class T = engine::Picture> [[nodiscard]] std::shared_ptr<T> control(std::string_view name) const {
        return m_runtime.screens().control<T>(name);
    }
    /// Attaches a click handler (by its code name) to a placed control; missing controls are skipped.
    void onControl(std::string_view control, engine::PointerEventType type, const std::string& handler,
                   std::function<void()> action);
    /// The room of that type, or nullptr; tests set up a game's state through it.
    template <class T> [[nodiscard]] T* room() const {
        for (const std::unique_ptr<Room>& room : m_rooms)
            if (auto* wanted = dynamic_cast<T*>(room.get())) return wanted;
        return nullptr;
    }

    /// Whether a screen other than the home screen has been entered since the home page; the device keys open the
    /// exit panel only on the home page itself.
    bool awayFromHome = false;

    // Start-up and language.
    /// The language before the language record is open, and its first-run value.
    std::string firstRunLanguage = "Ar";
    store::LocalRecord* languageRecord = nullptr;
    /// Where the home page places the hexagon game's button and label; English moves them, Arabic puts them back.
    engine::Point hexagonButtonHome, hexagonLabelHome;
    /// The mean of the twelve exercise percentages.
    int overallMark = 0;
    /// The figures of exercise 1 to 12.
    [[nodiscard]] ExerciseStats& stats(int exercise);
    /// Opens "MEMORY" once for the run; a missing flag is the first-run language, in memory only.
    void openLanguageRecord();
    /// The language flag as stored: "Ar", "En", or "" when it cannot be read.
    [[nodiscard]] std::string language() const;
    /// The home page's language looks, and the places that differ between the two languages.
    void showHomeLanguage();
    void switchLanguage();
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
    TrainingRecords records;
    void openTrainingRecords();
    /// The scores of exercise 1 to 12, newest first; nullptr when the records hold no list for it.
    [[nodiscard]] store::List* scoreHistory(int exercise);
    void writeBack(store::LocalRecord& record) { m_store.writeBack(record); }

    // The exercise run.
    ExerciseRun run;

    // Daily training.
    DayDraw day;
    void checkForNewDay();
    void startNewDayIfDue();
    /// Draws today's exercise for slot 1 to 3 from 1 to `count`, unlike those of the slots before it.
    int drawExercise(int slot, int count);
    /// Attaches the new-day check and then the roll-over to the per-frame tick.
    void attachHomeTicks();
    void detachHomeTicks();
    /// Today's exercise in slot 1 to 3; 0 when the slot holds no exercise.
    [[nodiscard]] int todaysExercise(int slot);
    /// How far today's training has come: the slot of the next exercise, 4 when all three are done.
    [[nodiscard]] int trainingPosition();
    /// Shows the exercise in the daily-training menu's slot 1 to 3.
    void showDaySlot(int slot, int exercise);
    void startNextDayExercise();
    void enterDayMenu();
    void goToDayExercise(int exercise);

    // Sound effects and the game clock.
    [[nodiscard]] media::Sounds& sounds() { return m_sounds; }
    [[nodiscard]] media::GameClock& clock() { return m_clock; }
    void playButton() { m_sounds.playButton(); }
    void playTap() { m_sounds.playTap(); }
    void playRight() { m_sounds.playRight(); }
    void playWrong() { m_sounds.playWrong(); }
    void createPremadeSounds() { m_sounds.createPremade(); }
    void renewGameClock() { m_clock.renew(); }

    // Advertising, exit panel and promotion.
    /// Set by the check of a loaded full-screen advertisement, cleared by the ad break step that reads it.
    bool fullScreenAdReady = false;
    /// Whether an ad break has shown the promotion box in this run; only the first one does.
    bool promotionBoxShown = false;
    void showBanner();
    void hideBanner();
    void loadFullScreenAd();
    void showFullScreenAd();
    void checkFullScreenAd();
    /// The ad break of the second kind and the help wheel's spin button call it; it does nothing.
    void doNothing() {}
    /// Places an ad break of the first kind above the current page; it takes itself away once at rest.
    void playAdBreak();
    void openExitPanel();
    void onDeviceKey(engine::KeyEvent& event);
    void showPromotionBox();
    /// The box's own close button: the box stops and goes, the banner comes back.
    void closePromotionBox();
    void openPromotedApp();
    /// A tap on a house advertisement: the game it shows opens as its button on the home page opens it.
    void openAdvertisedGame(const std::string& screen);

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
    std::unique_ptr<training::DailyTraining> m_daily;
    std::unique_ptr<ads::Advertising> m_ads;
    std::unique_ptr<ads::ExitPanel> m_exitPanel;
    std::vector<std::unique_ptr<Room>> m_rooms;
    std::array<ExerciseStats, 12> m_exercises{};
    bool m_launched = false;
};

} // namespace app
