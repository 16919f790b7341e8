// store_setup_test.cpp: the game started on a data folder in trouble (locked, full, read-only, damaged, of the
// wrong shape, holding a record too deep to read, with a quarantine that fails, or in use by a second copy):
// it starts, says one line naming the cause, keeps every readable record, and leaves alone a file it could not
// read.
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "nabih_process.h"

namespace {

using namespace e2e;

/// Another program's connection to the database, holding what it took until it is let go.
class OtherProgram {
public:
    explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &m_db); }
    ~OtherProgram() { sqlite3_close(m_db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    void exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    /// The first column of the first row, as a number.
    int number(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        int out = -1;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return out;
    }
    std::string text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const auto* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

/// Runs `sql` as another program that then goes away.
void change(const fs::path& file, const std::string& sql) {
    OtherProgram(file).exec(sql);
}

/// Another program that keeps holding the database after running `sql`.
std::shared_ptr<void> holding(const fs::path& file, const std::string& sql) {
    auto other = std::make_shared<OtherProgram>(file);
    other->exec(sql);
    return other;
}

// Garbage over the page that holds the records, as a failing disk leaves it.
void damageTheRecordsPage(const fs::path& file) {
    int root = 0, size = 0;
    {
        OtherProgram other(file);
        other.exec("PRAGMA journal_mode=DELETE");
        root = other.number("SELECT rootpage FROM sqlite_master WHERE name = 'records'");
        size = other.number("PRAGMA page_size");
    }
    ASSERT_GT(root, 1);
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(static_cast<std::streamoff>(root - 1) * size);
    const std::string garbage(static_cast<std::size_t>(size), '\xA5');
    io.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

enum class Sandbox { None, FullDisk, ReadOnly };
enum class Original { Untouched, MovedAside, Changed };

class StoreSetups;

struct StoreSetup {
    const char* what;
    /// Changes the database an earlier run left.
    std::function<void(const fs::path& file)> prepare;
    /// What it returns is held while the game runs. Taken once the file's bytes are read: closing any file of
    /// the database in this process would let go of the locks held on it.
    std::function<std::shared_ptr<void>(const fs::path& file, StoreSetups& test)> hold;
    Sandbox sandbox;
    const char* says; ///< a part of the one line on standard error
    bool shows;       ///< the earlier run's progress is shown
    bool keeps;       ///< the run's own day (a new one) reaches the device
    Original original;
    /// Further checks on the data folder, once the game and whatever held the database are gone.
    std::function<void(const fs::path& data)> also = {};
};

void PrintTo(const StoreSetup& setup, std::ostream* out) { *out << setup.what; }

class StoreSetups : public NabihBinary, public ::testing::WithParamInterface<StoreSetup> {
public:
    /// The day of the run under test: a new day, which it rolls over to and writes at once.
    static constexpr const char* kLaterDay = "2026-03-05T09:00:00";

    /// A second copy of the game on the same folder, running until it is let go.
    std::shared_ptr<void> secondCopy() {
        struct Running {
            explicit Running(const fs::path& dir)
                : process(dir / "other",
                          {"--headless", "--script", "-", "--data-dir", (dir / "data").string(), "--now",
                           "2026-03-01T09:00:00"},
                          {}, true) {}
            ~Running() {
                process.closeInput();
                EXPECT_EQ(process.wait().code, 0);
            }
            Process process;
        };
        fs::create_directories(dir / "other");
        auto running = std::make_shared<Running>(dir);
        running->process.write("frames 2\nstate\n");
        EXPECT_TRUE(running->process.waitForOutput());
        return running;
    }

protected:
    /// The run's arguments and the folder its data is in afterwards, inside the set-up's sandbox.
    std::vector<std::string> sandboxed(Sandbox sandbox, const std::string& script, std::vector<std::string>& prefix,
                                       fs::path& after) {
        const fs::path data = dir / "data";
        after = data;
        if (sandbox == Sandbox::None) return scriptArgs(script, data, kLaterDay);
        if (std::system("unshare -rm true >/dev/null 2>&1") != 0) return {};
        if (sandbox == Sandbox::ReadOnly) {
            prefix = {"unshare",
                      "-rm",
                      "sh",
                      "-c",
                      "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" || exit 97; exec \"$@\"",
                      data.string()};
            return scriptArgs(script, data, kLaterDay);
        }
        // A small memory disk filled to the last block; what the game left is copied back out afterwards.
        const fs::path disk = dir / "disk";
        after = dir / "after";
        fs::create_directories(disk);
        prefix = {"unshare",
                  "-rm",
                  "sh",
                  "-c",
                  "m=$1 back=$2; shift 2; mount -t tmpfs -o size=1m tmpfs \"$m\" && cp -a \"$0\"/. \"$m\"/ || exit 97; "
                  "cat /dev/zero > \"$m/filler\" 2>/dev/null; \"$@\"; code=$?; rm -f \"$m/filler\"; "
                  "mkdir -p \"$back\" && cp -a \"$m\"/. \"$back\"/; exit $code",
                  data.string(),
                  disk.string(),
                  after.string()};
        return scriptArgs(script, disk, kLaterDay);
    }

    std::vector<fs::path> asideFiles(const fs::path& data) {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("nabih.db.unreadable-") && !name.ends_with("-wal") && !name.ends_with("-journal"))
                out.push_back(entry.path());
        }
        return out;
    }
};

TEST_P(StoreSetups, TheGameStartsSaysWhyOnceAndKeepsWhatItCanRead) {
    const StoreSetup& setup = GetParam();
    ASSERT_EQ(play("click buttom_ArEn\nquit\n").code, 0); // an earlier run: the language is English now
    const fs::path file = dir / "data" / "nabih.db";
    if (setup.prepare) setup.prepare(file);
    const std::string before = slurp(file);
    std::shared_ptr<void> held = setup.hold ? setup.hold(file, *this) : nullptr;

    std::vector<std::string> prefix;
    fs::path after;
    const auto args = sandboxed(setup.sandbox, "records\nframes 2\nquit\n", prefix, after);
    if (args.empty()) GTEST_SKIP() << "no mount namespace for the sandbox";
    const Outcome o = Process(dir, args, {}, false, {.prefix = prefix}).wait();
    if (o.code == 97) GTEST_SKIP() << "the sandbox could not be mounted: " << o.err;
    EXPECT_EQ(o.code, 0) << o.err;
    ASSERT_EQ(lines(o.err).size(), 1u) << o.err;
    EXPECT_NE(o.err.find(setup.says), std::string::npos) << o.err;
    json shown = json::parse(lines(o.out).empty() ? "null" : lines(o.out).front(), nullptr, false);
    EXPECT_EQ(shown["MEMORY"]["Is_Arabic"] == "En", setup.shows) << o.out;

    if (setup.original == Original::Untouched) {
        EXPECT_TRUE(slurp(after / "nabih.db") == before);
    }
    if (setup.original == Original::MovedAside) {
        const auto aside = asideFiles(after);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(slurp(aside[0]) == before);
    }
    held.reset();
    json kept = recordsOnDevice(after);
    EXPECT_EQ(kept["Rapor3"]["DAT"][1]["$date"], setup.keeps ? kLaterDay : "2026-03-01T09:00:00") << kept.dump();
    if (!setup.keeps) {
        EXPECT_EQ(kept["MEMORY"]["Is_Arabic"], "En");
    }
    if (setup.also) setup.also(after);
}

std::string deepRecord() {
    return "{\"All_Train\": " + std::string(30000, '[') + std::string(30000, ']') + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreSetups,
    ::testing::Values(
        StoreSetup{"write_lock_held", [](const fs::path& file) { change(file, "PRAGMA journal_mode=DELETE"); },
                   [](const fs::path& file, StoreSetups&) { return holding(file, "BEGIN IMMEDIATE"); }, Sandbox::None,
                   "is locked by another program", true, false, Original::Untouched},
        StoreSetup{"exclusive_lock_held", [](const fs::path& file) { change(file, "PRAGMA journal_mode=DELETE"); },
                   [](const fs::path& file, StoreSetups&) { return holding(file, "BEGIN EXCLUSIVE"); }, Sandbox::None,
                   "is locked by another program", false, false, Original::Untouched},
        StoreSetup{"exclusive_locking_mode", nullptr,
                   [](const fs::path& file, StoreSetups&) {
                       return holding(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; INSERT INTO "
                                            "quarantine(name, value, reason) VALUES('x', 'x', 'x'); COMMIT");
                   },
                   Sandbox::None, "is locked by another program", false, false, Original::Untouched},
        StoreSetup{"read_only_folder", nullptr, nullptr, Sandbox::ReadOnly, "Read-only file system", true, false,
                   Original::Untouched},
        StoreSetup{"full_disk", nullptr, nullptr, Sandbox::FullDisk, "cannot write", true, false, Original::Untouched},
        StoreSetup{"records_without_their_key",
                   [](const fs::path& file) {
                       change(file, "CREATE TABLE r2(name TEXT, value TEXT NOT NULL);"
                                    "INSERT INTO r2 SELECT name, value FROM records; DROP TABLE records;"
                                    "ALTER TABLE r2 RENAME TO records");
                   },
                   nullptr, Sandbox::None, "another shape", true, true, Original::MovedAside},
        StoreSetup{"records_of_other_columns",
                   [](const fs::path& file) {
                       change(file, "CREATE TABLE r2(k TEXT PRIMARY KEY, v TEXT); INSERT INTO r2 SELECT * FROM "
                                    "records; DROP TABLE records; ALTER TABLE r2 RENAME TO records");
                   },
                   nullptr, Sandbox::None, "another shape", false, true, Original::MovedAside},
        StoreSetup{"damaged_pages", damageTheRecordsPage, nullptr, Sandbox::None, "damaged", false, true,
                   Original::MovedAside},
        StoreSetup{"record_nested_30000_deep",
                   [](const fs::path& file) {
                       change(file, "UPDATE records SET value = '" + deepRecord() + "' WHERE name = 'Rapor0'");
                   },
                   nullptr, Sandbox::None, "record Rapor0 could not be read (lists nested too deep); it was kept aside",
                   true, true, Original::Changed,
                   [](const fs::path& data) {
                       OtherProgram db(data / "nabih.db");
                       EXPECT_EQ(db.text("SELECT value FROM quarantine WHERE name = 'Rapor0'"), deepRecord());
                   }},
        StoreSetup{"quarantine_that_fails",
                   [](const fs::path& file) {
                       change(file, "DROP TABLE quarantine; CREATE TABLE quarantine(x);"
                                    "UPDATE records SET value = '{broken' WHERE name = 'Rapor0'");
                   },
                   nullptr, Sandbox::None, "record Rapor0 could not be read (not JSON) nor kept aside", true, true,
                   Original::Changed,
                   [](const fs::path& data) {
                       OtherProgram db(data / "nabih.db");
                       EXPECT_EQ(db.text("SELECT value FROM records WHERE name = 'Rapor0'"), "{broken");
                   }},
        StoreSetup{"second_copy_running", nullptr, [](const fs::path&, StoreSetups& test) { return test.secondCopy(); },
                   Sandbox::None, "another copy of the game is using", true, false, Original::Untouched}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
