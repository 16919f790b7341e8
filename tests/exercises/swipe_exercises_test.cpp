// swipe_exercises_test.cpp: exercises 6 and 7: what a pointer path counts as, swipes that start on a button,
// the sorting of the column and the judging of a flock.
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "exercises/swipe.h"
#include "swipe_play.h"

namespace {

using exercise_test::shownFlock;
using exercise_test::swipeOn;
using exercises::Flock;
using exercises::Heading;
using exercises::Swipe;
using nlohmann::json;

// Gives the swipes readable names for failure messages. `None` leaves the switch and shares the
// final return with any value outside the enumeration.
const char* nameOf(Swipe swipe) {
    switch (swipe) {
    case Swipe::Right:
        return "right";
    case Swipe::Left:
        return "left";
    case Swipe::Up:
        return "up";
    case Swipe::Down:
        return "down";
    case Swipe::None:
        break;
    }
    return "no swipe";
}

/// A point at `length` units from (200, 400) at `degrees` (0 rightward, 90 downward).
engine::Point towards(double degrees, double length) {
    // Screen y grows downward, so a positive sine moves the point down: 90 degrees and length 200
    // give (200, 600).
    const double r = degrees * std::numbers::pi / 180;
    return {200 + length * std::cos(r), 400 + length * std::sin(r)};
}

TEST(SwipeReading, AngleAndLengthDecideTheSwipe) {
    struct Case {
        const char* name;
        engine::Point release;
        Swipe swipe;
    };
    // Most angles sit half a degree or less from a limit, because the angle loses its fraction
    // before it is judged. 20.5 becomes 20 and is no longer right, 160.5 becomes 160 and is not
    // yet left, and -70.5 becomes -70 and is not yet up. The length is cut in the same way, so
    // 20.9 units count as 20, which is too short.
    const Case cases[] = {
        {"a press and release on the same spot", {200, 400}, Swipe::None},
        {"a long move right", {320, 400}, Swipe::Right},
        {"a long move left", {80, 400}, Swipe::Left},
        {"a long move up", {200, 280}, Swipe::Up},
        {"a long move down", {200, 520}, Swipe::Down},
        {"20 units right is too short", {220, 400}, Swipe::None},
        {"21 units right", {221, 400}, Swipe::Right},
        {"20.9 units right counts as 20", {220.9, 400}, Swipe::None},
        {"a diagonal at 45 degrees", towards(45, 200), Swipe::None},
        {"a diagonal at -135 degrees", towards(-135, 200), Swipe::None},
        {"19 degrees below the right is still right", towards(19, 200), Swipe::Right},
        {"20 degrees below the right is not", towards(20.5, 200), Swipe::None},
        {"160.5 degrees is cut to 160, not left", towards(160.5, 200), Swipe::None},
        {"161 degrees is left", towards(161.2, 200), Swipe::Left},
        {"-161 degrees is left", towards(-161.2, 200), Swipe::Left},
        {"-71 degrees is up", towards(-71.5, 200), Swipe::Up},
        {"-70 degrees is not", towards(-70.5, 200), Swipe::None},
        {"109 degrees is down", towards(109.5, 200), Swipe::Down},
        {"110 degrees is not", towards(110.5, 200), Swipe::None},
    };
    // One side is made a `std::string` so that the names are compared by content and not by
    // pointer.
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(exercises::readSwipe({200, 400}, c.release).swipe), std::string(nameOf(c.swipe))) << c.name;
    // The release lies about 188.5 units left and 66.8 down. Cut to 188 and 66 these give a length
    // of 199.2, stored as 199, although the point was placed 200 units away.
    const exercises::SwipeReading r = exercises::readSwipe({200, 400}, towards(160.5, 200));
    EXPECT_EQ(r.degrees, 160);
    EXPECT_EQ(r.distance, 199) << "each difference is cut to whole units first";
}

