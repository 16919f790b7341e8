// script_test.cpp: the script commands on a small stage, and how the interpreter reports mistakes.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/script.h"
#include "engine_fixture.h"

namespace {

using engine::PointerEvent;
using engine::PointerEventType;
using engine_test::Engine;
using nlohmann::json;

// Stands in for the program around the script. It counts and records the calls, and lets a test
// ask for a stop by setting a field.
class FakeHost : public engine::ScriptHost {
public:
    json records() override { return {{"MEMORY", {{"Is_Arabic", "Ar"}}}}; }
    // Follows the host's convention that an empty text means success. The path is recorded before
    // the check, so a refused screenshot also counts in "shots".
    std::string screenshot(const std::string& path) override {
        shots.push_back(path);
        return path.ends_with(".png") ? "" : "cannot write " + path;
    }
    void quit() override { ++quits; }
    void frameDone() override { ++framesDone; }
    bool stopAsked() override { return stop; }

    std::vector<std::string> shots;
    bool stop = false;
    int quits = 0;
    int framesDone = 0;
};

// Puts the engine on page 1 of S and logs clicks on two of its controls, so a test can see which
// control a command reached.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() {
        e.runtime.screens().goToScreen("S");
        // The lambda copies only the pointer to the name. That is enough, because string literals
        // live as long as the program.
        for (const char* control : {"stay", "only1"})
            e.runtime.screens().control(control)->on(PointerEventType::Click).attach("log", [this, control](auto&) {
                log.push_back(std::string("click ") + control);
            });
    }
    // Runs one command and returns its error text, which is empty when the command succeeded.
    std::string line(const std::string& text) { return script.runLine(text, out); }
    // Runs a whole text as a script and returns the exit code. Errors go to "err" with a line
    // number, which the single-line helper does not add.
    int run(const std::string& text) {
        std::istringstream in(text);
        return script.run(in, out, err);
    }

    Engine e;
    FakeHost host;
    // The script is built from the engine's runtime and the host, so it must be declared after
    // both. Members are built in this order and destroyed in reverse.
    engine::Script script{e.runtime, host};
    std::ostringstream out, err;
    std::vector<std::string> log;
};

TEST_F(ScriptTest, FramesAndWaitRunTheFramesThatCoverTheTime) {
    EXPECT_EQ(line("frames 3"), "");
    EXPECT_EQ(e.runtime.frame(), 3u);
    EXPECT_EQ(host.framesDone, 3);
    // 1000 ms is 30 frames, which takes the count from 3 to 33. The 10 ms wait below is rounded up
    // to one whole frame.
    EXPECT_EQ(line("wait 1000"), "");
    EXPECT_EQ(e.runtime.frame(), 33u);
    EXPECT_EQ(line("wait 10"), ""); // a part of a frame still needs that frame
    EXPECT_EQ(e.runtime.frame(), 34u);
    EXPECT_EQ(line("wait 0"), "");
    EXPECT_EQ(line("frames 0"), "");
    EXPECT_EQ(e.runtime.frame(), 34u);
}

TEST_F(ScriptTest, ClickPressAndReleaseReachShownControlsByName) {
    int presses = 0;
    e.runtime.screens().control("stay")->on(PointerEventType::Press).attach("p", [&](auto&) { ++presses; });
    EXPECT_EQ(line("click stay"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"click stay"}));
    EXPECT_EQ(line("press only1"), "");
    // A press without a release leaves the pointer held, so a script can run other commands in
    // between.
    EXPECT_TRUE(e.runtime.pointerHeld());
    EXPECT_EQ(line("release only1"), "");
    EXPECT_EQ(line("press stay"), "");
    EXPECT_EQ(line("release only1"), ""); // pressed on one, released on another: no click
    EXPECT_EQ(log, (std::vector<std::string>{"click stay", "click only1"}));
    // Only presses on "stay" are counted: one from the click command and one from the press whose
    // release went elsewhere.
    EXPECT_EQ(presses, 2);
}

