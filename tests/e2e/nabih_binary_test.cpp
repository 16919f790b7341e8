// nabih_binary_test.cpp: the built nabih program run headless with scripts, as a tester or a bug report would.
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "nabih_process.h"

namespace {

using namespace e2e;

/// The state lines a script printed, in order.
std::vector<json> statesOf(const std::vector<std::string>& out) {
    std::vector<json> states;
    for (const std::string& line : out) {
        // A line that is not JSON makes parse throw, which fails the test: standard output must
        // hold nothing but JSON lines.
        json parsed = json::parse(line);
        // Only objects with a "screen" key count as states. A `records` line is keyed by record
        // names such as "MEMORY", so it is passed over.
        if (parsed.contains("screen")) states.push_back(std::move(parsed));
    }
    return states;
}

// Finds an item by its name in a state's list of shown items, and gives a null json when it is not
// there. The result is a copy and not const, so a caller may go on to ask it for ["look"]: on null
// that yields null again, which equals no number.
json shownNamed(const json& state, const std::string& name) {
    for (const json& item : state["shown"])
        if (item["name"] == name) return item;
    return {};
}

// Collects the numbers ("NU") of the cells with the given look, in the order the state lists them.
// checkWordCircle compares the result with an ascending list, so that order is part of what is
// tested.
std::vector<int> cellsLooking(const json& state, const std::string& look) {
    std::vector<int> cells;
    for (const json& cell : state["vars"]["Arraycharacter3"])
        if (cell["look"] == look) cells.push_back(cell["NU"].get<int>());
    return cells;
}

// Level 1's words من and نام open these cells; the miss and the help letter open none.
void checkWordCircle(const std::vector<json>& states, const json& records) {
    // Two letters and three letters make five cells; the words share none, or there would be fewer
    // numbers here.
    const std::vector<int> opened{16, 26, 36, 77, 78};
    // back() needs at least one state, which the caller asserts before it calls any check.
    const json& reopened = states.back();
    EXPECT_EQ(cellsLooking(reopened, "open"), opened) << "level 1 shows the words found, as it was left";
    EXPECT_TRUE(cellsLooking(reopened, "revealed").empty()) << "a help letter shows only for the visit";
    std::vector<int> stored;
    const json level = records["Rapor2_C"]["ArraychOpen_C"][1];
    // The record keeps one flag per cell, and the position in the array is the cell's number. Only
    // a JSON true counts, so false and null entries are both taken as closed.
    for (std::size_t cell = 0; cell < level.size(); ++cell)
        if (level[cell] == true) stored.push_back(static_cast<int>(cell));
    EXPECT_EQ(stored, opened);
    // The stars are the share of cells opened, in whole percent. The product comes first because 5
    // / size would be 0 on any board of more than five cells; a board of 80 would give 500 / 80 =
    // 6.
    EXPECT_EQ(records["Rapor1_C"]["ArrayStar_C"][1],
              100 * 5 / static_cast<int>(reopened["vars"]["Arraycharacter3"].size()));
    // Looks through the whole run for the first state with a revealed cell, since the last state
    // must have none.
    const auto helped =
        std::ranges::find_if(states, [](const json& s) { return !cellsLooking(s, "revealed").empty(); });
    // Guards the dereference below. ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(helped, states.end()) << "the help letter showed a cell";
    EXPECT_GT(helped->at("vars")["Help_Wheel"].get<int>(), 0) << "paid from what the help wheel gave";
}

// Three 2s merge into one 3 where the last one landed, for 3 points each; the change tool is one down. A score
// below the best leaves the stored best as it was.
void checkHexagon(const std::vector<json>& states, const json& records) {
    // The script has to print a state while the score is exactly 6; one printed after further
    // points would not match.
    const auto merged = std::ranges::find_if(states, [](const json& s) { return s["vars"]["Scores"] == 6; });
    ASSERT_NE(merged, states.end()) << "a merge scored";
    const auto board = merged->at("vars")["hex_valu"].get<std::vector<int>>();
    // One 3 and no 2 left show that all three pieces were used up and a single one was put back.
    // The check of cell 8 below then fixes where it stands.
    EXPECT_EQ(std::ranges::count(board, 3), 1);
    EXPECT_EQ(std::ranges::count(board, 2), 0);
    EXPECT_EQ(board[8], 3);
    // The turn may show in any state of the run. States where HEXA is not shown compare null with
    // 2 and are skipped.
    const auto turned = std::ranges::find_if(states, [](const json& s) { return shownNamed(s, "HEXA")["look"] == 2; });
    EXPECT_NE(turned, states.end()) << "the pair turned";
    const json& last = states.back();
    EXPECT_EQ(last["vars"]["Help_change_Hexa"], 2);
    // The best is checked in the running game and again in the stored record, so a change to only
    // one of them is noticed.
    EXPECT_EQ(last["vars"]["MHScor"], 250);
    EXPECT_EQ(records["MaxHexa"]["MHScor"], 250);
}

/// The longer play-throughs kept beside this test: each runs to its end, leaves the place it means to and keeps
/// what it played on the device.
TEST_F(NabihBinary, PlayThroughScriptsRunToTheirEnd) {
    // What a script must end with: the screen and label of its last state, the language on the
    // device, and an optional closer look at its states and records. A nullptr check becomes an
    // empty std::function, which tests false in the loop.
    struct Case {
        const char* script;
        const char* lastScreen;
        const char* lastLabel;
        const char* language;
        std::function<void(const std::vector<json>&, const json&)> check;
    };
    const Case cases[] = {{"whole_day.txt", "T_6", "", "En", nullptr},
                          {"card_game.txt", "Cards_Ga", "menu", "Ar", nullptr},
                          {"exit_panel.txt", "T_0", "EXitPanel", "En", nullptr}, // ends by the panel's own quit
                          {"word_circle.txt", "WCircles", "R1", "Ar", checkWordCircle},
                          {"hexagon.txt", "HEXA_GAME", "menu", "Ar", checkHexagon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each script starts without the records of the one before; otherwise a language switch or
        // a score would carry over into the next case.
        fs::remove_all(dir / "data");
        const Outcome o = play(slurp(fs::path(NABIH_SCRIPTS) / c.script));
        // A failed ASSERT ends the whole test, so the scripts after this one are not run. The
        // EXPECTs below let the loop go on.
        ASSERT_EQ(o.code, 0) << o.err;
        const std::vector<json> states = statesOf(lines(o.out));
        ASSERT_FALSE(states.empty());
        const json& last = states.back();
        EXPECT_EQ(last["screen"], c.lastScreen);
        EXPECT_EQ(last["label"], c.lastLabel);
        const json records = recordsOnDevice();
        EXPECT_TRUE(records.contains("RaporMAD"));
        // A "MEMORY" record without the language key counts as Arabic. The record itself must
        // exist, since value() throws when called on null.
        EXPECT_EQ(records["MEMORY"].value("Is_Arabic", "Ar"), c.language);
        if (c.check) c.check(states, records);
    }
}

TEST_F(NabihBinary, RunsAScriptAndPrintsStateAndRecordsAsJsonLines) {
    // Two `state` lines and one `records` line should give three lines of output; the comment, the
    // click and the screenshot print nothing.
    const Outcome o = play("# launch, then the language button\nframes 3\nstate\nclick buttom_ArEn\nwait 1000\n"
                           "state\nrecords\nscreenshot " + (dir / "home.png").string() + "\nquit\n");
    ASSERT_EQ(o.code, 0) << o.err;
    const auto out = lines(o.out);
    // Must stop the test on failure, because the three lines are indexed right after.
    ASSERT_EQ(out.size(), 3u) << o.out;
    const json before = json::parse(out[0]);
    const json after = json::parse(out[1]);
    const json records = json::parse(out[2]);
    EXPECT_EQ(before["screen"], "T_0");
    EXPECT_EQ(before["page"], 1);
    EXPECT_EQ(before["frame"], 3);
    // Three frames in 100 ms means 30 frames a second, the rate the later frame count rests on.
    EXPECT_EQ(before["ms"], 100);
    EXPECT_EQ(before["vars"]["Is_Arabic"], "Ar");
    EXPECT_TRUE(before["shown"].is_array());
    EXPECT_FALSE(before["shown"].empty());
    // 3 frames before the click and 1000 ms at 30 a second, which is 30 more; the click itself
    // takes no frame.
    EXPECT_EQ(after["frame"], 33);
    EXPECT_EQ(after["vars"]["Is_Arabic"], "En");
    // The language switch writes its record at once; the launch wrote the day's mark.
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "En");
    EXPECT_TRUE(records.contains("RaporMAD"));
    // Compares only the eight-byte PNG signature: the picture was written as a PNG, whatever it
    // shows.
    EXPECT_EQ(slurp(dir / "home.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A headless run shows the game's own promotion items, read from its folder, with no server.
TEST_F(NabihBinary, TheExitPanelShowsTheGamesOwnPromotionItems) {
    // The same result is expected with and without `--offline`. The number of flags, 0 or 1, names
    // the failing case in the trace.
    for (const std::vector<std::string>& flags : {std::vector<std::string>{}, std::vector<std::string>{"--offline"}}) {
        SCOPED_TRACE(flags.size());
        const Outcome o = play("press exit_btn\nframes 1\nstate\nquit\n", flags);
        ASSERT_EQ(o.code, 0) << o.err;
        // at(0) throws when nothing was printed, where [0] would read past the end of an empty
        // vector.
        const json state = json::parse(lines(o.out).at(0));
        std::map<std::string, std::string> shown;
        for (const json& item : state["shown"])
            shown[item["name"]] = item.value("text", "");
        for (const char* piece : {"promotionPicture1", "promotionPicture2", "promotionPicture3"})
            EXPECT_TRUE(shown.contains(piece)) << piece;
        EXPECT_FALSE(shown.contains("infoBox"));
        // The shown text lacks the newline that ends the file, so it is added back before
        // comparing. If textA1 is not shown, the map gives an empty string and the comparison
        // fails.
        EXPECT_EQ(shown["textA1"] + "\n", slurp(fs::path(NABIH_ASSETS_DIR) / "promotion" / "drive" / "1.txt"));
    }
}

// The home page's pictures are made at the launch, before its entry step: they must still follow the stored flag.
TEST_F(NabihBinary, TheFirstHomePageAfterTheLaunchShowsTheStoredLanguage) {
    // Arabic is what a fresh data folder starts with. English has to be stored by an earlier run,
    // so that the launch under test reads it from the device.
    for (const std::string language : {"Ar", "En"}) {
        SCOPED_TRACE(language);
        fs::remove_all(dir / "data");
        if (language == "En") {
            ASSERT_EQ(play("frames 1\nclick buttom_ArEn\nquit\n").code, 0);
        }
        // No `quit` here: a run also ends with code 0 when its script runs out.
        const Outcome o = play("frames 1\nstate\n");
        ASSERT_EQ(o.code, 0) << o.err;
        const json state = json::parse(lines(o.out).at(0));
        EXPECT_EQ(state["vars"]["Is_Arabic"], language);
        int tiles = 0;
        for (const json& shown : state["shown"]) {
            const std::string name = shown["name"];
            if (name.rfind("T_", 0) != 0) continue;
            ++tiles;
            // The look number chooses the picture's language: 1 for Arabic, 2 for English.
            EXPECT_EQ(shown["look"], language == "Ar" ? 1 : 2) << name;
        }
        // Without this count the test would pass when no item's name began with "T_" and the check
        // in the loop never ran.
        EXPECT_EQ(tiles, 12);
    }
}

TEST_F(NabihBinary, TheSameScriptSeedAndDateGiveTheSameRun) {
    const std::string script = "frames 5\nclick buttom_ArEn\nwait 2000\nstate\nrecords\nquit\n";
    const Outcome first = play(script);
    // The second run must start from the same empty state, since the records kept by the first
    // would be read at its launch.
    fs::remove_all(dir / "data");
    const Outcome second = play(script);
    ASSERT_EQ(first.code, 0) << first.err;
    // The output holds a state and the records, so a clock reading or an unseeded random number in
    // either would show as a difference.
    EXPECT_EQ(first.out, second.out);
}

TEST_F(NabihBinary, TheEndOfARunWritesEveryOpenRecordBack) {
    // The script asks for neither state nor records, so what is read below comes from the device
    // alone.
    ASSERT_EQ(play("frames 2\nquit\n").code, 0);
    const json records = recordsOnDevice();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar");
    EXPECT_EQ(records["Rapor2"]["Training"], 1);
    EXPECT_EQ(records["Rapor1"]["TrainTodayArray"], (json::array({nullptr, 5, 9, 11})));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The inner braces hold a string and a value, which the library reads as an object with one
    // key.
    EXPECT_EQ(records["Rapor3"]["DAT"][1], (json{{"$date", "2026-03-01T09:00:00"}}));
    // Slot 0 is an unused null and twelve entries follow, the same layout as the row NabihTransfer
    // writes.
    EXPECT_EQ(records["Rapor0"]["All_Train"].size(), 13u);
}

// The parameter is the signal's number, so one test body serves each signal in the list.
class NabihSignals : public NabihBinary, public ::testing::WithParamInterface<int> {};

TEST_P(NabihSignals, AStopSignalEndsTheRunWithEveryRecordWritten) {
    // 2592000 frames are a day of game time at 30 a second (30 × 86400), which keeps the run busy
    // until the signal arrives.
    Process p = start("state\nframes 2592000\n");
    // The printed state shows that the launch is over. A signal sent earlier could arrive before
    // the program was ready to handle it.
    ASSERT_TRUE(p.waitForOutput());
    p.signal(GetParam());
    const Outcome o = p.wait();
    // A negative code stands for a process killed by the signal. Which code a handled signal gives
    // is left open.
    EXPECT_GE(o.code, 0) << "ended by the signal itself, records unwritten";
    EXPECT_EQ(o.err, "");
    const json records = recordsOnDevice();
    for (const char* name : {"MEMORY", "Rapor0", "Rapor1", "Rapor2", "RaporTTD", "RaporMAD", "Rapor3"})
        EXPECT_TRUE(records.contains(name)) << name << " is not on the device: " << records.dump();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar"); // set in memory only: written by the ending
}

// sigabbrev_np gives the name without its prefix, such as "TERM" for SIGTERM, which is short and
// valid as a test name.
INSTANTIATE_TEST_SUITE_P(Signals, NabihSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGPIPE),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// The program is started through bash: `true` exits at once, the 0.3 s sleep gives it time to go,
// and only then does the program write into the broken pipe. "$@" is the program with its
// arguments, and the last "bash" only fills $0. The frames after `state` would run for a day of
// game time if the broken pipe did not end the run.
TEST_F(NabihBinary, AClosedStandardOutputEndsTheRunWithEveryRecordWritten) {
    // The reader of the output is gone before the first line: printing it raises SIGPIPE.
    const Outcome o = Process(dir, scriptArgs("frames 1\nstate\nframes 2592000\n", dir / "data"), {}, false,
                              {.prefix = {"bash", "-c", "set -o pipefail; { sleep 0.3; \"$@\"; } | true", "bash"}})
                          .wait();
    // pipefail makes bash hand on the program's own code; without it the code of `true`, which is
    // 0, would hide a failure.
    EXPECT_EQ(o.code, 0) << o.err;
    const json records = recordsOnDevice();
    // The same seven records that the signal test lists by name.
    EXPECT_EQ(records.size(), 7u) << records.dump();
    EXPECT_EQ(records["MEMORY"]["Is_Arabic"], "Ar");
}

TEST_F(NabihBinary, SigtermWhileWaitingForScriptLinesEndsTheRunAndWritesTheRecordsBack) {
    Process p(dir, {"--headless", "--script", "-", "--data-dir", (dir / "data").string()}, {}, true);
    // One line is sent and no more, so after answering it the program sits waiting for input, not
    // busy with frames as in the signal tests.
    p.write("state\n");
    ASSERT_TRUE(p.waitForOutput());
    p.signal(SIGTERM); // the script's next line never comes
    const Outcome o = p.wait();
    // The signal has to break into a blocked read; a stop flag looked at only between script lines
    // would not be noticed.
    EXPECT_GE(o.code, 0) << "still waiting for input after SIGTERM";
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "Ar");
}

TEST_F(NabihBinary, ADeviceThatRefusesTheFinalWriteIsSaidOnceAndKeepsWhatItHad) {
    ASSERT_EQ(play("click buttom_ArEn\nquit\n").code, 0); // "MEMORY" holds "En" now
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "nabih.db").c_str(), &db), SQLITE_OK);
    // The trigger makes each insert into the table fail while reads still work, so the next launch
    // can load "En" but cannot store anything. It is kept in the database file and so outlasts
    // this connection.
    const char* refuse = "CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'full'); END";
    EXPECT_EQ(sqlite3_exec(db, refuse, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const Outcome o = play("click buttom_ArEn\nquit\n"); // back to Arabic, which the device refuses
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.err.find("could not be written"), std::string::npos) << o.err;
    // The message comes once, however many records were refused.
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
    // The refused write left the old row in place, neither emptied nor half replaced.
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "En");
}