TEST(BirdDirection, TheFirstKindFollowsTheFlightTheSecondTheFacing) {
    struct Case {
        Flock flock;
        Swipe expected;
    };
    // Each flock is listed with both kinds. Kind 0 expects the third field, the flight, and kind 1
    // the second, the facing: facing left and flying up asks for up in one case and left in the
    // other. With both headings up, the kind makes no difference.
    const Case cases[] = {
        {{0, Heading::Left, Heading::Up}, Swipe::Up},       {{1, Heading::Left, Heading::Up}, Swipe::Left},
        {{0, Heading::Down, Heading::Right}, Swipe::Right}, {{1, Heading::Down, Heading::Right}, Swipe::Down},
        {{0, Heading::Up, Heading::Up}, Swipe::Up},         {{1, Heading::Up, Heading::Up}, Swipe::Up},
        {{0, Heading::Right, Heading::Left}, Swipe::Left},  {{1, Heading::Right, Heading::Left}, Swipe::Right},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(nameOf(exercises::expectedSwipe(c.flock)), nameOf(c.expected))
            << "kind " << c.flock.kind << " facing " << static_cast<int>(c.flock.facing) << " flying "
            << static_cast<int>(c.flock.flight);
}

/// Pointer paths as a player makes them, played on a running board of exercise 7; `expected` is what the path
/// counts as there.
struct PointerPath {
    const char* name;
    // Script lines for `app.run`. The path runs from the `down` point to the `up` point, and
    // `frames` lets time pass while the pointer is held.
    std::string lines;
    Swipe expected;
};

// The list is built on the first call and shared by the tests of both exercises, so each path is
// tried under both sets of rules.
const std::vector<PointerPath>& pointerPaths() {
    static const std::vector<PointerPath> paths{
        {"press without move", "down 240 400\nup 240 400", Swipe::None},
        {"short move", "down 240 400\nmove 250 400\nup 258 402", Swipe::None},
        {"long move right", "down 100 400\nmove 200 400\nup 380 400", Swipe::Right},
        {"long move left", "down 380 400\nup 100 404", Swipe::Left},
        {"long move up", "down 240 560\nmove 240 400\nup 236 260", Swipe::Up},
        {"long move down", "down 240 260\nup 244 560", Swipe::Down},
        {"diagonal", "down 120 260\nmove 200 340\nup 320 460", Swipe::None},
        {"fast: one frame from press to release", "down 200 400\nup 300 400", Swipe::Right},
        {"slow: a second of small moves", "down 300 400\nframes 15\nmove 295 401\nframes 15\nup 285 402", Swipe::None},
        {"slow, then released far enough", "down 300 400\nframes 20\nmove 280 400\nframes 20\nup 200 400", Swipe::Left},
        {"out and back: only the ends count", "down 240 400\nmove 400 400\nup 244 400", Swipe::None},
    };
    return paths;
}

/// What a path did on a running board: the sounds it made, whether the flock flies on, the change of score.
struct PathOutcome {
    std::vector<std::string> sounds;
    bool flockKept = false;
    int markChange = 0;
};

PathOutcome playPath(app_test::App& app, const std::string& lines) {
    // This call's result is dropped on purpose: it uses up the sounds reported so far, so the next
    // state lists only those made by the path.
    app.state();
    const int mark = app.var("MARK");
    app.run(lines);
    const json state = app.state();
    PathOutcome out;
    for (const json& s : state["sounds"])
        out.sounds.push_back(s);
    // The flock is shown under one of two names, so the second is taken when the first is not on
    // screen.
    const json after = app.shown("BIRD_1").is_null() ? app.shown("BIRD_2") : app.shown("BIRD_1");
    // A flock that flies on has left its first place; a new one starts there.
    out.flockKept = after["x"] != 110 || after["y"] != 250;
    out.markChange = app.var("MARK").get<int>() - mark;
    return out;
}

TEST(BirdDirection, PointerPathsCountAsTheirSwipeOrAsNothing) {
    for (const PointerPath& path : pointerPaths()) {
        SCOPED_TRACE(path.name);
        app_test::App app;
        exercise_test::startRun(app, 7);
        // A score well above zero lets the full penalty of 35 show. Starting from 0 the score
        // would stay at 0 and the loss could not be measured.
        app.root().run.score = 1000;
        // Gives the flock time to leave its first place, since `playPath` tells a kept flock from
        // a new one by position alone.
        app.run("frames 2");
        // Must be read before the path is played, because an answer replaces the flock.
        const Swipe expected = exercises::expectedSwipe(shownFlock(app));
        const PathOutcome out = playPath(app, path.lines);
        if (path.expected == Swipe::None) {
            // A path that is no swipe must leave no trace at all: no sound, no change of score and
            // the same flock still in the air.
            EXPECT_TRUE(out.sounds.empty());
            EXPECT_EQ(out.markChange, 0);
            EXPECT_TRUE(out.flockKept);
        } else if (path.expected == expected) {
            EXPECT_EQ(out.sounds, std::vector<std::string>{"true1"});
            EXPECT_EQ(out.markChange, 100);
        } else {
            // A real swipe in the wrong direction is judged and costs 35, so 1000 becomes 965.
            EXPECT_EQ(out.sounds, std::vector<std::string>{"false1"});
            EXPECT_EQ(out.markChange, -35);
        }
    }
}

TEST(SwipeSorting, OnlyLeftAndRightSwipesSortAPiece) {
    for (const PointerPath& path : pointerPaths()) {
        SCOPED_TRACE(path.name);
        app_test::App app;
        exercise_test::startRun(app, 6);
        // The bottom piece's side and the whole column are noted before the path, since a right
        // swipe sends that piece away.
        const Swipe side = exercise_test::sideOfBottomPiece(app);
        const json column = app.var("BoxArray6");
        app.state();
        app.run(path.lines);
        const json sounds = app.state()["sounds"];
        const bool sideways = path.expected == Swipe::Left || path.expected == Swipe::Right;
        if (sideways && path.expected == side) {
            EXPECT_EQ(app.var("MARK"), 50);
        } else {
            EXPECT_EQ(app.var("MARK"), 0);
            // A sideways swipe to the wrong side gives one error sound, while vertical swipes and
            // paths that are no swipe give none.
            EXPECT_EQ(sounds, sideways ? json({"false1"}) : json::array()) << "up and down do nothing here";
            // A sent piece would have landed and shifted the column within eight frames, so an
            // unchanged column afterwards proves that nothing was sent.
            app.run("frames 8");
            EXPECT_EQ(app.var("BoxArray6"), column) << "the piece stays";
        }
    }
}

TEST(SwipeExercises, ASwipeThatStartsOnAButtonIsASwipeAndNoPress) {
    for (const int exercise : {6, 7}) {
        SCOPED_TRACE("exercise " + std::to_string(exercise));
        app_test::App app;
        exercise_test::startRun(app, exercise);
        app.root().run.score = 1000;
        // Lets the clock move off its starting value. If the swipe restarted the run, the clock
        // would be back at 01:00 and the score at 0.
        app.run("frames 45");
        const json clock = app.shown("TEXT_CLOCK")["text"];
        ASSERT_EQ(clock, "00:59");
        // Along the start button, released on it: a swipe to the right, not a new start.
        app.state();
        app.run("down 60 688\nmove 200 688\nup 420 688");
        const json state = app.state();
        // The state was read once into `state`, so the score and the sounds checked below belong
        // to the same moment. Either the score has moved from 1000, or the error sound shows a
        // wrong swipe, which costs nothing in exercise 6.
        const int mark = state["vars"]["MARK"];
        EXPECT_NE(mark, 0) << "the run was not started over";
        EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], clock);
        EXPECT_TRUE(mark != 1000 || state["sounds"] == json({"false1"})) << "the swipe was judged";
        // Across the return button and released on it: a swipe, and the page stays.
        const json back = app.shown("Ret_" + std::to_string(exercise));
        const double y = back["y"].get<double>() + back["h"].get<double>() / 2;
        // The path starts 8 units inside the button and runs 40 units along its middle line, twice
        // the 20 units that are still too short for a swipe.
        const double left = back["x"].get<double>() + 8, right = left + 40;
        app.run("down " + std::to_string(left) + " " + std::to_string(y) + "\nup " + std::to_string(right) + " " +
                std::to_string(y));
        EXPECT_EQ(app.state()["screen"], "T_" + std::to_string(exercise));
        // The run must go on as well: staying on the screen alone would not show that play was
        // left untouched.
        EXPECT_EQ(app.var("you_can_play"), true);
        // A press and release on the button is still a press of it.
        app.run("click btnStartGame" + std::to_string(exercise) + "\nframes 1");
        EXPECT_EQ(app.var("MARK"), 0);
        EXPECT_EQ(app.shown("TEXT_CLOCK")["text"], "01:00");
    }
}

