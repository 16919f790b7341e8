// word_circle_game_test.cpp: the word-circle game played through the pointer on virtual time: traces, every level
// finished, saved progress across a restart, damaged records, the level list and the help.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "circle_player.h"
#include "wordcircle/word_list.h"

namespace {

using circle_test::CirclePlayer;
using nlohmann::json;

// Loops over a level's accepted words use this to skip placeholder entries before tracing.
bool isPlaceholder(const std::string& word) {
    return wordcircle::isPlaceholder(word);
}

// ---- Traces as pointer paths over level 1's wheel ----

const wordcircle::LevelDefinition& levelOne() {
    // The level list counts from zero, so level 1 is entry 0; the tests that take a level number
    // read entry `level - 1` in the same way.
    return circle_test::committedLevels().levels[0];
}

bool listed(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

/// Level 1's first accepted word of three letters whose letters read backwards are neither accepted nor a bonus.
const std::vector<std::string>& wordOfThree() {
    // The search runs once per process, on the first call, and later calls share its result. Which
    // word comes out depends on the committed level file, so tests name its letters by position
    // instead of spelling them.
    static const std::vector<std::string> letters = [] {
        for (const std::string& word : levelOne().acceptedWords) {
            std::vector<std::string> l = wordcircle::splitLetters(word);
            // The size counts letters, not bytes. An Arabic letter takes more than one byte in
            // UTF-8, so the length of the string itself would not do here.
            if (l.size() != 3) continue;
            const std::string back = l[2] + l[1] + l[0];
            // The backward spelling must be unknown to the level because the tests trace "321" and
            // expect a plain miss. Were it accepted or a bonus, that trace would open cells or be
            // acknowledged instead.
            if (!listed(levelOne().acceptedWords, back) && !listed(levelOne().bonus, back)) return l;
        }
        // ADD_FAILURE only records the failure, which lets the lambda still return a value. The
        // three empty strings below keep positions 1 to 3 valid for the callers that index them.
        ADD_FAILURE() << "level 1 has no word of three letters to trace";
        return std::vector<std::string>{"", "", ""};
    }();
    return letters;
}

// Builds a string from one-based positions in the chosen word: "321" takes indexes 2, 1 and 0 and
// so spells it backwards. Only the digits 1 to 3 are valid, since nothing checks the index.
std::string spelled(const std::string& positions) {
    std::string word;
    for (char k : positions)
        word += wordOfThree()[k - '1'];
    return word;
}

/// "press 2" presses the word's second letter; other steps pass as they are.
std::string letterStep(const std::string& step) {
    const auto space = step.find(' ');
    // A step is translated only if it has a space and ends in a digit. "release" has no space and
    // "release off" ends in a letter, so both go through unchanged. The cast is needed because
    // isdigit is undefined for negative char values, which the bytes of a UTF-8 letter can be.
    if (space == std::string::npos || !std::isdigit(static_cast<unsigned char>(step.back()))) return step;
    return step.substr(0, space + 1) + wordOfThree()[step.back() - '1'];
}

// One pointer path with its expected outcome. The letters are written as positions, so a case
// holds whatever word the level file supplies.
struct TraceCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and made
    // of characters googletest accepts there.
    std::string name;
    // The last entry must be the release: the test plays the rest, reads the chosen letters, and
    // only then plays that one.
    std::vector<std::string> path;
    /// The letters chosen just before the release, as positions in the word.
    std::string chosen;
    // True when the release should open the word's three cells, false when it should leave the
    // grid closed.
    bool opensTheWord;
};

class TracePaths : public ::testing::TestWithParam<TraceCase> {};

// Checks a trace at two moments: what is chosen while the pointer is still down, and what the
// release made of it on the grid and in the stored mark.
TEST_P(TracePaths, SpellWhatThePathChoseAndOpenOnlyAnAcceptedWord) {
    const TraceCase& c = GetParam();
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    const int total = static_cast<int>(player.cells().size());
    // Stops one step short of the end, because the choice has to be read before the release ends
    // the trace.
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i)
        player.step(letterStep(c.path[i]));
    EXPECT_EQ(app.var("Selection_Harfler"), spelled(c.chosen));
    player.step(c.path.back());
    player.settle();
    EXPECT_FALSE(player.hasShown("Panel_Harf")) << "every tile is gone";
    // Each case starts a new app with nothing opened, so an accepted word of three letters
    // accounts for all the open cells.
    const int expectedOpen = c.opensTheWord ? 3 : 0;
    EXPECT_EQ(player.openCells(), expectedOpen);
    // The mark is a whole percentage, rounded down. With 3 cells open of 22, 300 / 22 gives 13;
    // dividing before multiplying would give 0.
    EXPECT_EQ(player.storedMark(1), expectedOpen * 100 / total);
}