TEST_F(ScriptTest, NameAndNumberPickAPieceInDrawingOrder) {
    std::vector<int> clicked;
    for (int i = 1; i <= 3; ++i) {
        // The three pieces share one name and differ only in position and creation order, so only
        // the number can tell them apart.
        auto piece = e.piece("Ring", 100.0 * i, 500, "dot");
        piece->on(PointerEventType::Click).attach("c", [&clicked, i](auto&) { clicked.push_back(i); });
    }
    EXPECT_EQ(line("click dot#3"), "");
    // Without a number the first piece in drawing order is taken, the same one as "dot#1".
    EXPECT_EQ(line("click dot"), "");
    EXPECT_EQ(line("click dot#2"), "");
    EXPECT_EQ(clicked, (std::vector<int>{3, 1, 2}));
}

TEST_F(ScriptTest, ClickFindsAPressablePointOfAPartlyCoveredControl) {
    e.piece("Box", -44, 0, "cover"); // covers the left half of "stay" (x 16 to 96), its centre included
    // The centre of "stay" is at x 56, under the cover, so the command has to try other points of
    // the control before it gives up.
    EXPECT_EQ(line("click stay"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"click stay"}));
    auto all = e.piece("Box", 0, 0, "lid");
    // At double size the box covers the whole control and no point is left to press, so the
    // command reports this instead of clicking the lid.
    all->setScale(2);
    EXPECT_EQ(line("click stay"), "\"stay\" is covered or cannot be pressed");
}

TEST_F(ScriptTest, RawPointerEventsUseStageCoordinates) {
    const engine::Point centre = e.runtime.screens().control("only1")->stageBounds().centre();
    const std::string at = std::to_string(centre.x) + " " + std::to_string(centre.y);
    EXPECT_EQ(line("down " + at), "");
    // The pointer leaves the control while it is held and comes back before the release. The click
    // still counts, because press and release are on the same control.
    EXPECT_EQ(line("move 400 400"), "");
    EXPECT_DOUBLE_EQ(e.runtime.pointerPosition().x, 400);
    EXPECT_EQ(line("move " + at), "");
    EXPECT_EQ(line("up " + at), "");
    EXPECT_EQ(log, (std::vector<std::string>{"click only1"}));
}

TEST_F(ScriptTest, KeysTimeAndQuit) {
    // The menu key leaves the script running, while the back key further down ends it.
    EXPECT_EQ(line("key menu"), "");
    EXPECT_FALSE(script.ended());
    EXPECT_EQ(line("now 2027-02-28T23:59:30"), "");
    EXPECT_EQ(line("wait 30000"), "");
    // The clock set by "now" runs on with the logic frames: 30 seconds after 23:59:30 is midnight,
    // and 2027 has no 29 February, so the date becomes 1 March.
    EXPECT_EQ(e.runtime.localNow().iso(), "2027-03-01T00:00:00");
    EXPECT_EQ(line("key back"), "");
    EXPECT_TRUE(script.ended());
}

TEST_F(ScriptTest, StateReportsThePageTimeVarsShownObjectsAndNewSounds) {
    e.runtime.publish("MARK", [] { return json(42); });
    e.runtime.playSound("sound_true1");
    line("frames 30");
    // The report is kept in a named variable because the loop below refers into it. Looping over a
    // part of a temporary report could leave the references dangling.
    const json s = script.state();
    EXPECT_EQ(s["screen"], "S");
    EXPECT_EQ(s["page"], 1);
    EXPECT_EQ(s["label"], "");
    EXPECT_EQ(s["frame"], 30);
    EXPECT_EQ(s["ms"], 1000);
    EXPECT_EQ(s["vars"], (json{{"MARK", 42}}));
    EXPECT_EQ(s["sounds"], (json::array({"sound_true1"})));
    json stay, caption;
    for (const json& item : s["shown"]) {
        if (item["name"] == "stay") stay = item;
        if (item["name"] == "caption") caption = item;
    }
    // The whole object is compared, so this also checks that a plain control reports no text, tint
    // or rotation.
    EXPECT_EQ(stay, (json{{"name", "stay"}, {"look", 1}, {"x", 16}, {"y", 16}, {"w", 80}, {"h", 56}}));
    EXPECT_EQ(caption.value("text", ""), "Hello");
    EXPECT_EQ(script.state()["sounds"], json::array()); // taken by the first report
    e.runtime.screens().control("stay")->setVisible(false);
    const json hidden = script.state();
    for (const json& item : hidden["shown"]) EXPECT_NE(item["name"], "stay");
}