TEST(SwipeExercises, SwipesOnTheIntroPageScoreNothing) {
    for (const int exercise : {6, 7}) {
        SCOPED_TRACE("exercise " + std::to_string(exercise));
        app_test::App app;
        app.root().goToScreen("T_" + std::to_string(exercise));
        app.run("frames 1");
        // Uses up earlier sounds, so the empty list expected after the four swipes speaks for
        // those swipes alone.
        app.state();
        for (const Swipe s : {Swipe::Right, Swipe::Left, Swipe::Up, Swipe::Down})
            swipeOn(app, s);
        EXPECT_EQ(app.var("MARK"), 0);
        EXPECT_EQ(app.state()["sounds"], json::array());
        EXPECT_EQ(app.state()["screen"], "T_" + std::to_string(exercise));
    }
}

TEST(SwipeSorting, ASentPieceFliesOffScoresOnceAndTheColumnMovesDown) {
    app_test::App app;
    exercise_test::startRun(app, 6);
    const json column = app.var("BoxArray6");
    ASSERT_EQ(column.size(), 8u);
    const Swipe side = exercise_test::sideOfBottomPiece(app);
    swipeOn(app, side);
    EXPECT_EQ(app.var("MARK"), 50);
    app.state();
    // The same piece is swiped again while it is still in flight. The repeat is ignored without a
    // sound, whereas the opposite direction a few lines below is judged wrong.
    swipeOn(app, side);
    const json again = app.state();
    EXPECT_EQ(again["vars"]["MARK"], 50) << "a piece scores once";
    EXPECT_EQ(again["sounds"], json::array());
    swipeOn(app, exercise_test::opposite(side));
    EXPECT_EQ(app.state()["sounds"], json({"false1"})) << "the other way while it flies is wrong";
    app.run("frames 6");
    EXPECT_EQ(app.var("BoxArray6"), column) << "still flying after six frames";
    // The seventh frame ends the flight: only now does the landing sound come and the column
    // change.
    app.run("frames 1");
    EXPECT_EQ(app.state()["sounds"], json({"SbuttonShot"}));
    const json after = app.var("BoxArray6");
    ASSERT_EQ(after.size(), 8u);
    // Index 0 is the top. The old entries 0 to 6 move to 1 to 7, the old bottom entry drops out,
    // and a new piece takes index 0, so the size stays at eight.
    for (std::size_t i = 0; i + 1 < column.size(); ++i)
        EXPECT_EQ(after[i + 1], column[i]) << "every piece one place down";
    std::vector<double> places;
    const json state = app.state();
    for (const json& shown : state["shown"])
        if (shown["name"].get<std::string>().starts_with("ball_")) places.push_back(shown["y"]);
    // The places are 15 units apart, from 250 to 355. The list is compared in drawing order
    // without sorting, so the check covers the stacking as well as the positions.
    const std::vector<double> slots{250, 265, 280, 295, 310, 325, 340, 355};
    EXPECT_EQ(places, slots) << "the column fills its eight places, each piece drawn in front of the one above";
}