// The cases pin down what entering a chosen letter again does. After 1, 2, 3, entering 2 drops the
// 3, and entering 1 next leaves just "1". Entering 1 straight after 1, 2, 3 skips a letter, so it
// is ignored and "123" stands.
INSTANTIATE_TEST_SUITE_P(
    LevelOne, TracePaths,
    ::testing::Values(
        TraceCase{"OneLetterIsNoWord", {"press 1", "release"}, "1", false},
        TraceCase{"AWordTracedLetterByLetter", {"press 1", "enter 2", "enter 3", "release"}, "123", true},
        TraceCase{"LeavingAndReenteringTheLastLetterChangesNothing",
                  {"press 1", "enter 2", "leave", "enter 2", "enter 3", "release"},
                  "123",
                  true},
        TraceCase{"SlidingBackTakesTheLastLetterBack",
                  {"press 1", "enter 2", "enter 3", "enter 2", "enter 3", "release"},
                  "123",
                  true},
        TraceCase{"SlidingBackTwiceShortensToTheFirstLetter",
                  {"press 1", "enter 2", "enter 3", "enter 2", "enter 1", "release"},
                  "1",
                  false},
        TraceCase{"EnteringAnOlderChosenLetterDoesNothing",
                  {"press 1", "enter 2", "enter 3", "enter 1", "release"},
                  "123",
                  true},
        TraceCase{"ReleasingOffTheWheelEndsTheTrace", {"press 1", "enter 2", "enter 3", "release off"}, "123", true},
        TraceCase{"TheSameLettersInAnotherOrderAreAMiss", {"press 3", "enter 2", "enter 1", "release"}, "321", false}),
    [](const auto& info) { return info.param.name; });

std::string theWord() {
    return spelled("123");
}

// The three traces share one app and their order matters: the second is "again" only because the
// first has already found the word.
TEST(WordCircleFeedback, AFoundARepeatedAndAMissedWordEachSayWhatHappened) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    const std::pair<std::string, std::string> cases[] = {
        {theWord(), "found"}, {theWord(), "again"}, {spelled("321"), "miss"}};
    for (const auto& [word, look] : cases) {
        SCOPED_TRACE(word);
        // Empties the sound log so that the check below sees only what this trace played.
        app.audio().events.clear();
        player.trace(word);
        const json message = app.shown("WordMessage");
        // An assertion that ends the test here, as a null message has no label to read.
        ASSERT_FALSE(message.is_null());
        EXPECT_EQ(message["lookLabel"], look);
        const std::vector<std::string>& sounds = app.audio().events;
        // A repeated word sounds the same as a new one; only the message's label tells them apart.
        const std::string expected = look == "miss" ? "false1" : "Word_is_correct";
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), expected), sounds.end());
        player.settle();
    }
    EXPECT_EQ(player.openCells(), 3) << "finding a word again opens nothing new";
}

// ---- Every level, finished by a scripted player, and the progress kept across a restart ----

class EveryLevel : public ::testing::TestWithParam<int> {};