// A report leaves out a tint, turn or flip that a piece does not have, so the lookups below supply
// the plain value. The map is keyed by name, so the pieces need names of their own.
TEST_F(ScriptTest, StateShowsTheTintTurnAndFlipEachPieceIsDrawnWith) {
    auto panel = e.piece("Panel", 100, 100, "panel");
    panel->setTint(engine::Color{229, 72, 77});
    panel->setRotation(90);
    panel->setMirrored(true);
    e.piece("Box", 300, 300, "turned")->setRotation(-30);
    e.piece("Box", 0, 500, "faint")->setTint(engine::Color{0, 140, 0, 128});
    std::map<std::string, json> drawn;
    const json state = script.state();
    for (const json& item : state["shown"])
        drawn[item["name"]] = json{{"tint", item.value("tint", "")},
                                   {"rotation", item.value("rotation", 0.0)},
                                   {"mirrored", item.value("mirrored", false)}};
    // The inner part is drawn as its picture is: in its tint, turned and flipped with it.
    for (const char* name : {"panel", "inner"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(drawn[name], (json{{"tint", "#E5484D"}, {"rotation", 90.0}, {"mirrored", true}}));
    }
    // Rotation is reported between 0 and 360 degrees, so -30 comes out as 330.
    EXPECT_EQ(drawn["turned"], (json{{"tint", ""}, {"rotation", 330.0}, {"mirrored", false}}));
    // Alpha is appended as two more hex digits when the colour is not opaque: 128 is 80. The
    // opaque panel colour above has six digits only.
    EXPECT_EQ(drawn["faint"], (json{{"tint", "#008C0080"}, {"rotation", 0.0}, {"mirrored", false}}));
}

TEST_F(ScriptTest, StateRecordsAndScreenshotsAreWrittenAsLines) {
    EXPECT_EQ(line("state"), "");
    EXPECT_EQ(line("records"), "");
    EXPECT_EQ(line("screenshot /tmp/x.png"), "");
    EXPECT_EQ(line("screenshot /nowhere/x.bmp"), "cannot write /nowhere/x.bmp");
    std::istringstream lines(out.str());
    std::string first, second;
    // Each report takes exactly one line, so a reader of the output can parse it line by line.
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(json::parse(first)["screen"], "S");
    EXPECT_EQ(json::parse(second), host.records());
    // Both attempts reached the host, including the one it refused.
    EXPECT_EQ(host.shots.size(), 2u);
}

TEST_F(ScriptTest, CommentsAndBlankLinesAreSkipped) {
    // A comment may start a line, follow a command, or come after a tab. The last line is a
    // comment too, so its "quit" is not run as a command.
    EXPECT_EQ(run("# a comment\n\n   \nframes 2 # two frames\n\t# indented with a tab\nclick stay\t#the button\n"
                  "#quit\n"),
              0);
    EXPECT_EQ(e.runtime.frame(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"click stay"}));
}