TEST(SwipeSorting, TheThirdKindJoinsAt3000AndTheFourthAt5000) {
    app_test::App app;
    exercise_test::startRun(app, 6);
    EXPECT_FALSE(app.shown("ShapeR").is_null());
    EXPECT_FALSE(app.shown("ShapeL").is_null());
    EXPECT_TRUE(app.shown("ShapeR2").is_null());
    EXPECT_TRUE(app.shown("ShapeL2").is_null());
    const json kinds = app.var("Array_Picture1");
    std::map<std::string, int> drawn;
    // One right answer is worth 50, so 2950 leads exactly to 3000 and shows that the limit itself
    // already counts.
    app.root().run.score = 2950;
    exercise_test::sortBottomPiece(app, true);
    EXPECT_EQ(app.var("MARK"), 3000);
    EXPECT_FALSE(app.shown("ShapeR2").is_null()) << "the third key shows at once";
    EXPECT_TRUE(app.shown("ShapeL2").is_null());
    for (int i = 0; i < 40; ++i) {
        // Waits until the sent piece has landed and a new one has entered, because the next line
        // counts the piece at the top.
        app.run("frames 8");
        drawn[app.var("BoxArray6")[0]]++;
        exercise_test::sortBottomPiece(app, true);
        // Holds the score at the third kind's limit. Forty answers at 50 points would otherwise
        // add 2000 and reach 5000, where the fourth kind joins.
        app.root().run.score = 3000;
    }
    EXPECT_GT(drawn[kinds[2]], 0) << "pieces of the third kind enter at the top";
    EXPECT_EQ(drawn[kinds[3]], 0);
    app.root().run.score = 4950;
    // The last piece sent must land before the next can be sorted, as a piece in flight does not
    // score twice.
    app.run("frames 8");
    exercise_test::sortBottomPiece(app, true);
    EXPECT_FALSE(app.shown("ShapeL2").is_null());
    EXPECT_EQ(app.var("MARK"), 5000);
}