// Plays the level through in one app, then starts a second app on the same options, and so on the
// same device, to see what was kept. After each word the open cells, the stored mark and the
// stored state must agree.
TEST_P(EveryLevel, TracingEveryAcceptedWordFinishesItAndARestartShowsItAsLeft) {
    const int level = GetParam();
    const wordcircle::LevelDefinition& definition = circle_test::committedLevels().levels[level - 1];
    app_test::AppOptions options;
    // The device has to be filled before the app is built on it; otherwise a level above the first
    // would still be locked.
    circle_test::openLevelsUpTo(*options.device, level);
    {
        // This app lives in a block of its own, so it has quit and been destroyed before the
        // second one starts on the same device.
        app_test::App app(options);
        CirclePlayer player(app);
        player.level = level;
        player.openSelect();
        player.openLevel(level);
        const int total = static_cast<int>(player.cells().size());
        // Both markers hold the number of the word that set off the sound. Words count from 1,
        // which leaves 0 for "not heard" and -1 for "heard more than once".
        int nextOpenedBy = 0, finishedBy = 0, words = 0;
        for (const std::string& word : definition.acceptedWords) {
            if (isPlaceholder(word)) continue;
            SCOPED_TRACE(word);
            ++words;
            // Clearing the log before each word ties a sound to the word that caused it.
            app.audio().events.clear();
            player.trace(word);
            player.settle();
            const int open = player.openCells();
            EXPECT_EQ(player.storedMark(level), 100 * open / total);
            const std::vector<std::string> sounds = app.audio().events;
            const bool levelUp = std::find(sounds.begin(), sounds.end(), "Word_R") != sounds.end();
            const bool finished = std::find(sounds.begin(), sounds.end(), "Good_End") != sounds.end();
            // If the sound comes with word 5 the marker becomes 5; a second time turns it into -1,
            // and it stays there because -1 also counts as true.
            if (levelUp) nextOpenedBy = nextOpenedBy ? -1 : words;
            if (finished) finishedBy = finishedBy ? -1 : words;
            const int state = player.storedState(level);
            // State 3 is a finished level, 2 one whose mark is above 75, and 0 anything lower. Of
            // 20 cells, 15 open give 75 and state 0, while 16 give 80 and state 2. The full grid
            // is tested first because its mark of 100 is above 75 too.
            EXPECT_EQ(state, open == total ? 3 : 100 * open / total > 75 ? 2 : 0);
        }
        EXPECT_EQ(player.openCells(), total);
        EXPECT_EQ(player.storedMark(level), 100);
        // Above zero rules out both "not heard" and "heard twice", so the end must have sounded
        // exactly once. The check on the next level's sound is looser and also allows that it did
        // not play.
        EXPECT_GT(finishedBy, 0) << "the level's end sounds once";
        EXPECT_NE(nextOpenedBy, -1) << "the next level's sound plays at most once";
        EXPECT_FALSE(app.shown("FoundWords").is_null()) << "the finish lists the words found";
        app.run("quit");
    }
    app_test::App again(options);
    CirclePlayer player(again);
    player.level = level;
    player.openSelect();
    const json button = again.shown("Button_P" + std::to_string(level));
    // Look 3 is not proof of a full mark, since a mark of 31 already gives it. The three stars
    // checked below are what show that 100 was kept.
    EXPECT_EQ(button["look"], 3);
    for (int k = 1; k <= 3; ++k) {
        bool shown = false;
        const json state = again.state();
        for (const json& item : state["shown"])
            shown = shown || item["name"] == "Star_" + std::to_string(k);
        EXPECT_TRUE(shown) << "star " << k;
    }
    // Level 40 is the last, so it has no following level to look for among the open ones.
    if (level < 40) {
        EXPECT_NE(again.var("Lock_Circal").dump().find(std::to_string(level + 1)), std::string::npos);
    }
    player.openLevel(level);
    for (const json& cell : player.cells())
        EXPECT_EQ(cell["look"], "open") << cell.dump();
}

// Range leaves out its upper bound, so this runs levels 1 to 40.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, 41));

// Notes which cells one word opened, restarts on the same device, and compares cell by cell, so
// that a lost cell and a wrongly opened one both fail.
TEST(WordCircleProgress, ARestartShowsExactlyTheCellsOpenedBefore) {
    app_test::AppOptions options;
    std::vector<int> opened;
    {
        app_test::App app(options);
        CirclePlayer player(app);
        player.openSelect();
        player.openLevel(1);
        player.trace(theWord());
        player.settle();
        // Cells are remembered by their NU value rather than by their place in the list, so the
        // comparison does not depend on the order in which they are returned.
        for (const json& cell : player.cells())
            if (cell["look"] == "open") opened.push_back(cell["NU"].get<int>());
        app.run("quit");
    }
    ASSERT_EQ(opened.size(), 3u);
    app_test::App again(options);
    CirclePlayer player(again);
    player.openSelect();
    player.openLevel(1);
    for (const json& cell : player.cells()) {
        const bool open = std::find(opened.begin(), opened.end(), cell["NU"].get<int>()) != opened.end();
        EXPECT_EQ(cell["look"], open ? "open" : "closed") << cell.dump();
    }
    // The stored list is indexed by level number, so entry 2 is level 2 and entry 0 belongs to no
    // level. An opened cell is stored as true, which is what is counted here.
    const json levelTwo = player.field("Rapor2_C", "ArraychOpen_C")[2];
    EXPECT_EQ(std::count(levelTwo.begin(), levelTwo.end(), json(true)), 0) << "other levels keep their cells";
}

// ---- Damaged records ----

struct BadRecord {
    std::string name;
    // The key of the device row that gets the damaged text.
    std::string record;
    // The text stored as it stands. It may be broken JSON, or sound JSON whose values are of the
    // wrong type or out of range.
    std::string row;
};

class DamagedRecords : public ::testing::TestWithParam<BadRecord> {};