// One wrong command line and what must come of it. `what` becomes part of the test's name, so it
// may hold only letters, digits and underscores.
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
    // The usage text goes to standard error here; `--help` prints it to standard output instead.
    EXPECT_EQ(o.out, "");
}

// The cases cover an unknown flag, a flag without its value, values out of range and flags that
// need one another. 30 February is well formed but no real day, so a check of the date's form
// alone would let it pass.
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
    // rfind with position 0 can match only at the start, so this asks for the prefix and leaves
    // the version number open.
    EXPECT_EQ(version.out.rfind("nabih ", 0), 0u) << version.out;
}

TEST_F(NabihBinary, AnUnreadableScriptExitsThree) {
    const Outcome o = runWith({"--headless", "--script", (dir / "no-such-script").string(), "--data-dir",
                               (dir / "data").string()});
    EXPECT_EQ(o.code, 3);
    EXPECT_NE(o.err.find("cannot read the script"), std::string::npos) << o.err;
    // A folder needs its own case: on Linux opening one for reading can succeed, and only the read
    // fails.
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
    // Still English after both failed runs: an error in the script ends the run but does not undo
    // what was played before it.
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "En");
}

TEST_F(NabihBinary, AnUnwritableDataFolderRunsInMemoryAndSaysSoOnce) {
    // A folder cannot be made below a plain file, whoever runs the test; taking away write
    // permission would not stop root.
    std::ofstream(dir / "plain-file") << "x";
    const Outcome o = runWith({"--headless", "--script", "-", "--data-dir", (dir / "plain-file" / "data").string()});
    EXPECT_EQ(o.code, 0) << o.err;
    std::size_t says = 0;
    // Counts the message by searching again from one past each find, so a repeat on the same line
    // is counted too.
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
    // Counts only files that have the expected name and still hold the original bytes, so a copy
    // that was emptied or altered does not pass.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        if (entry.path().filename().string().starts_with("nabih.db.unreadable-"))
            kept += slurp(entry.path()) == "my shopping list";
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(recordsOnDevice()["MEMORY"]["Is_Arabic"], "Ar");
}

