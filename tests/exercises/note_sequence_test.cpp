// note_sequence_test.cpp: exercise 11 played headless: the app's turn and its timing, the pads' light, the
// growing sequence, taps out of turn, the end on the first wrong tap, the count-up and whole runs.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "store/records.h"

namespace {

using nlohmann::json;

/// Opens the intro page and presses start; no frame has run since.
void start(app_test::App& app) {
    app.root().goToScreen("T_11");
    app.run("frames 1\nclick btnStartGame11");
}

// Holds the whole sequence as pad numbers from 1 to 6. A new note is in it as soon as the last one
// is repeated, before the app has played it.
std::vector<int> sequence(app_test::App& app) {
    return app.var("answers").get<std::vector<int>>();
}

std::string pad(int n) {
    return "mcNote" + std::to_string(n);
}

/// The note sounds played since the last call, in order.
std::vector<std::string> notesPlayed(app_test::App& app) {
    // Reading also empties the sound log, including sounds that are not notes. Some tests call
    // this only to discard what was played so far.
    std::vector<std::string> notes;
    for (const std::string& event : app.audio().events)
        if (event.rfind("Note", 0) == 0) notes.push_back(event);
    app.audio().events.clear();
    return notes;
}

// The limit of 2000 frames is generous: a replay of fourteen notes sounds its last one after 60 +
// 13 * 21 = 333 frames. A failed assertion here leaves only this helper, not the test.
void waitForPlayerTurn(app_test::App& app) {
    for (int frame = 0; frame < 2000 && app.var("phase") != "player"; ++frame)
        app.run("frames 1");
    ASSERT_EQ(app.var("phase"), "player");
}

/// Taps the whole sequence back, one tap a frame.
void repeatSequence(app_test::App& app) {
    // Taps made during the app's turn are ignored, so the wait must come first. The loop runs over
    // a copy of the sequence taken before the first tap. The last right tap adds a note to the
    // app's own list, and that note must not be tapped yet.
    waitForPlayerTurn(app);
    for (int note : sequence(app))
        app.run("click " + pad(note) + "\nframes 1");
}

// Call this during the player's turn, when playCounter is the index of the note expected next. The
// pad after the right one is returned: 3 gives 4, and 6 wraps round to 1, so the result always
// differs from the expected note.
int wrongPad(app_test::App& app) {
    const std::vector<int> notes = sequence(app);
    return notes[app.var("playCounter").get<std::size_t>()] % 6 + 1;
}

// Counts ticks from the press of start, with one frame as one tick. The sound is muted, yet the
// log still records the notes, so the light and the timing can be checked together.
TEST(NoteSequence, TheAppPlaysOnTheTwentyFirstTickThenEveryTwentyOneAndAfterARepeatSixtyLater) {
    app_test::App app;
    // The light carries the sequence when the sound is off.
    app.audio().setMuted(true);
    start(app);
    // Drops whatever sounded at start, leaving the log empty for the first note.
    app.audio().events.clear();
    app.run("frames 20");
    EXPECT_TRUE(notesPlayed(app).empty());
    EXPECT_EQ(app.shown("Computer_Turn")["look"], 1) << "Arabic";
    EXPECT_TRUE(app.shown("Your_Turn").is_null());
    app.run("frames 1");
    const int first = sequence(app)[0];
    EXPECT_EQ(notesPlayed(app), std::vector<std::string>{"Note" + std::to_string(first)});
    EXPECT_EQ(app.shown(pad(first))["lookLabel"], "on");
    app.run("frames 1");
    EXPECT_EQ(app.var("phase"), "player") << "the player's turn begins on the tick after the last note";
    EXPECT_FALSE(app.shown("Your_Turn").is_null());
    EXPECT_TRUE(app.shown("Computer_Turn").is_null());
    // Looks count from 1, so the number of looks is also the number of the last one, which is the
    // pad at rest.
    const int restLook =
        static_cast<int>(app.root().catalog().picture("ExNotePad" + std::to_string(first))->looks.size());
    // The note sounded on tick 21 and the turn changed on tick 22, so this reaches tick 36,
    // fifteen ticks after the note.
    app.run("frames 14");
    EXPECT_EQ(app.shown(pad(first))["look"], restLook) << "the pad goes dark once its note has rung";
    app.run("frames 1");
    EXPECT_EQ(app.shown(pad(first))["look"], restLook) << "and stays dark";

    app.run("click " + pad(first) + "\nframes 1");
    EXPECT_EQ(notesPlayed(app), std::vector<std::string>{"Note" + std::to_string(first)}) << "the tap sounds";
    EXPECT_EQ(app.var("MARK"), 100);
    // Stops the test here if the sequence has not grown, because its second note is read by index
    // at the end.
    ASSERT_EQ(sequence(app).size(), 2u);
    EXPECT_EQ(app.var("phase"), "computer");
    // After the tap the replay waits sixty ticks: 59 are silent and the next one sounds the first
    // note. The second note then follows 21 ticks later.
    app.run("frames 59");
    EXPECT_TRUE(notesPlayed(app).empty());
    app.run("frames 1");
    EXPECT_EQ(notesPlayed(app), std::vector<std::string>{"Note" + std::to_string(first)});
    app.run("frames 20");
    EXPECT_TRUE(notesPlayed(app).empty());
    app.run("frames 1");
    EXPECT_EQ(notesPlayed(app), std::vector<std::string>{"Note" + std::to_string(sequence(app)[1])});
}

// Compares the sequence before and after every round: one note longer, the old notes unchanged at
// the front, the new one from 1 to 6.
TEST(NoteSequence, TheSequenceGrowsByOneNoteAfterEachWholeRepetitionAndKeepsItsNotes) {
    app_test::App app;
    start(app);
    std::vector<int> before = sequence(app);
    ASSERT_EQ(before.size(), 1u);
    for (int round = 1; round <= 8; ++round) {
        repeatSequence(app);
        const std::vector<int> after = sequence(app);
        // The size is asserted first because the comparison of the old notes relies on the new
        // list being at least as long.
        ASSERT_EQ(after.size(), before.size() + 1) << "after round " << round;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "after round " << round;
        EXPECT_GE(after.back(), 1);
        EXPECT_LE(after.back(), 6);
        before = after;
    }
    // Every right tap pays 100. Eight rounds take 1 + 2 + ... + 8 = 36 taps, so the score is 3600,
    // which is what 50 * n * (n + 1) gives for n = 8.
    EXPECT_EQ(app.var("MARK"), 50 * 8 * 9);
}

TEST(NoteSequence, TheFirstWrongTapEndsTheRunOnTheNextFrameWithTheScoreReached) {
    struct Case {
        const char* name;
        int repeated;  ///< whole sequences repeated first
        int rightTaps; ///< right taps into the next sequence before the wrong one
        int mark;
    };
    // The last row shows that taps count one by one: sequences of one and two notes pay 300, and
    // two right taps into the third add 200 before the wrong one ends the run.
    const Case cases[] = {
        {"a wrong first tap", 0, 0, 0},
        {"after one sequence", 1, 0, 100},
        {"after sequences of 1, 2 and 3 notes", 3, 0, 600},
        {"midway through the third sequence", 2, 2, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::App app;
        start(app);
        for (int k = 0; k < c.repeated; ++k)
            repeatSequence(app);
        // Needed even after repeatSequence, which returns at the start of the app's next turn,
        // when taps would be ignored.
        waitForPlayerTurn(app);
        for (int k = 0; k < c.rightTaps; ++k)
            app.run("click " + pad(sequence(app)[static_cast<std::size_t>(k)]) + "\nframes 1");
        app.run("click " + pad(wrongPad(app)) + "\nframes 1");
        EXPECT_EQ(app.var("gotoLose"), true);
        EXPECT_EQ(app.var("you_can_play"), false);
        EXPECT_EQ(app.state()["screen"], "T_11") << "the score screen waits for the next frame";
        app.run("frames 1");
        EXPECT_EQ(app.state()["screen"], "T_Scor");
        EXPECT_EQ(app.var("MARK"), c.mark);
        // The list of results is indexed by exercise number. One run stores one mark, even when it
        // is zero.
        EXPECT_EQ(app.records()["Rapor0"]["All_Train"][11], json({c.mark}));
    }
}

// Taps all six pads at one moment of the app's turn, then repeats the sequence properly to show
// that the turn was not disturbed.
TEST(NoteSequence, TapsWhileTheAppPlaysSoundNothingAndCountNothing) {
    struct Case {
        const char* name;
        int repeatedFirst;
        int frames; ///< frames into the app's turn
    };
    // The frame counts follow from the timing of the turn. The first note sounds on frame 21 and
    // the player's turn begins on 22, so 21 is still the app's. In a replay the notes fall on
    // frames 60 and 81, which puts 30 in the pause and 70 between the two notes.
    const Case cases[] = {{"before the first note", 0, 5},
                          {"as the first note sounds", 0, 21},
                          {"in the pause before a replay", 1, 30},
                          {"between two notes of a replay", 1, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::App app;
        start(app);
        for (int k = 0; k < c.repeatedFirst; ++k)
            repeatSequence(app);
        app.run("frames " + std::to_string(c.frames));
        ASSERT_EQ(app.var("phase"), "computer");
        // The counter is compared with its own earlier value, so the test does not depend on where
        // it stands during a replay.
        const json counter = app.var("playCounter");
        notesPlayed(app);
        for (int n = 1; n <= 6; ++n)
            app.run("click " + pad(n));
        EXPECT_TRUE(notesPlayed(app).empty());
        EXPECT_EQ(app.var("playerInput"), 0);
        EXPECT_EQ(app.var("playCounter"), counter);
        EXPECT_EQ(app.var("MARK"), 50 * c.repeatedFirst * (c.repeatedFirst + 1));
        // The turn goes on as if nothing had been tapped.
        repeatSequence(app);
        EXPECT_EQ(app.var("you_can_play"), true);
        EXPECT_EQ(app.var("MARK"), 50 * (c.repeatedFirst + 1) * (c.repeatedFirst + 2));
    }
}

// Both clicks arrive before a single frame runs, and judging happens on the frame. The later tap
// replaces the earlier one, so a wrong tap corrected in time still scores 100, while a right one
// followed by a wrong one ends the run with nothing.
TEST(NoteSequence, OfTwoTapsBetweenTicksOnlyTheSecondIsJudged) {
    for (const bool rightLast : {true, false}) {
        SCOPED_TRACE(rightLast ? "wrong, then right" : "right, then wrong");
        app_test::App app;
        start(app);
        waitForPlayerTurn(app);
        const int right = sequence(app)[0];
        const int wrong = right % 6 + 1;
        app.run("click " + pad(rightLast ? wrong : right) + "\nclick " + pad(rightLast ? right : wrong) + "\nframes 1");
        EXPECT_EQ(app.var("you_can_play"), rightLast);
        EXPECT_EQ(app.var("MARK"), rightLast ? 100 : 0);
    }
}

// No pad is tapped for seventy seconds, so this also shows that the player's turn waits without a
// limit.
TEST(NoteSequence, TheClockCountsUpPastAMinuteAndNeverEndsPlay) {
    app_test::App app;
    start(app);
    app.run("wait 70000");
    EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], "01:10");
    EXPECT_EQ(app.var("you_can_play"), true);
    EXPECT_EQ(app.state()["screen"], "T_11");
}

// Leaves in the pause before a replay of two notes, which would sound 60 and 81 ticks after the
// last tap. The 200 frames cover both.
TEST(NoteSequence, ReturningDuringPlayStopsTheSequenceAndStoresNothing) {
    app_test::App app;
    start(app);
    repeatSequence(app);
    app.run("click Ret_11\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_0");
    notesPlayed(app);
    app.run("frames 200");
    EXPECT_TRUE(notesPlayed(app).empty());
    EXPECT_TRUE(app.records()["Rapor0"]["All_Train"][11].empty());
}

/// A player who repeats every sequence up to `notes` notes and then taps wrong.
void playUpTo(app_test::App& app, int notes) {
    // The page of exercise 11 must already be open, as only the start button is pressed here.
    app.run("click btnStartGame11");
    for (int k = 0; k < notes; ++k)
        repeatSequence(app);
    waitForPlayerTurn(app);
    // The first of the two frames judges the wrong tap and the second opens the score screen.
    app.run("click " + pad(wrongPad(app)) + "\nframes 2");
}

TEST(NoteSequence, WholeRunsNearTheReferenceScoreAndAtZero) {
    struct Case {
        const char* name;
        int notes;
        int mark;
    };
    // The reference of 10000 lies between the totals of thirteen and fourteen notes.
    const Case cases[] = {{"remembers thirteen notes", 13, 9100}, {"always wrong", 0, 0}};
    // Thirteen notes give 50 * 13 * 14 = 9100 and fourteen would give 10500. The lower total still
    // reaches nine tenths of the reference, 9000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::App app;
        app.run("frames 1\nclick T_11\nframes 1");
        playUpTo(app, c.notes);
        ASSERT_EQ(app.state()["screen"], "T_Scor");
        EXPECT_EQ(app.var("MARK"), c.mark);
        const int reference = app.root().stats(11).referenceScore;
        EXPECT_EQ(reference, 10000);
        if (c.notes > 0) EXPECT_GE(c.mark, reference * 9 / 10);
        EXPECT_EQ(app.records()["Rapor0"]["All_Train"][11], json({c.mark}));
    }
}

TEST(NoteSequence, FromTheDailyTrainingTheNextExerciseRunsOnItsOwnCountdown) {
    app_test::App app;
    app.run("frames 1");
    // Replaces today's list with a known one. The empty value fills index 0, so the exercises
    // count from 1: first 11, then 2, then 12.
    app.root().records.todaysExercises->set(store::kTodaysExercises.field, store::List{store::Value{}, 11, 2, 12});
    app.run("click Day_Training0\nframes 1\nclick Day_Training1\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_11");
    playUpTo(app, 2);
    ASSERT_EQ(app.state()["screen"], "T_Scor");
    // The position has moved on to the second entry, exercise 2, which opens when the score screen
    // is left.
    EXPECT_EQ(app.var("Training"), 2);
    app.run("click Ret_SCO\nframes 1");
    ASSERT_EQ(app.state()["screen"], "T_2");
    // Exercise 11 counts its clock up while exercise 2 counts down from sixty seconds. After 59
    // seconds exactly one must be left, which would not hold if the earlier clock were still
    // running as well.
    app.run("click btnStartGame2\nwait 59000");
    EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], "00:01") << "driven by the countdown alone";
    app.run("wait 1000\nframes 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
}

} // namespace