// Seeds sound rows, spoils one of them, and starts the app. The spoiled row must be quarantined,
// its values must fall back to the defaults, and the other rows must keep their text.
TEST_P(DamagedRecords, AreKeptAsideAndStartAfreshWithNothingElseLost) {
    const BadRecord& c = GetParam();
    app_test::AppOptions options;
    circle_test::openLevelsUpTo(*options.device, 3);
    // 90 differs from the default of 120, so the list's position later shows whether this record
    // was kept or reset.
    options.device->rows()["ReperBLCircal"] = R"({"BLCircal": 90})";
    // Written after the sound rows because it may replace one of them. The snapshot below is taken
    // after both, just before the app starts.
    options.device->rows()[c.record] = c.row;
    const std::map<std::string, std::string> before = options.device->rows();
    app_test::App app(options);
    CirclePlayer player(app);
    player.openSelect();
    EXPECT_TRUE(options.device->quarantined().contains(c.record));
    // Compares the raw text, so a row rewritten with equal values in another form would fail as
    // well.
    for (const auto& [name, row] : before)
        if (name != c.record && options.device->rows().contains(name)) {
            EXPECT_EQ(options.device->rows().at(name), row) << name << " is untouched";
        }
    const json open = app.var("Lock_Circal");
    // Marks and states go together here: damage to either leaves only level 1 open. Damage to the
    // open cells or to the list position leaves levels 1 to 3 open.
    const bool freshStates = c.record == "repeCircalword" || c.record == "Rapor1_C";
    EXPECT_EQ(open, freshStates ? json::array({1}) : json::array({1, 2, 3}));
    const double listY = app.shown("bl_Circle_Word")["y"].get<double>();
    EXPECT_EQ(listY, c.record == "ReperBLCircal" ? 120 : 90);
    player.openLevel(1);
    player.trace(theWord());
    player.settle();
    EXPECT_EQ(player.openCells(), 3) << "the game plays on with the fresh record";
}

// Each row breaks one rule: text that does not parse, a mark past index 40, a mark of 180, a state
// of 7, a value that is no list, or a position that is no number or far outside the range. The row
// with too many cells is made by putting 150 zeros where the dumped text has "[]"; the default is
// 101 cells.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedRecords,
    ::testing::Values(BadRecord{"MarksNotJson", "Rapor1_C", "{not json"},
                      BadRecord{"MarksBeyondLevelForty", "Rapor1_C",
                                json{{"ArrayStar_C", json::array({nullptr, 80, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                  0,       0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                  0,       0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 7})}}
                                    .dump()},
                      BadRecord{"MarkAboveHundred", "Rapor1_C", R"({"ArrayStar_C": [null, 180, 80]})"},
                      BadRecord{"StateUnknown", "repeCircalword", R"({"MySoCHEK_Circal": [0, 2, 7]})"},
                      BadRecord{"StatesNotAList", "repeCircalword", R"({"MySoCHEK_Circal": "2"})"},
                      BadRecord{"OpenCellsOfALevelNotAList", "Rapor2_C", R"({"ArraychOpen_C": [null, 5]})"},
                      BadRecord{"OpenCellsTooMany", "Rapor2_C",
                                json{{"ArraychOpen_C", json::array({nullptr, json::array()})}}.dump().replace(
                                    json{{"ArraychOpen_C", json::array({nullptr, json::array()})}}.dump().find("[]"), 2,
                                    json(std::vector<int>(150, 0)).dump())},
                      BadRecord{"ListPositionNotANumber", "ReperBLCircal", R"({"BLCircal": "top"})"},
                      BadRecord{"ListPositionFarOff", "ReperBLCircal", R"({"BLCircal": -9000})"}),
    [](const auto& info) { return info.param.name; });

// ---- The level list ----

TEST(LevelSelect, AFirstRunOpensOnlyLevelOneWithNoStarsAndTheListAt120) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], 120);
    EXPECT_TRUE(app.shown("Star_1").is_null());
    // The frame after the click gives the app a chance to act on it before the state is read. A
    // closed level must leave the label at Start_Circal.
    app.run("click Button_P2\nframes 1");
    EXPECT_EQ(app.state()["label"], "Start_Circal");
    EXPECT_EQ(app.shown("Button_P2")["look"], 2) << "a closed level shows its lock";
    app.run("click Button_P1\nframes 1");
    EXPECT_EQ(app.state()["label"], "R1");
}

// Nothing is played here, so the records read after the quit can only be the defaults.
TEST(LevelSelect, TheFirstRunDefaultsReachTheDeviceWhenTheAppEnds) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    app.run("quit");
    const json records = app.records();
    EXPECT_EQ(records["ReperBLCircal"]["BLCircal"], 120);
    const json open = records["Rapor2_C"]["ArraychOpen_C"];
    // Forty levels indexed from 1 make 41 entries, with entry 0 unused. Each level's own list
    // holds 101 zeros.
    ASSERT_EQ(open.size(), 41u);
    for (int level = 1; level <= 40; ++level)
        EXPECT_EQ(open[level], json(std::vector<int>(101, 0))) << "level " << level;
    for (const char* record : {"Rapor1_C", "repeCircalword"}) {
        // Taking the record's first value avoids naming its field, which differs between the two
        // records.
        const json list = records[record].begin()->get<json>();
        ASSERT_TRUE(list.is_array()) << record;
        for (const json& entry : list)
            EXPECT_TRUE(entry.is_null() || entry == 0) << record << " " << list.dump();
    }
}