TEST_F(NabihBinary, WithoutADisplayItSuggestsHeadless) {
    // nullopt takes a variable out of the environment. Naming the x11 driver keeps SDL from
    // choosing one that works without a display.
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

    // The folders exist this time, so the run gets past finding its assets and fails on the
    // cut-off JSON. The message must therefore name the file and not only the assets.
    fs::create_directories(dir / "assets" / "pictures");
    fs::create_directories(dir / "assets" / "screens");
    std::ofstream(dir / "assets" / "screens" / "home.json") << R"({"screens": [{"id": "T_0", "pages": [1],)";
    const Outcome broken = runWith({"--headless", "--script", "-", "--data-dir", (dir / "data").string()},
                                   {{"NABIH_ASSETS", (dir / "assets").string()}});
    EXPECT_EQ(broken.code, 1) << broken.err;
    EXPECT_EQ(lines(broken.err).size(), 1u) << broken.err;
    EXPECT_NE(broken.err.find("home.json"), std::string::npos) << broken.err;
}

// Export and import: progress carried to another data folder, and files that must change nothing.

/// Rows written straight into a game's database, as years of play would leave them.
void putRows(const fs::path& db, const std::vector<std::pair<std::string, std::string>>& rows) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    for (const auto& [name, value] : rows) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, "INSERT OR REPLACE INTO records(name, value) VALUES(?1, ?2)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << name;
        // Each statement is finalized before the connection closes; sqlite3_close refuses to close
        // while one is still open.
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
}