TEST_F(ScriptTest, TheEndOfTheScriptQuitsOnceAndQuitStopsTheRest) {
    // The unknown command at the end gives no error, because lines after "quit" are not run. The
    // host is told to quit once, not again at the end of the run.
    EXPECT_EQ(run("frames 1\nquit\nframes 5\nbogus\n"), 0);
    EXPECT_EQ(host.quits, 1);
    EXPECT_EQ(e.runtime.frame(), 1u);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptTest, AStopAskedForEndsTheRunBeforeTheNextLine) {
    // The stop is already set when the run starts, so not even the first line runs. The run still
    // ends normally, with code 0 and one call to quit.
    host.stop = true;
    EXPECT_EQ(run("frames 5\nstate\n"), 0);
    EXPECT_EQ(e.runtime.frame(), 0u);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ScriptTest, AScriptWithoutQuitEndsTheAppAtItsEnd) {
    EXPECT_EQ(run("frames 1\n"), 0);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(ScriptTest, TheBackKeyEndsTheRunWithoutAnotherQuit) {
    EXPECT_EQ(run("key back\nframes 5\n"), 0);
    EXPECT_EQ(e.runtime.frame(), 0u);
    EXPECT_EQ(host.quits, 0); // the back key's own ending; the program writes records back after the run
}

// One faulty command and the exact message expected for it, without the "line N: " prefix that a
// run adds.
struct BadLine {
    const char* text;
    const char* reason;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, StopTheRunWithCodeThreeAndTheLineNumber) {
    Engine e;
    e.runtime.screens().goToScreen("S");
    FakeHost host;
    engine::Script script(e.runtime, host);
    // The faulty command comes fourth, after a comment, a command and a blank line. Skipped lines
    // must still be counted, or the reported number would not match the script.
    std::istringstream in(std::string("# setup\nframes 1\n\n") + GetParam().text + "\nframes 5\nquit\n");
    std::ostringstream out, err;
    EXPECT_EQ(script.run(in, out, err), engine::Script::kScriptError);
    EXPECT_EQ(err.str(), std::string("line 4: ") + GetParam().reason + "\n");
    EXPECT_EQ(e.runtime.frame(), 1u);
    EXPECT_EQ(host.quits, 0);
}

// The limits follow from 30 frames a second: a day is 86400 seconds, so 2592000 frames or 86400000
// ms, and each tested value is one too many. The piece number 4294967297 is 2 to the power 32 plus
// 1, which would wrap to 1 in 32 bits and wrongly pick the first piece. A count too long to read
// as a number gets the usage text instead of the limit text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""}, BadLine{"FRAMES 3", "unknown command \"FRAMES\""},
                      BadLine{"frames", "usage: frames N"}, BadLine{"frames three", "usage: frames N"},
                      BadLine{"frames -1", "usage: frames N"}, BadLine{"frames 2 3", "usage: frames N"},
                      BadLine{"wait 1.5", "usage: wait MS"}, BadLine{"click", "usage: click NAME"},
                      BadLine{"click ghost", "\"ghost\" is not shown"},
                      BadLine{"press only2", "\"only2\" is not shown"}, // on another page
                      BadLine{"click stay#2", "only 1 shown pieces are named \"stay\""},
                      BadLine{"click stay#0", "bad piece number in \"stay#0\""},
                      BadLine{"click stay#x", "bad piece number in \"stay#x\""},
                      // Counts stop at a day of virtual time, and a piece number must be one that can exist.
                      BadLine{"frames 2592001", "frames takes at most 2592000 (a day of virtual time)"},
                      BadLine{"wait 86400001", "wait takes at most 86400000 (a day of virtual time)"},
                      BadLine{"frames 99999999999999999999", "usage: frames N"},
                      BadLine{"click stay#4294967297", "bad piece number in \"stay#4294967297\""},
                      BadLine{"down 10", "usage: down X Y"}, BadLine{"move 1 nan", "usage: move X Y"},
                      BadLine{"key home", "usage: key back|menu"},
                      BadLine{"now 2026-02-30T10:00:00", "usage: now YYYY-MM-DDTHH:MM:SS (a real date)"},
                      BadLine{"now tomorrow", "usage: now YYYY-MM-DDTHH:MM:SS (a real date)"},
                      BadLine{"state now", "usage: state"}, BadLine{"quit now", "usage: quit"},
                      BadLine{"screenshot", "usage: screenshot FILE.png"}));

TEST(ScriptErrors, AHiddenControlIsNotShown) {
    Engine e;
    e.runtime.screens().goToScreen("S");
    // The control stays placed on the page, yet the command answers as it does for a name that is
    // not there at all.
    e.runtime.screens().control("stay")->setVisible(false);
    FakeHost host;
    engine::Script script(e.runtime, host);
    std::ostringstream out;
    EXPECT_EQ(script.runLine("click stay", out), "\"stay\" is not shown");
}

} // namespace