TEST(LevelSelect, MarksGiveStarsAndLooks) {
    struct Case {
        int mark;
        int look;
        int stars;
    };
    // The marks come in pairs on either side of a limit: 30 and 31 for the first star and look 3,
    // 70 and 71 for the second star, 99 and 100 for the third.
    const Case cases[] = {{30, 1, 0}, {31, 3, 1}, {70, 3, 1}, {71, 3, 2}, {99, 3, 2}, {100, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mark " + std::to_string(c.mark));
        app_test::AppOptions options;
        options.device->rows()["Rapor1_C"] = json{{"ArrayStar_C", json::array({nullptr, c.mark})}}.dump();
        app_test::App app(options);
        CirclePlayer player(app);
        player.openSelect();
        EXPECT_EQ(app.shown("Button_P1")["look"], c.look);
        int stars = 0;
        const json state = app.state();
        // Adds 1 for each shown item whose name begins with "Star_". Only level 1 has a mark here,
        // so the stars found are its own.
        for (const json& item : state["shown"])
            stars += item["name"].get<std::string>().rfind("Star_", 0) == 0;
        EXPECT_EQ(stars, c.stars);
    }
}

TEST(LevelSelect, TheNextLevelOpensOnlyAboveSeventyFive) {
    // The mark and the state are seeded as a pair that agrees: 75 goes with state 0 and leaves
    // level 2 shut, 76 goes with state 2 and opens it.
    const std::pair<int, int> cases[] = {{75, 0}, {76, 2}};
    for (const auto& [mark, state] : cases) {
        app_test::AppOptions options;
        options.device->rows()["Rapor1_C"] = json{{"ArrayStar_C", json::array({nullptr, mark})}}.dump();
        options.device->rows()["repeCircalword"] = json{{"MySoCHEK_Circal", json::array({0, state})}}.dump();
        app_test::App app(options);
        CirclePlayer player(app);
        player.openSelect();
        app.run("click Button_P2\nframes 1");
        EXPECT_EQ(app.state()["label"], state == 2 ? "R2" : "Start_Circal") << "mark " << mark;
    }
}

// Drags the list by raw pointer events. Once held, it keeps its distance from the pointer in y and
// is then limited to -350 to 100.
TEST(LevelSelect, TheListFollowsFromTheFourthMoveStaysInItsRangeAndIsKept) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    app.run("down 240 300\nmove 240 290\nmove 240 280\nup 240 280");
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], 120) << "two moves do not drag";
    // The two moves of the earlier press count too, so this press's second move is the fourth. It
    // takes hold at pointer 250 with the list at 120, a distance of 130. 250 - 130 is 120, which
    // the upper limit cuts to 100.
    app.run("down 240 300\nmove 240 290\nmove 240 250");
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], 100) << "the fourth move takes hold, within the list's range";
    // 100 - 130 gives -30, inside the range. The pointer also moves 60 sideways, but the list's x
    // stays at 0.
    app.run("move 300 100");
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], -30);
    EXPECT_EQ(app.shown("bl_Circle_Word")["x"], 0);
    // Far beyond both ends: -2000 - 130 stops at -350, and 2000 - 130 stops at 100.
    app.run("move 240 -2000");
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], -350);
    app.run("move 240 2000");
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], 100);
    app.run("up 240 2000");
    EXPECT_EQ(player.field("ReperBLCircal", "BLCircal"), 100);
    // Leaving the screen and coming back shows that the position is restored, not merely left
    // where it was.
    app.run("click RETERN\nframes 1\nclick WordCircles\nframes 1");
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], 100);
}

TEST(LevelSelect, ADragThatEndsOnALevelButtonDoesNotOpenIt) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    const json button = app.shown("Button_P1");
    const int x = button["x"].get<int>() + 30, y = button["y"].get<int>() + 30;
    // A single move of 6 is too little for the list to follow, yet it is enough for the release on
    // the button not to count as a click.
    app.run("down " + std::to_string(x) + " " + std::to_string(y) + "\nmove " + std::to_string(x) + " " +
            std::to_string(y + 6) + "\nup " + std::to_string(x) + " " + std::to_string(y + 6) + "\nframes 1");
    EXPECT_EQ(app.state()["label"], "Start_Circal");
}

// A stored 0 is not taken as a position; the list opens at its default, although 0 lies within the
// range a drag can reach.
TEST(LevelSelect, AStoredPositionOfZeroComesBackAt120) {
    app_test::AppOptions options;
    options.device->rows()["ReperBLCircal"] = R"({"BLCircal": 0})";
    app_test::App app(options);
    CirclePlayer player(app);
    player.openSelect();
    EXPECT_EQ(app.shown("bl_Circle_Word")["y"], 120);
}