TEST(BirdDirection, APlayerWhoOnlyLooksAtTheBirdsKnowsTheRightSwipe) {
    app_test::App app;
    exercise_test::startRun(app, 7);
    std::map<int, int> facings;
    for (int flock = 0; flock < 40; ++flock) {
        // `seen` is held against `rules` field by field, and the swipe is then chosen from `seen`
        // alone, so the score confirms that the drawing is enough to answer by.
        const Flock seen = exercise_test::seenFlock(app);
        const Flock rules = shownFlock(app);
        EXPECT_EQ(seen.kind, rules.kind);
        EXPECT_EQ(seen.facing, rules.facing) << "drawn facing " << static_cast<int>(rules.facing);
        EXPECT_EQ(seen.flight, rules.flight);
        facings[static_cast<int>(seen.facing)]++;
        const int mark = app.var("MARK");
        swipeOn(app, exercises::expectedSwipe(seen));
        EXPECT_EQ(app.var("MARK"), mark + 100);
    }
    EXPECT_EQ(facings.size(), 4u) << "every facing was seen";
}

TEST(BirdDirection, AWrongSwipeNeverTakesTheScoreBelowZero) {
    app_test::App app;
    exercise_test::startRun(app, 7);
    // 20 is less than the penalty of 35, so a plain subtraction would give -15 and the expected 0
    // shows the floor.
    app.root().run.score = 20;
    exercise_test::answerFlock(app, false);
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(app.var("BIRD_COUNT"), 9) << "a new flock at once";
}

TEST(BirdDirection, AFlockThatLeavesUnansweredIsReplacedFreeOfCharge) {
    // Frames from the placing of a flock until a full new one replaces it, by direction of flight.
    const std::map<Heading, int> ticks{
        {Heading::Right, 101}, {Heading::Left, 97}, {Heading::Down, 88}, {Heading::Up, 81}};
    std::map<Heading, int> seen;
    // Headings are random, so further seeds are tried until all four have been seen, with 19 seeds
    // as the limit.
    for (std::uint64_t seed = 1; seen.size() < 4 && seed < 20; ++seed) {
        app_test::App app({.seed = seed});
        exercise_test::startRun(app, 7);
        app.root().run.score = 300;
        for (int flock = 0; flock < 4; ++flock) {
            // Read while the flock is still there, since the wait below ends with another flock on
            // screen.
            const Heading flight = shownFlock(app).flight;
            int frames = 0;
            bool thinned = false;
            // The cap keeps the test from hanging if no new flock comes. It lies well above the
            // longest time of 101, so running into it fails the comparison below.
            while (frames < 200) {
                app.run("frames 1");
                ++frames;
                const int count = app.var("BIRD_COUNT");
                // The count is 9 for a whole flock, old or new. Only a drop below 9 followed by a
                // return to 9 means a replacement, so the drop has to be remembered.
                if (count < 9) thinned = true;
                if (thinned && count == 9) break;
            }
            // The first flock was placed at start, one frame before these were counted.
            EXPECT_EQ(frames + (flock == 0 ? 1 : 0), ticks.at(flight)) << "flying " << static_cast<int>(flight);
            seen[flight]++;
        }
        // Four flocks left without an answer and the score is still 300, so letting one go costs
        // nothing.
        EXPECT_EQ(app.var("MARK"), 300);
    }
    // Tells a loop that ended because all four headings were seen from one that ran out of seeds.
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace
