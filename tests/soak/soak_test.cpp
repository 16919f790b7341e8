// soak_test.cpp: seeded random presses, drags, device keys, waits and day changes across every screen the
// game reaches, run after run on one database on disk; after each run the database must pass its integrity
// check and every record must decode.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/sqlite_store.h"
#include "store/local_store.h"
#include "support/app_harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The number of events of each seed's soak; NABIH_SOAK_EVENTS in the environment overrides the build's.
long soakEvents() {
    if (const char* env = std::getenv("NABIH_SOAK_EVENTS"); env && *env) return std::atol(env);
    return NABIH_SOAK_EVENTS;
}

/// What is wrong with the database after a run: "" when nothing.
std::string checkDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + file.string();
    }
    std::string problem;
    auto each = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) problem += std::string(sql) + " failed; ";
        while (st && sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
    };
    auto text = [](sqlite3_stmt* st, int column) {
        const auto* t = sqlite3_column_text(st, column);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        if (text(st, 0) != "ok") problem += "integrity: " + text(st, 0) + "; ";
    });
    each("SELECT name, value FROM records", [&](sqlite3_stmt* st) {
        std::string why;
        if (!store::LocalStore::decode(text(st, 1), &why)) problem += text(st, 0) + " does not decode (" + why + "); ";
    });
    each("SELECT name FROM quarantine", [&](sqlite3_stmt* st) { problem += text(st, 0) + " was kept aside; "; });
    sqlite3_close(db);
    return problem;
}

/// Random events, from one seed.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : m_random(seed) {}

    /// Plays one event on the page `state` describes.
    void play(app_test::App& app, const json& state) {
        // Now and then an exercise is started and left to run out: its score screen writes the scores.
        for (const json& item : state["shown"])
            if (item.value("name", "").starts_with("btnStartGame") && pick(40) == 0)
                return (void)app.tryRun("click " + item["name"].get<std::string>() + "\nwait 61000\nframes 2");
        const int kind = pick(100);
        if (kind < 45) return clickSomethingShown(app, state["shown"]);
        if (kind < 65) return drag(app);
        if (kind < 70) return (void)app.tryRun("key back");
        if (kind < 72) return (void)app.tryRun("key menu");
        if (kind < 97) return (void)app.tryRun("frames " + std::to_string(1 + pick(8)));
        // A later moment: now and then a new day rolls over.
        m_day += 1 + pick(2);
        app.tryRun("now 2026-03-" + std::string(m_day < 10 ? "0" : "") + std::to_string(m_day) + "T09:00:00");
        if (m_day > 27) m_day = 1;
    }
    [[nodiscard]] std::uint64_t next() { return m_random(); }

private:
    int pick(int n) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(n)); }
    std::string point() { return std::to_string(pick(480)) + " " + std::to_string(pick(800)); }

    void clickSomethingShown(app_test::App& app, const json& shown) {
        if (shown.empty()) return;
        const std::string name = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))]["name"];
        app.tryRun("click " + name + "\nframes " + std::to_string(1 + pick(5)));
    }
    void drag(app_test::App& app) {
        std::string lines = "down " + point();
        for (int steps = pick(6); steps > 0; --steps)
            lines += "\nframes 1\nmove " + point();
        app.tryRun(lines + "\nup " + point() + "\nframes 1");
    }

    std::mt19937_64 m_random;
    int m_day = 1;
};

class Soak : public ::testing::TestWithParam<std::uint64_t> {};

/// A folder of the soak's own, removed however the soak ends.
struct SoakFolder {
    explicit SoakFolder(std::uint64_t seed)
        : path(fs::temp_directory_path() / ("nabih-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed))) {
        fs::remove_all(path);
    }
    ~SoakFolder() { fs::remove_all(path); }
    SoakFolder(const SoakFolder&) = delete;
    SoakFolder& operator=(const SoakFolder&) = delete;
    fs::path path;
};

TEST_P(Soak, RandomPlayAcrossTheScreensKeepsTheDatabaseWholeAndEveryRecordReadable) {
    const SoakFolder folder(GetParam());
    const fs::path& dir = folder.path;
    RandomPlayer player(GetParam());
    std::set<std::string> screens;
    const long events = soakEvents();
    constexpr long kEventsPerRun = 2500;
    long done = 0;
    for (int run = 1; done < events; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        {
            platform::DataFolder data = platform::SqliteStore::open(dir, "soak");
            ASSERT_TRUE(data.notices.empty()) << data.notices.front();
            app_test::App app({.seed = player.next(), .store = std::shared_ptr(std::move(data.device))});
            for (long inRun = 0; inRun < kEventsPerRun && done < events && !app.runtime().quitRequested();
                 ++inRun, ++done) {
                const json state = app.state();
                screens.insert(state["screen"].get<std::string>());
                player.play(app, state);
            }
        }
        ASSERT_EQ(checkDatabase(dir / "nabih.db"), "") << "after " << done << " events";
    }
    std::string visited;
    for (const std::string& screen : screens)
        visited += screen + " ";
    EXPECT_GE(screens.size(), 8u) << "the soak reached only " << visited;
    std::cout << "screens reached: " << visited << '\n';
}

// Two seeds, each a soak of its own, so that ctest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(20261223, 7));

} // namespace