TEST(LevelSelect, HowToPlayPagesLeadOnAndBack) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    app.run("click button_C_help\nframes 1");
    EXPECT_EQ(app.state()["page"], 500);
    // Page 500 is already open, so six clicks lead through 501 to 506.
    for (int page = 501; page <= 506; ++page) {
        app.run("click B_C\nframes 1");
        EXPECT_EQ(app.state()["page"], page);
    }
    EXPECT_TRUE(app.shown("B_C").is_null()) << "the last page leads nowhere further";
    app.run("click ButtonHomee\nframes 1");
    EXPECT_EQ(app.state()["label"], "Start_Circal");
    app.run("click RETERN\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
}

// ---- The help button ----

std::vector<json> cellsOnLook(CirclePlayer& player, const std::string& look) {
    std::vector<json> found;
    for (const json& cell : player.cells())
        if (cell["look"] == look) found.push_back(cell);
    return found;
}

/// Opens level 1 and wins helps on the wheel; returns how many.
int winHelps(app_test::App& app, CirclePlayer& player) {
    // Starts from an app with no helps: that is why the help button opens the wheel instead of
    // revealing a letter. The number won is read from the app, so callers check that it is at
    // least 1.
    player.openSelect();
    player.openLevel(1);
    app.run("click S_H\nframes 1");
    EXPECT_FALSE(app.shown("MORE_HELP_C").is_null()) << "no help left opens the wheel";
    // The first click sets the wheel turning, the wait gives it time to stop, and the second click
    // ends the visit with the panel gone.
    app.run("click button_Wheel\nwait 12000\nclick button_Wheel\nframes 1");
    EXPECT_TRUE(app.shown("MORE_HELP_C").is_null());
    const int helps = app.var("Help_Wheel").get<int>();
    EXPECT_EQ(app.shown("Help_T")["text"], std::to_string(helps));
    return helps;
}

TEST(HelpButton, EachPressRevealsAnotherClosedLetterAndHidesThePreviousOne) {
    app_test::App app;
    CirclePlayer player(app);
    const int helps = winHelps(app, player);
    ASSERT_GE(helps, 1);
    std::vector<int> revealed;
    for (int press = 1; press <= helps; ++press) {
        // The wait gives the help letter time to land; until then its cell may not yet have the
        // "revealed" look.
        app.run("click S_H\nwait 3000");
        const std::vector<json> shown = cellsOnLook(player, "revealed");
        // Exactly one revealed cell shows both that a letter came and that the previous one was
        // hidden again. It also guards the access to the first entry below.
        ASSERT_EQ(shown.size(), 1u) << "press " << press;
        const int cell = shown[0]["NU"].get<int>();
        EXPECT_EQ(std::count(revealed.begin(), revealed.end(), cell), 0) << "no letter twice";
        revealed.push_back(cell);
        EXPECT_EQ(app.var("Help_Wheel"), helps - press);
    }
    EXPECT_EQ(player.openCells(), 0) << "a revealed letter opens nothing";
    EXPECT_EQ(player.storedMark(1), 0);
    // This press comes with no help left, so it does two things: it hides the last reveal and
    // opens the wheel.
    app.run("click S_H\nframes 1");
    EXPECT_TRUE(cellsOnLook(player, "revealed").empty()) << "the next press hides the last reveal";
    EXPECT_FALSE(app.shown("MORE_HELP_C").is_null()) << "with no help left the wheel opens again";
    app.run("down 44 524\nup 44 524\nframes 1");
    EXPECT_FALSE(app.shown("MORE_HELP_C").is_null()) << "a press while the wheel shows does nothing";
    EXPECT_EQ(app.var("Help_Wheel"), 0);
}

TEST(HelpButton, ARevealedCellOpenedByItsWordStaysOpen) {
    app_test::App app;
    CirclePlayer player(app);
    winHelps(app, player);
    // The help letter is still in flight when the word opens its cell.
    app.run("click S_H\nframes 1");
    // Traces the whole level without settling between words, so the reveal and the words' tiles
    // overlap in time.
    for (const std::string& word : levelOne().acceptedWords)
        if (!isPlaceholder(word)) player.trace(word);
    player.settle();
    app.run("wait 3000");
    for (const json& cell : player.cells())
        if (cell["look"] == "revealed") {
            EXPECT_FALSE(player.field("Rapor2_C", "ArraychOpen_C")[1][cell["NU"].get<int>()] == true);
        }
    const nlohmann::json stored = player.field("Rapor2_C", "ArraychOpen_C")[1];
    // Checks both directions: a cell looks open exactly when its stored flag is true. A revealed
    // cell opened by its word must therefore not fall back to "revealed" once the help letter
    // lands.
    for (const json& cell : player.cells())
        EXPECT_EQ(cell["look"] == "open", stored[cell["NU"].get<int>()] == true) << cell.dump();
}