/// Every file of a folder with its bytes.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    // Keyed by file name, so two snapshots compare equal whatever order the folder is listed in,
    // and a file added or removed shows as well as a changed one.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        out[entry.path().filename().string()] = slurp(entry.path());
    return out;
}

class NabihTransfer : public NabihBinary {
protected:
    /// A data folder with a game played in it and progress of every kind: scores, dates, reals, Arabic text.
    void SetUp() override {
        // The run creates the database and its seven records, and leaves the language as English,
        // which tells this progress from a fresh start.
        ASSERT_EQ(play("click buttom_ArEn\nquit\n").code, 0);
        // Rapor0 replaces a record the run wrote; the other three names are new, which brings the
        // total to ten.
        putRows(dir / "data" / "nabih.db",
                {{"Rapor0", R"({"All_Train":[null,[1200,3400],[800],[],[],[],[],[],[],[],[],[],[5000]]})"},
                 {"MaxHexa", R"({"MHScor":5400})"},
                 {"Rapor1_C", R"({"ArrayStar_C":[null,3,2.5]})"},
                 {"repeCircalword", R"({"MySoCHEK_Circal":["كتب",true]})"}});
    }
    // Runs one export or import on the given data folder. The date is fixed so that nothing
    // depends on the day the test runs.
    Outcome transfer(const char* flag, const fs::path& file, const fs::path& data) {
        return runWith({"--data-dir", data.string(), flag, file.string(), "--now", "2026-03-01T09:00:00"});
    }
    /// The `records` line of a run on that data folder.
    std::string recordsLine(const fs::path& data) {
        // This plays a real run on the folder, which may write its records back, so folder
        // snapshots have to be taken without it. Seed and date are fixed, so two folders with
        // equal progress print equal lines.
        std::ofstream(dir / "records.txt") << "records\n";
        const Outcome o = runWith({"--headless", "--script", (dir / "records.txt").string(), "--data-dir",
                                   data.string(), "--seed", "7", "--now", "2026-03-01T09:00:00"});
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(o.code, 0) << o.err;
        return o.out;
    }
    std::string exported() {
        const Outcome o = transfer("--export", dir / "progress.json", dir / "data");
        EXPECT_EQ(o.code, 0) << o.err;
        return slurp(dir / "progress.json");
    }
};

