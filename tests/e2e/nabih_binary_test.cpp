// nabih_binary_test.cpp: the built nabih program run headless with scripts, as a tester or a bug report would.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// How a run ended: its exit code (or -signal) and what it printed.
struct Outcome {
    int code = -1000;
    std::string out;
    std::string err;
};

/// One nabih process with its output in files of a folder of its own.
class Process {
public:
    /// `env` sets (or, with no value, removes) variables of the program's environment.
    using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;
    /// With `openInput`, standard input is a pipe that stays open until `write` closes it; otherwise it is empty.
    Process(const fs::path& dir, const std::vector<std::string>& args, const Env& env = {}, bool openInput = false)
        : m_out(dir / "stdout"), m_err(dir / "stderr") {
        std::vector<std::string> argv{NABIH_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        int input[2] = {-1, -1};
        if (openInput && ::pipe(input) != 0) return;
        m_pid = ::fork();
        if (m_pid != 0 && openInput) {
            ::close(input[0]);
            m_input = input[1];
        }
        if (m_pid == 0) {
            const int in = openInput ? input[0] : ::open("/dev/null", O_RDONLY);
            const int out = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            for (const auto& [name, value] : env)
                value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
    }
    /// Waits until standard output holds at least one whole line (or the process ends).
    bool waitForOutput() {
        for (int i = 0; i < 600; ++i) {
            if (slurp(m_out).find('\n') != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~Process() {
        if (m_input >= 0) ::close(m_input);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    /// Writes to the open standard input.
    void write(const std::string& text) { EXPECT_EQ(::write(m_input, text.data(), text.size()), ssize_t(text.size())); }
    void signal(int sig) { ::kill(m_pid, sig); }
    /// Waits for the end; a process still running after 20 s is killed (and reported as killed).
    Outcome wait() {
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
        Outcome o;
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        o.out = slurp(m_out);
        o.err = slurp(m_err);
        return o;
    }

private:
    fs::path m_out, m_err;
    pid_t m_pid = -1;
    int m_input = -1;
};

class NabihBinary : public ::testing::Test {
protected:
    NabihBinary() {
        dir = fs::temp_directory_path() / ("nabih-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~NabihBinary() override { fs::remove_all(dir); }

    /// Writes the script and runs it headless on the test's data folder with a fixed seed and date.
    Process start(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> args{"--headless", "--script", (dir / "script.txt").string(), "--data-dir",
                                      (dir / "data").string(), "--seed", "7", "--now", "2026-03-01T09:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Process(dir, args);
    }
    Outcome play(const std::string& script, std::vector<std::string> extra = {}) {
        return start(script, std::move(extra)).wait();
    }
    Outcome runWith(const std::vector<std::string>& args, const Process::Env& env = {}) {
        return Process(dir, args, env).wait();
    }
    /// The device's records after a run, read by another run.
    json recordsOnDevice() {
        const Outcome o = play("records\n");
        EXPECT_EQ(o.code, 0) << o.err;
        const auto out = lines(o.out);
        return out.empty() ? json{} : json::parse(out.front(), nullptr, false);
    }

    fs::path dir;
};

/// The longer play-throughs kept beside this test: each runs to its end, leaves the place it means to and keeps
/// what it played on the device.
TEST_F(NabihBinary, PlayThroughScriptsRunToTheirEnd) {
    struct Case {
        const char* script;
        const char* lastScreen;
        const char* lastLabel;
        const char* language;
    };
    const Case cases[] = {{"whole_day.txt", "T_6", "", "En"},
                          {"card_game.txt", "Cards_Ga", "menu", "Ar"},
                          {"exit_panel.txt", "T_0", "EXitPanel", "En"}}; // ends by the panel's own quit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(dir / "data");
        const Outcome o = play(slurp(fs::path(NABIH_SCRIPTS) / c.script));
        ASSERT_EQ(o.code, 0) << o.err;
        const auto out = lines(o.out);
        const auto lastState = std::find_if(out.rbegin(), out.rend(), [](const std::string& line) {
            return json::parse(line).contains("screen");
        });
        ASSERT_NE(lastState, out.rend());
        const json last = json::parse(*lastState);
        EXPECT_EQ(last["screen"], c.lastScreen);
        EXPECT_EQ(last["label"], c.lastLabel);
        EXPECT_TRUE(recordsOnDevice().contains("RaporMAD"));
        EXPECT_EQ(recordsOnDevice()["MEMORY"].value("Is_Arabic", "Ar"), c.language);
    }
}

TEST_F(NabihBinary, RunsAScriptAndPrintsStateAndRecordsAsJsonLines) {
    const Outcome o = play("# launch, then the language button\nframes 3\nstate\nclick buttom_ArEn\nwait 1000\n"
                           "state\nrecords\nscreenshot " + (dir / "home.png").string() + "\nquit\n");
    ASSERT_EQ(o.code, 0) << o.err;
    const auto out = lines(o.out);
    ASSERT_EQ(out.size(), 3u) << o.out;
    const json before = json::parse(out[0]);
    const json after = json::parse(out[1]);
    const json records = json::parse(out[2]);
    EXPECT_EQ(before["screen"], "T_0");
    EXPECT_EQ(before["page"], 1);
    EXPECT_EQ(before["frame"], 3);
    EXPECT_EQ(before["ms"], 100);
    EXPECT_EQ(before["vars"]["Is_Arabic"], "Ar");
    EXPECT_TRUE(before["shown"].is_array());
    EXPECT_FALSE(before["shown"].empty());
    EXPECT_EQ(after["frame"], 33);
    EXPECT_EQ(after["vars"]["Is_Arabic"], "En");
    // The language switch writes its record at once; the launch wrote the day's mark.
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "En");
    EXPECT_TRUE(records.contains("RaporMAD"));
    EXPECT_EQ(slurp(dir / "home.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// The home page's pictures are made at the launch, before its entry step: they must still follow the stored flag.
TEST_F(NabihBinary, TheFirstHomePageAfterTheLaunchShowsTheStoredLanguage) {
    for (const std::string language : {"Ar", "En"}) {
        SCOPED_TRACE(language);
        fs::remove_all(dir / "data");
        if (language == "En") {
            ASSERT_EQ(play("frames 1\nclick buttom_ArEn\nquit\n").code, 0);
        }
        const Outcome o = play("frames 1\nstate\n");
        ASSERT_EQ(o.code, 0) << o.err;
        const json state = json::parse(lines(o.out).at(0));
        EXPECT_EQ(state["vars"]["Is_Arabic"], language);
        int tiles = 0;
        for (const json& shown : state["shown"]) {
            const std::string name = shown["name"];
            if (name.rfind("T_", 0) != 0) continue;
            ++tiles;
            EXPECT_EQ(shown["look"], language == "Ar" ? 1 : 2) << name;
        }
        EXPECT_EQ(tiles, 12);
    }
}

TEST_F(NabihBinary, TheSameScriptSeedAndDateGiveTheSameRun) {
    const std::string script = "frames 5\nclick buttom_ArEn\nwait 2000\nstate\nrecords\nquit\n";
    const Outcome first = play(script);
    fs::remove_all(dir / "data");
    const Outcome second = play(script);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(NabihBinary, TheEndOfARunWritesEveryOpenRecordBack) {
    ASSERT_EQ(play("frames 2\nquit\n").code, 0);
    const json records = recordsOnDevice();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar");
    EXPECT_EQ(records["Rapor2"]["Training"], 1);
    EXPECT_EQ(records["Rapor1"]["TrainTodayArray"], (json::array({nullptr, 5, 9, 11})));
    EXPECT_EQ(records["Rapor3"]["DAT"][1], (json{{"$date", "2026-03-01T09:00:00"}}));
    EXPECT_EQ(records["Rapor0"]["All_Train"].size(), 13u);
}

TEST_F(NabihBinary, SigtermDuringARunStillWritesTheRecordsBack) {
    Process p = start("state\nframes 100000000\n");
    ASSERT_TRUE(p.waitForOutput());
    p.signal(SIGTERM);
    const Outcome o = p.wait();
    EXPECT_GE(o.code, 0) << "ended by the signal itself, records unwritten";
    const json records = recordsOnDevice();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar"); // set in memory only: written by the ending
    EXPECT_EQ(records["Rapor2"]["Training"], 1);
}

TEST_F(NabihBinary, SigtermWhileWaitingForScriptLinesEndsTheRunAndWritesTheRecordsBack) {
    Process p(dir, {"--headless", "--script", "-", "--data-dir", (dir / "data").string()}, {}, true);
    p.write("state\n");
    ASSERT_TRUE(p.waitForOutput());
    p.signal(SIGTERM); // the script's next line never comes
    const Outcome o = p.wait();
    EXPECT_GE(o.code, 0) << "still waiting for input after SIGTERM";
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "Ar");
}

TEST_F(NabihBinary, ADeviceThatRefusesTheFinalWriteIsSaidOnceAndKeepsWhatItHad) {
    ASSERT_EQ(play("click buttom_ArEn\nquit\n").code, 0); // "MEMORY" holds "En" now
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "nabih.db").c_str(), &db), SQLITE_OK);
    const char* refuse = "CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'full'); END";
    EXPECT_EQ(sqlite3_exec(db, refuse, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const Outcome o = play("click buttom_ArEn\nquit\n"); // back to Arabic, which the device refuses
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.err.find("could not be written"), std::string::npos) << o.err;
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "En");
}

struct BadRun {
    const char* what;
    std::vector<std::string> args;
    int code;
    const char* says; ///< a part of the one line on stderr
};

class NabihFlags : public NabihBinary, public ::testing::WithParamInterface<BadRun> {};

TEST_P(NabihFlags, WrongFlagsPrintUsageAndExitTwo) {
    const Outcome o = runWith(GetParam().args);
    EXPECT_EQ(o.code, GetParam().code) << o.err;
    EXPECT_NE(o.err.find(GetParam().says), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("usage: nabih"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NabihFlags,
    ::testing::Values(BadRun{"unknown", {"--turbo"}, 2, "unknown flag --turbo"},
                      BadRun{"missing_value", {"--seed"}, 2, "--seed needs a value"},
                      BadRun{"bad_seed", {"--seed", "-1"}, 2, "--seed"},
                      BadRun{"bad_fps", {"--fps", "0"}, 2, "--fps"},
                      BadRun{"bad_date", {"--now", "2026-02-30T00:00:00"}, 2, "--now"},
                      BadRun{"headless_without_script", {"--headless"}, 2, "--headless needs --script"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NabihBinary, HelpAndVersionPrintAndExitZero) {
    const Outcome help = runWith({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: nabih"), std::string::npos);
    const Outcome version = runWith({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("nabih ", 0), 0u) << version.out;
}

TEST_F(NabihBinary, AnUnreadableScriptExitsThree) {
    const Outcome o = runWith({"--headless", "--script", (dir / "no-such-script").string(), "--data-dir",
                               (dir / "data").string()});
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.err.find("cannot read the script"), std::string::npos) << o.err;
    const Outcome folder = runWith({"--headless", "--script", dir.string(), "--data-dir", (dir / "data").string()});
    EXPECT_EQ(folder.code, 3) << folder.err;
}

TEST_F(NabihBinary, AScriptErrorExitsThreeWithTheLineAndKeepsTheRecords) {
    const Outcome o = play("frames 1\n\nclick buttom_ArEn\njump 3\nframes 1\n");
    EXPECT_EQ(o.code, 3);
    EXPECT_EQ(o.err, "line 4: unknown command \"jump\"\n");
    const Outcome hidden = play("click no_such_control\n");
    EXPECT_EQ(hidden.code, 3);
    EXPECT_EQ(hidden.err, "line 1: \"no_such_control\" is not shown\n");
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "En");
}

TEST_F(NabihBinary, AnUnwritableDataFolderRunsInMemoryAndSaysSoOnce) {
    std::ofstream(dir / "plain-file") << "x";
    const Outcome o = runWith({"--headless", "--script", "-", "--data-dir", (dir / "plain-file" / "data").string()});
    EXPECT_EQ(o.code, 0) << o.err;
    std::size_t says = 0;
    for (std::size_t at = o.err.find("progress will not be kept"); at != std::string::npos;
         at = o.err.find("progress will not be kept", at + 1))
        ++says;
    EXPECT_EQ(says, 1u) << o.err;
}

TEST_F(NabihBinary, ADataFileThatIsNotADatabaseIsKeptAsideAndTheGameStartsFresh) {
    std::ofstream(dir / "data" / "nabih.db") << "my shopping list";
    const Outcome o = play("records\nquit\n");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().starts_with("nabih.db.unreadable-"))
            kept += slurp(entry.path()) == "my shopping list";
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "Ar");
}

TEST_F(NabihBinary, WithoutADisplayItSuggestsHeadless) {
    const Outcome o = runWith({"--data-dir", (dir / "data").string()},
                              {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_GT(o.code, 0);
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST_F(NabihBinary, MissingOrBrokenAssetsEndWithOneLineNotACrash) {
    const Outcome missing = runWith({"--headless", "--script", "-", "--data-dir", (dir / "data").string()},
                                    {{"NABIH_ASSETS", (dir / "no-assets").string()}});
    EXPECT_EQ(missing.code, 1) << missing.err;
    EXPECT_EQ(lines(missing.err).size(), 1u) << missing.err;
    EXPECT_NE(missing.err.find("assets"), std::string::npos) << missing.err;

    fs::create_directories(dir / "assets" / "pictures");
    fs::create_directories(dir / "assets" / "screens");
    std::ofstream(dir / "assets" / "screens" / "home.json") << R"({"screens": [{"id": "T_0", "pages": [1],)";
    const Outcome broken = runWith({"--headless", "--script", "-", "--data-dir", (dir / "data").string()},
                                   {{"NABIH_ASSETS", (dir / "assets").string()}});
    EXPECT_EQ(broken.code, 1) << broken.err;
    EXPECT_EQ(lines(broken.err).size(), 1u) << broken.err;
    EXPECT_NE(broken.err.find("home.json"), std::string::npos) << broken.err;
}

} // namespace