TEST(HelpButton, DoesNothingOnAFinishedLevelAndHelpsWonEndAtTheLevelSelect) {
    app_test::AppOptions options;
    // Entry 0 is unused and entry 1 marks all 101 cells of level 1 as open, so the level is
    // finished as soon as it is entered.
    json cells = json::array({nullptr, json(std::vector<bool>(101, true))});
    options.device->rows()["Rapor2_C"] = json{{"ArraychOpen_C", cells}}.dump();
    app_test::App app(options);
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    // The app has no helps, so on an unfinished level this click would open the wheel. That it
    // stays away shows the button does nothing here.
    app.run("click S_H\nframes 1");
    EXPECT_TRUE(app.shown("MORE_HELP_C").is_null());
    EXPECT_TRUE(cellsOnLook(player, "revealed").empty());
}

TEST(HelpButton, HelpsWonAreGoneAfterTheLevelSelect) {
    app_test::App app;
    CirclePlayer player(app);
    ASSERT_GE(winHelps(app, player), 1);
    app.run("click Ret_C\nframes 1");
    EXPECT_EQ(app.var("Help_Wheel"), 0);
    player.openLevel(1);
    app.run("click S_H\nframes 1");
    EXPECT_FALSE(app.shown("MORE_HELP_C").is_null());
}

TEST(HelpButton, ClosingTheWheelWhileItTurnsWinsNothing) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    // Closes the wheel 20 frames into its turn, then runs 400 more so that a win arriving late
    // would still show in the count.
    app.run("click S_H\nframes 1\nclick button_Wheel\nframes 20\nclick Close\nframes 400");
    EXPECT_EQ(app.var("Help_Wheel"), 0);
    app.run("click S_H\nframes 1");
    EXPECT_FALSE(app.shown("MORE_HELP_C").is_null());
}

TEST(ReturnButton, DoesNothingWhileAWordsTilesFly) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    player.trace(theWord());
    // No settling before this click: the word's tiles are still on their way, and the level must
    // stay on screen.
    app.run("click Ret_C\nframes 1");
    EXPECT_EQ(app.state()["label"], "R1");
    player.settle();
    app.run("click Ret_C\nframes 1");
    EXPECT_EQ(app.state()["label"], "Start_Circal");
    EXPECT_TRUE(app.shown("CharacterBox").is_null()) << "the level's pieces went with it";
}

TEST(ShuffleButton, MovesTheLettersAndEveryWordStillCounts) {
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    std::vector<std::string> before;
    for (const std::string& letter : levelOne().wheel)
        before.push_back(player.letter(letter));
    app.run("click Shuffle_C\nframes 1");
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved += player.letter(levelOne().wheel[i]) != before[i];
    // Two is the least a shuffle can move, because a letter that changes place takes the place of
    // another.
    EXPECT_GE(moved, 2);
    player.trace(theWord());
    player.settle();
    EXPECT_EQ(player.openCells(), 3);
}

// ---- Bonus words ----

namespace fs = std::filesystem;

