// main.cpp: nabih's entry point: flags, the platform services, the root, then a window or a script.
#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/catalog.h"
#include "engine/compose.h"
#include "engine/script.h"
#include "main/options.h"
#include "main/transfer.h"
#include "ads/house_ads.h"
#include "platform/background_audio.h"
#include "platform/caching_rasterizer.h"
#include "platform/cairo_canvas.h"
#include "platform/cairo_rasterizer.h"
#include "platform/system_browser.h"
#include "platform/sdl_window.h"
#include "platform/sqlite_store.h"
#include "platform/system_clock.h"
#include "platform/web_loader.h"
#include "platform/window_place.h"
#include "store/local_store.h"

namespace {

volatile std::sig_atomic_t g_stop = 0; // set by the stop signals, read by the loops

extern "C" void onSignal(int) { g_stop = 1; }

// Without restarting interrupted reads: a script read from standard input stops waiting and the run ends. A
// closed terminal (SIGHUP) and a closed standard output (SIGPIPE) end the game as SIGTERM does, records written.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(sig, &action, nullptr);
}

// A standard stream closed at start would lend its number to the next file opened, and printed lines would
// land in that file.
void keepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

void sayFinalWriteFailed(const engine::KeyValueStore& device) {
    std::cerr << "nabih: the progress of this run could not be written to the device (" << device.lastError()
              << ")\n";
}

// The X library ends the program with exit() when the display goes away; the records are written on that way
// out too. Only set while `main` holds the store.
store::LocalStore* g_storeAtExit = nullptr;
engine::KeyValueStore* g_deviceAtExit = nullptr;

extern "C" void writeBackAtExit() {
    if (g_storeAtExit && !g_storeAtExit->writeAll()) sayFinalWriteFailed(*g_deviceAtExit);
}

class WriteBackAtExit {
public:
    WriteBackAtExit(store::LocalStore& store, engine::KeyValueStore& device) {
        g_storeAtExit = &store;
        g_deviceAtExit = &device;
        std::atexit(writeBackAtExit);
    }
    ~WriteBackAtExit() {
        g_storeAtExit = nullptr;
        g_deviceAtExit = nullptr;
    }
    WriteBackAtExit(const WriteBackAtExit&) = delete;
    WriteBackAtExit& operator=(const WriteBackAtExit&) = delete;
};

// The assets lie at one place relative to the program, in the build tree as in any install prefix, so an
// installed tree that is moved still finds its own.
std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("NABIH_ASSETS"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path() : program.parent_path()) / NABIH_ASSETS_FROM_PROGRAM;
}

std::filesystem::path dataDir(const cli::Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "nabih";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "nabih";
    return "nabih-data";
}

// The desktop settings (the window's size and position), kept apart from the progress.
std::filesystem::path settingsFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "nabih" / "settings.conf";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "nabih" / "settings.conf";
    return {};
}

std::string stamp(const engine::DateTime& t) {
    std::string s = t.iso();
    for (char& c : s)
        if (c == ':') c = '-';
    return s;
}

class Host : public engine::ScriptHost {
public:
    Host(app::AppRoot& root, engine::Runtime& runtime, store::LocalStore& store, platform::SdlWindow* window)
        : m_root(root), m_runtime(runtime), m_store(store), m_window(window) {}
    nlohmann::json records() override { return m_store.snapshot(); }
    std::string screenshot(const std::string& path) override {
        platform::CairoCanvas canvas(static_cast<int>(m_runtime.stage().width()),
                                     static_cast<int>(m_runtime.stage().height()));
        engine::compose(m_runtime.stage(), canvas, engine::Affine{});
        return canvas.writePng(path);
    }
    void quit() override { m_root.quit(); }
    bool stopAsked() override { return g_stop != 0; }
    void frameDone() override {
        if (g_stop) m_root.quit();
        if (m_window) m_window->showFrame(m_runtime, {});
    }

private:
    app::AppRoot& m_root;
    engine::Runtime& m_runtime;
    store::LocalStore& m_store;
    platform::SdlWindow* m_window;
};

int runScript(const cli::Options& o, app::AppRoot& root, engine::Runtime& runtime, store::LocalStore& store,
              platform::SdlWindow* window) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (o.script != "-") {
        file.open(o.script);
        if (!file) {
            std::cerr << "nabih: cannot read the script " << o.script << '\n';
            return engine::Script::kScriptError;
        }
        in = &file;
    }
    Host host(root, runtime, store, window);
    engine::Script script(runtime, host);
    const int code = script.run(*in, std::cout, std::cerr);
    store.writeAll();
    return code;
}

// What makes the game unplayable: broken assets, or a missing font; "" when all is well.
std::string loadAssets(engine::Catalog& catalog) {
    const std::string problem = catalog.load(assetsDir());
    return problem.empty() ? problem : "the game's assets are broken: " + problem;
}

std::string checkFonts() {
    for (const char* family : {"Noto Sans", "Noto Naskh Arabic", "Noto Kufi Arabic"})
        if (!platform::CairoRasterizer::hasFont(family))
            return std::string("the font ") + family + " is missing; install fonts-noto-core";
    return {};
}

// A script replays the same run wherever it runs, so only the played game takes the house banner at once.
ads::AdServiceFactory adService(const cli::Options& o, bool windowed) {
    if (!o.ads) return ads::noAds();
    return windowed && o.script.empty() ? ads::houseAds(ads::kInstantHouseTimings) : ads::houseAds();
}

