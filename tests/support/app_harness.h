// app_harness.h: the whole game, headless, on virtual time, driven through the script commands a player's
// events map to. Shared by every test that plays the game through its screens.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/browser.h"
#include "engine/catalog.h"
#include "engine/key_value_store.h"
#include "engine/loader.h"
#include "engine/runtime.h"
#include "engine/script.h"
#include "store/local_store.h"

namespace app_test {

/// Plays nothing, remembers every start and every stop-all in order.
class RecordingAudio : public engine::AudioOut {
public:
    void add(const std::string&, const engine::SoundData&) override {}
    void play(const std::string& name) override { events.push_back(name); }
    void stopAll() override { events.emplace_back("stop all"); }
    void setMuted(bool muted) override { m_muted = muted; }
    [[nodiscard]] bool muted() const override { return m_muted; }
    std::vector<std::string> events;

private:
    bool m_muted = false;
};

struct AppOptions {
    std::uint64_t seed = 1;
    std::string now = "2026-03-01T09:00:00";
    /// The device's rows; share one between two `App`s to play a restart.
    std::shared_ptr<engine::MemoryStore> device = std::make_shared<engine::MemoryStore>();
    /// When set, the run's device instead of `device` (a database on disk, say).
    std::shared_ptr<engine::KeyValueStore> store = nullptr;
    /// The advertising service of the run (the house service unless a test gives another, or none).
    ads::AdServiceFactory adService = ads::houseAds();
    /// Where the exit panel's items come from: the game's own promotion folder unless a test gives another.
    engine::Loader* promotionLoader = nullptr;
    ads::PanelVariant exitPanelVariant = ads::PanelVariant::FirstThreeItems;
    /// When set, the assets folder to play with instead of the committed one.
    std::string assetsDir = {};
};

class App {
public:
    explicit App(AppOptions options = {});
    ~App();

    /// Runs script lines (separated by newlines); fails the running test with the line's error.
    void run(const std::string& lines);
    /// Runs script lines; returns "" or the first error ("line N: reason").
    std::string tryRun(const std::string& lines);
    /// The script's `state` object.
    nlohmann::json state();
    /// One published variable of `state.vars`.
    nlohmann::json var(const std::string& name);
    /// The shown control or piece of that name (`NAME#K` picks the K-th), as `state.shown` lists it; null if none.
    nlohmann::json shown(const std::string& name);
    /// Every record as the device holds it now.
    nlohmann::json records();

    [[nodiscard]] app::AppRoot& root() { return *m_root; }
    [[nodiscard]] engine::Runtime& runtime() { return *m_runtime; }
    [[nodiscard]] store::LocalStore& localStore() { return *m_store; }
    [[nodiscard]] engine::MemoryStore& device() { return *m_options.device; }
    [[nodiscard]] RecordingAudio& audio() { return m_audio; }
    /// Every web address the game asked to open.
    [[nodiscard]] const std::vector<std::string>& openedAddresses() const { return m_browser.opened; }

private:
    class Host;
    AppOptions m_options;
    RecordingAudio m_audio;
    engine::RecordingBrowser m_browser;
    std::unique_ptr<engine::Loader> m_ownPromotion;
    std::unique_ptr<engine::Rasterizer> m_rasterizer;
    std::unique_ptr<engine::WallClock> m_clock;
    engine::Catalog m_catalog;
    std::unique_ptr<store::LocalStore> m_store;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<app::AppRoot> m_root;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<engine::Script> m_script;
};

} // namespace app_test