/// A copy of the assets (linked, not copied) whose level file is `levels`.
fs::path assetsWithLevels(const std::string& levels) {
    // The process id and the test's name keep the folders of parallel runs apart. The name comes
    // from the running test, so this can only be called inside one. The caller removes the folder.
    const fs::path assets =
        fs::temp_directory_path() / ("nabih-circle-assets-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(assets);
    fs::create_directories(assets / "wordcircle");
    // Links the other top-level entries but makes "wordcircle" a real folder. Were it a link too,
    // writing the level file below would overwrite the real one.
    for (const auto& entry : fs::directory_iterator(NABIH_ASSETS_DIR))
        if (entry.path().filename() != "wordcircle")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::create_symlink(fs::path(NABIH_ASSETS_DIR) / "wordcircle" / "words.tsv", assets / "wordcircle" / "words.tsv");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // an app can read the file.
    std::ofstream(assets / "wordcircle" / "levels.json") << levels;
    return assets;
}

TEST(BonusWords, AreAcknowledgedListedAndOpenNothing) {
    ASSERT_FALSE(levelOne().bonus.empty()) << "level 1 carries bonus words";
    const std::string bonus = levelOne().bonus.front();
    const wordcircle::WordList list = wordcircle::readWordList(fs::path(NABIH_ASSETS_DIR) / "wordcircle" / "words.tsv");
    const auto listed = std::ranges::find(list.words, bonus, &wordcircle::ListedWord::text);
    ASSERT_NE(listed, list.words.end());
    // Keeps the gloss up to its first semicolon, so "pen; quill" becomes "pen". Without a
    // semicolon, find returns npos and the whole gloss stays.
    const std::string gloss = listed->gloss.substr(0, listed->gloss.find(';'));
    app_test::App app;
    CirclePlayer player(app);
    player.openSelect();
    player.openLevel(1);
    // Taken after the level is open, so a difference later can only come from tracing the bonus
    // word.
    const json recordsBefore = app.records();
    app.audio().events.clear();
    player.trace(bonus);
    player.settle();
    EXPECT_EQ(app.shown("WordMessage")["lookLabel"], "bonus");
    EXPECT_NE(std::ranges::find(app.audio().events, "True"), app.audio().events.end());
    EXPECT_EQ(app.var("bonusFound"), json::array({bonus}));
    EXPECT_EQ(player.openCells(), 0);
    EXPECT_EQ(app.records(), recordsBefore) << "no mark, star or record changes";
    app.run("click Words_C\nframes 1");
    const std::string shown = app.shown("FoundList")["text"].get<std::string>();
    EXPECT_NE(shown.find(bonus), std::string::npos) << shown;
    EXPECT_NE(shown.find(gloss), std::string::npos) << "with its gloss: " << shown;
}

// ---- The level page: its title and the whole list of found words ----

/// The words on the found-words panel's page on show, both columns, each without its gloss.
std::vector<std::string> foundPageWords(app_test::App& app) {
    std::vector<std::string> words;
    for (const char* column : {"FoundList", "FoundList2"}) {
        // Each line is cut at its first double space, so "word  gloss" gives "word". An empty
        // column adds nothing.
        std::istringstream lines(app.shown(column)["text"].get<std::string>());
        for (std::string line; std::getline(lines, line);)
            words.push_back(line.substr(0, line.find("  ")));
    }
    return words;
}

// Level 7 carries the most words of all; every one of them, grid and bonus, is on some page of the list.
TEST(FoundWordsList, ShowsEveryFoundWordOfALevelPageByPage) {
    const int level = 7;
    const wordcircle::LevelDefinition& definition = circle_test::committedLevels().levels[level - 1];
    // The bonus words first: the last grid word finishes the level, and its finish lists them all.
    std::vector<std::string> words = definition.bonus;
    for (const std::string& word : definition.acceptedWords)
        if (!isPlaceholder(word)) words.push_back(word);
    ASSERT_GT(words.size(), 40u) << "enough words for three pages";
    app_test::AppOptions options;
    circle_test::openLevelsUpTo(*options.device, level);
    app_test::App app(options);
    CirclePlayer player(app);
    player.level = level;
    player.openSelect();
    player.openLevel(level);
    EXPECT_EQ(app.shown("CircleLevelNumber")["text"], std::to_string(level));
    for (const std::string& word : words) {
        player.trace(word);
        player.settle();
    }
    ASSERT_EQ(app.shown("FoundWords")["lookLabel"], "won");
    std::vector<std::vector<std::string>> pages{foundPageWords(app)};
    EXPECT_TRUE(app.shown("FoundBack").is_null()) << "the first page has nothing before it";
    // The limit of five pages ends the loop even if the button to the next page never goes away.
    while (player.hasShown("FoundNext") && pages.size() < 5) {
        app.run("click FoundNext\nframes 1");
        pages.push_back(foundPageWords(app));
    }
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(app.shown("FoundPage")["text"], "3 / 3");
    std::vector<std::string> listed;
    for (const std::vector<std::string>& page : pages)
        listed.insert(listed.end(), page.begin(), page.end());
    // Both lists are sorted because the panel's order is not under test. Equality then still
    // catches a word that is missing or listed twice.
    std::ranges::sort(listed);
    std::ranges::sort(words);
    EXPECT_EQ(listed, words) << "each found word once";
    app.run("click FoundBack\nframes 1");
    EXPECT_EQ(foundPageWords(app), pages[1]);
    EXPECT_EQ(app.shown("FoundPage")["text"], "2 / 3");
}

// ---- A level file that cannot be used ----

TEST(LevelFileProblem, TheLevelSelectSaysSoAndTheGameGoesOn) {
    // The array and its object are never closed, so the text does not parse as JSON.
    const fs::path assets = assetsWithLevels("[{\"level\": 1");
    app_test::AppOptions options;
    options.assetsDir = assets.string();
    {
        // The block destroys the app before its asset folder is removed below.
        app_test::App app(options);
        CirclePlayer player(app);
        player.openSelect();
        EXPECT_FALSE(app.shown("LevelsProblem").is_null());
        EXPECT_TRUE(app.shown("Button_P1").is_null());
        EXPECT_NE(app.var("levelFileError").get<std::string>(), "");
        app.run("click RETERN\nframes 1");
        EXPECT_EQ(app.state()["screen"], "T_0");
    }
    // Removes the links themselves, not what they point to, so the real assets stay in place.
    fs::remove_all(assets);
}

} // namespace