// The promotion items come from the build's endpoint only in a played game that may go online; scripts replay
// the same run from the game's own folder.
std::string promotionSource(const cli::Options& o) {
    const std::string endpoint = ads::promotionEndpoint();
    if (endpoint.empty() || o.offline || o.headless || !o.script.empty()) return (assetsDir() / "promotion").string();
    return endpoint;
}

// librsvg renders through a pool of one thread per core; the game's small pictures gain nothing from more than
// one (measured), and each thread costs memory. A value given by the user stays.
void limitRenderThreads() { setenv("RAYON_NUM_THREADS", "1", 0); }

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = cli::parse(argc, argv, error);
    if (!options) {
        std::cerr << "nabih: " << error << '\n' << cli::usage();
        return 2;
    }
    if (options->help) {
        std::cout << cli::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "nabih " << NABIH_VERSION << '\n';
        return 0;
    }
    keepStandardStreamsOpen();
    catchStopSignals();
    limitRenderThreads();
    platform::SystemClock wallClock;
    if (!options->exportTo.empty())
        return cli::exportRecords(dataDir(*options), options->exportTo, stamp(wallClock.localNow()));

    // The assets and the fonts are looked at on workers while the window opens.
    engine::Catalog catalog;
    auto loaded = std::async(std::launch::async, [&catalog] { return loadAssets(catalog); });
    auto fontsChecked = std::async(std::launch::async, checkFonts);
    // An import changes the records and ends: it opens no window.
    const bool windowed = !options->headless && options->importFrom.empty();
    const std::filesystem::path settings = settingsFile();
    std::unique_ptr<platform::SdlWindow> window;
    if (windowed)
        window = platform::SdlWindow::open("Nabih", 480, 800, error,
                                           settings.empty() ? std::nullopt : platform::readWindowPlace(settings));
    std::string problem = loaded.get();
    if (const std::string fonts = fontsChecked.get(); problem.empty()) problem = fonts;
    if (!problem.empty()) {
        std::cerr << "nabih: " << problem << '\n';
        return 1;
    }
    if (windowed && !window) {
        std::cerr << "nabih: " << error << '\n';
        return 1;
    }
    platform::CairoRasterizer rasterizer(assetsDir());
    if (!options->importFrom.empty())
        return cli::importRecords(dataDir(*options), options->importFrom, stamp(wallClock.localNow()),
                                  {catalog, rasterizer, wallClock, options->now});

    platform::DataFolder folder = platform::SqliteStore::open(dataDir(*options), stamp(wallClock.localNow()));
    for (const std::string& notice : folder.notices) std::cerr << "nabih: " << notice << '\n';
    engine::KeyValueStore& device = *folder.device;
    store::LocalStore localStore(device, [](const std::string& line) { std::cerr << "nabih: " << line << '\n'; });
    const WriteBackAtExit lastChance(localStore, device);

    // Headless runs never touch the sound card; a window without one plays silently. The device opens and the
    // sounds are made on a worker while the first frame is drawn.
    engine::SilentAudio silent;
    std::unique_ptr<platform::BackgroundAudio> speakers;
    if (window)
        speakers = std::make_unique<platform::BackgroundAudio>([](const std::string& why) {
            std::cerr << "nabih: no audio device, the game runs silently (" + why + ")\n";
        });
    engine::AudioOut& audio = speakers ? static_cast<engine::AudioOut&>(*speakers) : silent;
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.fps = options->fps;
    runtimeOptions.seed = options->seedGiven ? options->seed : std::random_device{}();
    runtimeOptions.now = options->now;
    // A window keeps its renderings for the next start; headless runs (tests) render afresh and keep nothing.
    std::optional<platform::CachingRasterizer> kept;
    if (const auto folder = platform::CachingRasterizer::defaultFolder(); window && folder)
        kept.emplace(rasterizer, *folder, assetsDir(), platform::CairoRasterizer::renderer());
    engine::Rasterizer& looks = kept ? static_cast<engine::Rasterizer&>(*kept) : rasterizer;
    engine::Runtime runtime({looks, audio, wallClock}, runtimeOptions);
    audio.setMuted(options->mute);

    // Headless runs never start a browser; they only note the address.
    engine::RecordingBrowser noted;
    platform::SystemBrowser desktop;
    engine::Browser& browser = window ? static_cast<engine::Browser&>(desktop) : noted;
    platform::WebLoader promotion(promotionSource(*options));
    app::AppRoot root({runtime, catalog, localStore, adService(*options, window != nullptr), &browser, &promotion});
    root.launch();

    int code = 0;
    if (!options->script.empty()) {
        code = runScript(*options, root, runtime, localStore, window.get());
    } else {
        platform::WindowActions actions;
        actions.quit = [&root] { root.quit(); };
        actions.toggleMute = [&audio] { audio.setMuted(!audio.muted()); };
        actions.stopAsked = [] { return g_stop != 0; };
        window->run(runtime, actions);
    }
    if (const auto place = window ? window->place() : std::nullopt; place && !settings.empty())
        platform::writeWindowPlace(settings, *place);
    // The last chance to keep the run's progress: a device that refuses it is said, never passed over.
    if (!localStore.writeAll()) sayFinalWriteFailed(device);
    return code;
}
