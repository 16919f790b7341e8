// app_harness.cpp: builds the game as main does, with a headless runtime, a memory store and a set date.
#include "support/app_harness.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/compose.h"
#include "platform/cairo_canvas.h"
#include "platform/cairo_rasterizer.h"
#include "platform/web_loader.h"

namespace app_test {

namespace {
// Assembles a playable game around a fixed clock and lets tests drive it by script. Text given to
// run or tryRun goes line by line to the Script, which acts on the runtime and turns to Host for
// records, screenshots and quitting. Tests then read the outcome through state, var, shown and
// records. Every part is built in the App constructor, and the destructor writes the records back.
class SetClock : public engine::WallClock {
public:
    explicit SetClock(engine::DateTime now) : m_now(now) {}
    [[nodiscard]] engine::DateTime localNow() const override { return m_now; }

private:
    engine::DateTime m_now;
};
} // namespace

// Reaches the store, runtime and root through the App at call time, so it holds no state of its
// own.
class App::Host : public engine::ScriptHost {
public:
    explicit Host(App& app) : m_app(app) {}
    nlohmann::json records() override { return m_app.localStore().snapshot(); }
    std::string screenshot(const std::string& path) override {
        engine::Stage& stage = m_app.runtime().stage();
        platform::CairoCanvas canvas(static_cast<int>(stage.width()), static_cast<int>(stage.height()));
        engine::compose(stage, canvas, engine::Affine{});
        return canvas.writePng(path);
    }
    void quit() override { m_app.root().quit(); }

private:
    App& m_app;
};

// Parts are built in order of need, since later ones keep to services made earlier, and launch
// comes last, once the script is ready. Checks are EXPECT because gtest's fatal ones cannot be
// used in a constructor, so a failed check marks the test and building goes on.
App::App(AppOptions options) : m_options(std::move(options)) {
    const std::string assets = m_options.assetsDir.empty() ? std::string(NABIH_ASSETS_DIR) : m_options.assetsDir;
    const std::string problem = m_catalog.load(assets);
    EXPECT_EQ(problem, "");
    m_rasterizer = std::make_unique<platform::CairoRasterizer>(assets);
    const auto now = engine::DateTime::parse(m_options.now);
    EXPECT_TRUE(now.has_value()) << m_options.now;
    m_clock = std::make_unique<SetClock>(now.value_or(engine::DateTime{2026, 3, 1, 9, 0, 0}));
    // A given store wins over the memory device; device() then still returns the memory one, which
    // this run does not use.
    m_store = std::make_unique<store::LocalStore>(m_options.store ? *m_options.store : *m_options.device);
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = m_options.seed;
    runtimeOptions.now = now;
    m_runtime = std::make_unique<engine::Runtime>(engine::RuntimeServices{*m_rasterizer, m_audio, *m_clock},
                                                  runtimeOptions);
    // Made only when the test gives no loader. It reads the committed promotion folder even if
    // assetsDir names another.
    if (!m_options.promotionLoader)
        m_ownPromotion = std::make_unique<platform::WebLoader>(std::string(NABIH_ASSETS_DIR) + "/promotion");
    engine::Loader* promotion = m_options.promotionLoader ? m_options.promotionLoader : m_ownPromotion.get();
    m_root = std::make_unique<app::AppRoot>(app::AppServices{*m_runtime, m_catalog, *m_store, m_options.adService,
                                                             &m_browser, promotion, m_options.exitPanelVariant});
    m_host = std::make_unique<Host>(*this);
    m_script = std::make_unique<engine::Script>(*m_runtime, *m_host);
    m_root->launch();
}

// Runs before the members are destroyed. A test that plays a restart on a shared device must end
// the first App before building the second, or these rows will not be there yet.
App::~App() {
    // The app's end writes every open record back, as closing the window does.
    if (m_store) m_store->writeAll();
}

std::string App::tryRun(const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    std::ostringstream out;
    for (int n = 1; std::getline(in, line); ++n) {
        if (std::string error = m_script->runLine(line, out); !error.empty())
            return "line " + std::to_string(n) + ": " + error;
    }
    return {};
}

void App::run(const std::string& lines) {
    const std::string error = tryRun(lines);
    // A fatal check here leaves only run, not the calling test, which carries on after the
    // failure.
    ASSERT_EQ(error, "") << "while running:\n" << lines;
}

nlohmann::json App::state() { return m_script->state(); }

nlohmann::json App::var(const std::string& name) {
    const nlohmann::json s = state();
    // The name is looked for first because indexing a const json with an absent key is undefined;
    // an unknown variable gives null.
    return s["vars"].contains(name) ? s["vars"][name] : nlohmann::json{};
}

nlohmann::json App::shown(const std::string& ref) {
    std::string name = ref;
    int index = 1;
    // "PLAY#2" splits into the name PLAY and index 2; without a # the first match is taken.
    if (const auto hash = ref.find('#'); hash != std::string::npos) {
        name = ref.substr(0, hash);
        index = std::stoi(ref.substr(hash + 1));
    }
    // Kept in a local so that the list being looped over outlives the loop's set-up.
    const nlohmann::json all = state();
    for (const nlohmann::json& item : all["shown"])
        if (item.value("name", "") == name && --index == 0) return item;
    return {};
}

nlohmann::json App::records() { return m_store->snapshot(); }

} // namespace app_test