TEST_F(NabihTransfer, ExportThenImportIntoAnEmptyFolderGivesTheSameRecords) {
    const Outcome out = transfer("--export", dir / "progress.json", dir / "data");
    ASSERT_EQ(out.code, 0) << out.err;
    // Seven records from the run in SetUp and three more rows put in by hand.
    EXPECT_NE(out.out.find("exported 10 records"), std::string::npos) << out.out;
    const json document = json::parse(slurp(dir / "progress.json"));
    EXPECT_EQ(document["format"], "nabih-records");
    EXPECT_EQ(document["version"], 1);

    // The target folder does not exist yet; the import has to make it.
    const Outcome in = transfer("--import", dir / "progress.json", dir / "elsewhere");
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(in.err, "");
    const std::string there = recordsLine(dir / "elsewhere");
    // Compares the two lines as whole text, so a number, date or Arabic letter changed on the way
    // would show.
    EXPECT_EQ(recordsLine(dir / "data"), there);
    EXPECT_EQ(json::parse(there)["MaxHexa"]["MHScor"], 5400);
    EXPECT_EQ(json::parse(there)["repeCircalword"]["MySoCHEK_Circal"][0], "كتب");
}

TEST_F(NabihTransfer, ImportKeepsTheProgressBeforeAsADatedCopy) {
    exported();
    fs::create_directories(dir / "other");
    // An empty script is enough to give the other folder a database with its own records.
    ASSERT_EQ(runWith({"--headless", "--script", "-", "--data-dir", (dir / "other").string()}).code, 0);
    // 9 marks the progress to be replaced: it must turn up in the copy, and 1, the value from the
    // export, in the folder itself.
    putRows(dir / "other" / "nabih.db", {{"Rapor2", R"({"Training":9})"}});

    const Outcome in = transfer("--import", dir / "progress.json", dir / "other");
    ASSERT_EQ(in.code, 0) << in.err;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir / "other"))
        if (entry.path().filename().string().starts_with("nabih.db.before-import-")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(in.out.find(copies[0].string()), std::string::npos) << in.out;
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open(copies[0].c_str(), &copy), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Reads the copy directly with SQLite. Starting the game on it could change it before it was
    // checked.
    sqlite3_prepare_v2(copy, "SELECT value FROM records WHERE name = 'Rapor2'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), R"({"Training":9})");
    sqlite3_finalize(st);
    sqlite3_close(copy);
    // The import is the whole of the progress now: no row of the folder's own is left over.
    const json now = json::parse(recordsLine(dir / "other"));
    EXPECT_EQ(now["MEMORY"]["Is_Arabic"], "En");
    EXPECT_EQ(now["Rapor2"]["Training"], 1);
}

struct BadImport {
    const char* what;
    // A function and not a fixed text, because the good export exists only once the test has run
    // the program.
    std::function<std::string(const std::string& good)> file; ///< the file made from a good export
    const char* says;                                         ///< a part of the one line on stderr
};

class NabihBadImport : public NabihTransfer, public ::testing::WithParamInterface<BadImport> {};

// Gives a good export with one record replaced, or added when the name is new, and the rest as it
// was. A refusal can then only come from that record.
std::string withRecord(const std::string& good, const std::string& name, const json& value) {
    json document = json::parse(good);
    document["records"][name] = value;
    return document.dump();
}

TEST_P(NabihBadImport, ChangesNothingAndSaysWhyInOneLine) {
    const std::string good = exported();
    std::ofstream(dir / "bad.json", std::ios::binary) << GetParam().file(good);
    // Taken after the export and just before the import. bad.json and progress.json lie beside the
    // data folder, not in it, so they do not disturb the comparison.
    const auto before = folderContents(dir / "data");
    const Outcome o = transfer("--import", dir / "bad.json", dir / "data");
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_EQ(lines(o.err).size(), 1u) << o.err;
    EXPECT_NE(o.err.find(GetParam().says), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("nothing was changed"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
    // Names and bytes must both match, so a dated copy left behind by a refused import would fail
    // here too.
    EXPECT_EQ(folderContents(dir / "data"), before);
}

// Most cases spoil one thing in a good export, and `says` must point at that thing. The last case
// adds 50 × 1024 × 1024 = 52428800 spaces; blanks after the end are valid JSON, so its size is the
// only reason to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NabihBadImport,
    ::testing::Values(
        BadImport{"not_json", [](const std::string&) { return std::string("my shopping list\n"); }, "not JSON"},
        BadImport{"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }, "cut short"},
        BadImport{"newer_version",
                  [](const std::string& good) {
                      json document = json::parse(good);
                      document["version"] = 2;
                      return document.dump();
                  },
                  "newer version"},
        BadImport{"wrong_shape",
                  [](const std::string& good) {
                      return withRecord(good, "Rapor0", {{"All_Train", "lots"}});
                  },
                  "\"Rapor0\""},
        BadImport{"not_a_record", [](const std::string& good) { return withRecord(good, "MEMORY", "En"); },
                  "\"MEMORY\""},
        BadImport{"number_out_of_range",
                  [](const std::string& good) {
                      // A whole number as expected, but below the range: checking the type alone
                      // would let it in.
                      return withRecord(good, "Rapor2", {{"Training", -3}});
                  },
                  "\"Rapor2\""},
        BadImport{"number_beyond_any_whole",
                  [](const std::string& good) {
                      // The largest unsigned 64-bit value, 2^64 - 1. It does not fit a signed
                      // 64-bit integer, so a careless conversion could wrap it to -1.
                      return withRecord(good, "MaxHexa", {{"MHScor", std::uint64_t{18446744073709551615u}}});
                  },
                  "\"MaxHexa\""},
        BadImport{"unknown_record",
                  [](const std::string& good) { return withRecord(good, "Passwords", json::object()); },
                  "\"Passwords\""},
        BadImport{"deeply_nested",
                  [](const std::string&) {
                      // The brackets are balanced, so the text is valid JSON and only its depth of
                      // 30000 is wrong. A reader that calls itself for each level could run out of
                      // stack.
                      return R"({"format": "nabih-records", "version": 1, "records": {"RaporMAD": {"MAD": )" +
                             std::string(30000, '[') + std::string(30000, ']') + "}}}";
                  },
                  "nested"},
        BadImport{"fifty_megabytes", [](const std::string& good) { return good + std::string(50 * 1024 * 1024, ' '); },
                  "larger than"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NabihTransfer, AFileThatCannotBeReadChangesNothing) {
    const auto before = folderContents(dir / "data");
    // A missing file and a folder given as the file: the second exists but has no bytes to read.
    for (const fs::path& file : {dir / "no-such-file.json", dir}) {
        const Outcome o = transfer("--import", file, dir / "data");
        EXPECT_EQ(o.code, 1) << o.err;
        EXPECT_NE(o.err.find("cannot be read"), std::string::npos) << o.err;
    }
    EXPECT_EQ(folderContents(dir / "data"), before);
}

TEST_F(NabihTransfer, AnExportWithoutProgressOrPlaceToWriteFailsAndSaysSo) {
    const Outcome empty = transfer("--export", dir / "progress.json", dir / "no-progress");
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("no saved progress"), std::string::npos) << empty.err;
    // A failed export leaves nothing behind, neither the data folder it was asked to read nor an
    // empty output file.
    EXPECT_FALSE(fs::exists(dir / "no-progress"));
    EXPECT_FALSE(fs::exists(dir / "progress.json"));

    fs::create_directories(dir / "not-ours");
    // Here a database file exists but is not one, and the answer must be the same as for no
    // progress.
    std::ofstream(dir / "not-ours" / "nabih.db") << "my shopping list";
    const Outcome unreadable = transfer("--export", dir / "progress.json", dir / "not-ours");
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_NE(unreadable.err.find("no saved progress"), std::string::npos) << unreadable.err;
    EXPECT_FALSE(fs::exists(dir / "progress.json"));

    // The data folder is good this time, so the missing target folder is the only cause of
    // failure. The export must not create it.
    const Outcome nowhere = transfer("--export", dir / "no-such-folder" / "progress.json", dir / "data");
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_NE(nowhere.err.find("cannot write"), std::string::npos) << nowhere.err;
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

// A second set of cases for the same test body; the prefix "Transfer" keeps its test names apart
// from those under "Cases".
INSTANTIATE_TEST_SUITE_P(
    Transfer, NabihFlags,
    ::testing::Values(BadRun{"export_without_file", {"--export"}, 2, "--export needs a value"},
                      BadRun{"import_of_nothing", {"--import", ""}, 2, "--import needs a file"},
                      BadRun{"export_and_import", {"--export", "a.json", "--import", "b.json"}, 2, "run alone"},
                      BadRun{"import_with_script", {"--import", "a.json", "--script", "-"}, 2, "run alone"}),
    [](const auto& info) { return std::string(info.param.what); });

// The window's place between runs: kept in the config folder by windowed runs, never touched by headless ones.

class NabihWindowPlace : public NabihBinary {
protected:
    fs::path settings() const { return dir / "config" / "nabih" / "settings.conf"; }
    // Runs an empty script with or without a window. The offscreen and dummy drivers let a
    // windowed run work without display or sound, and XDG_CONFIG_HOME keeps it away from the real
    // settings of whoever runs the test.
    Outcome run(bool headless) {
        std::vector<std::string> args{"--script", "-", "--data-dir", (dir / "data").string()};
        if (headless) args.insert(args.begin(), "--headless");
        return runWith(args, {{"XDG_CONFIG_HOME", (dir / "config").string()},
                              {"SDL_VIDEODRIVER", "offscreen"},
                              {"SDL_AUDIODRIVER", "dummy"}});
    }
};

TEST_F(NabihWindowPlace, AWindowedRunKeepsItsPlaceAndTheNextOneOpensThere) {
    // This run also makes the config folder, without which the write below would fail silently.
    ASSERT_EQ(run(false).code, 0);
    ASSERT_TRUE(fs::exists(settings()));
    const std::string kept = "window-x=30\nwindow-y=40\nwindow-width=300\nwindow-height=500\n";
    std::ofstream(settings()) << kept;
    ASSERT_EQ(run(false).code, 0);
    // The run writes the file anew at its end, so finding the same four lines means the window
    // opened at that place and size. A search and not an equality, since the file may hold other
    // lines too.
    EXPECT_NE(slurp(settings()).find(kept), std::string::npos) << slurp(settings());
    // A damaged file is passed over, and the run leaves a good one.
    std::ofstream(settings()) << "window-x=\xff\xfe\nwindow-width=-9\n";
    const Outcome damaged = run(false);
    EXPECT_EQ(damaged.code, 0) << damaged.err;
    EXPECT_NE(slurp(settings()).find("window-width="), std::string::npos) << slurp(settings());
    // The negative width must be gone from the file, not carried over beside the good value.
    EXPECT_EQ(slurp(settings()).find("-9"), std::string::npos) << slurp(settings());
}

TEST_F(NabihWindowPlace, AHeadlessRunNeitherWritesNorChangesTheSettings) {
    ASSERT_EQ(run(true).code, 0);
    // Not even the folder may appear, which is why the next line has to make it by hand.
    EXPECT_FALSE(fs::exists(dir / "config"));
    fs::create_directories(settings().parent_path());
    std::ofstream(settings()) << "window-x=30\nwindow-y=40\nwindow-width=300\nwindow-height=500\n";
    // The time of writing also shows a rewrite with the same content, which comparing the text
    // would miss.
    const auto written = fs::last_write_time(settings());
    ASSERT_EQ(run(true).code, 0);
    EXPECT_EQ(fs::last_write_time(settings()), written);
}

} // namespace
