// nabih_binary_test.cpp: the built nabih program run headless with scripts, as a tester or a bug report would.
#include <signal.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "nabih_process.h"

namespace {

using namespace e2e;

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

class NabihSignals : public NabihBinary, public ::testing::WithParamInterface<int> {};

TEST_P(NabihSignals, AStopSignalEndsTheRunWithEveryRecordWritten) {
    Process p = start("state\nframes 2592000\n");
    ASSERT_TRUE(p.waitForOutput());
    p.signal(GetParam());
    const Outcome o = p.wait();
    EXPECT_GE(o.code, 0) << "ended by the signal itself, records unwritten";
    EXPECT_EQ(o.err, "");
    const json records = recordsOnDevice();
    for (const char* name : {"MEMORY", "Rapor0", "Rapor1", "Rapor2", "RaporTTD", "RaporMAD", "Rapor3"})
        EXPECT_TRUE(records.contains(name)) << name << " is not on the device: " << records.dump();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar"); // set in memory only: written by the ending
}

INSTANTIATE_TEST_SUITE_P(Signals, NabihSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGPIPE),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(NabihBinary, AClosedStandardOutputEndsTheRunWithEveryRecordWritten) {
    // The reader of the output is gone before the first line: printing it raises SIGPIPE.
    const Outcome o = Process(dir, scriptArgs("frames 1\nstate\nframes 2592000\n", dir / "data"), {}, false,
                              {"bash", "-c", "set -o pipefail; { sleep 0.3; \"$@\"; } | true", "bash"})
                          .wait();
    EXPECT_EQ(o.code, 0) << o.err;
    const json records = recordsOnDevice();
    EXPECT_EQ(records.size(), 7u) << records.dump();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar");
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
    for (std::size_t at = o.err.find("will not be kept"); at != std::string::npos;
         at = o.err.find("will not be kept", at + 1))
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
