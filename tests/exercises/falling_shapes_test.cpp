// falling_shapes_test.cpp: exercise 12: the scoring by level and streak, the speed bands, the lighting, and play
// headless: the preview, falling pieces, drops that match and drops that do not, the bottom limit, and the
// second each match adds.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise_play.h"
#include "exercises/ex12_falling_shapes.h"

namespace {

using exercise_test::ShownShape;
using exercise_test::slotLit;
using exercise_test::slots;

// The test plays the caller's part: match returns the points of one drop, and relightDue, read
// after each match, tells it to raise the level. Six matches of shape 7 show both rules. The first
// five pay 50 times 1 to 5 at level 1, the fifth makes a relight due, and the sixth pays 50 * 2 *
// 5 = 500 because the streak multiplier stops at 5.
TEST(FallingShapes, MatchesScoreFiftyTimesLevelTimesStreak) {
    struct Case {
        const char* name;
        std::vector<int> shapes;
        std::vector<int> points;
        int multiplier;
    };
    // In each row a point total belongs to the match at the same place in the shapes list, while
    // the last number is the multiplier left after the whole row.
    const Case cases[] = {
        {"the first match", {3}, {50}, 1},
        {"the same shape twice", {3, 3}, {50, 100}, 2},
        {"another shape resets the streak", {3, 3, 4}, {50, 100, 50}, 1},
        // The fifth match lights new slots: the sixth is worth twice as much at the same multiplier.
        {"six of one shape in a row", {7, 7, 7, 7, 7, 7}, {50, 100, 150, 200, 250, 500}, 5},
        {"five shapes, then a sixth", {1, 2, 3, 4, 5, 6}, {50, 50, 50, 50, 50, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exercises::FallingShapesScore rules;
        rules.level = 1;
        std::vector<int> points;
        for (int shape : c.shapes) {
            points.push_back(rules.match(shape));
            if (rules.relightDue()) ++rules.level;
        }
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(rules.multiplier, c.multiplier);
        EXPECT_EQ(rules.lastMatched, c.shapes.back());
    }
}

// Bands are open at both ends: at exactly 500, 1000, 2000, 2500 or 25000 the current speed passes
// through unchanged, as it does between 2500 and 25000. One point past 500 the speed is set to 6,
// whatever it was before.
TEST(FallingShapes, TheScoreSetsTheBaseSpeedExceptOnTheBoundsAndBetween2500And25000) {
    struct Case {
        int score;
        double current, speed;
    };
    // Every row that expects a set speed starts from a different current speed, so a value merely
    // kept cannot pass for a value set. At 501, for example, a current speed of 4 must become 6.
    const Case cases[] = {{0, 7, 4},           {499, 7, 4},        {500, 4.025, 4.025},    {501, 4, 6},
                          {999, 4, 6},         {1000, 6.05, 6.05}, {1001, 6, 10},          {1600, 10, 12},
                          {2000, 12.1, 12.1},  {2499, 12, 15},     {2500, 15.025, 15.025}, {12000, 15.5, 15.5},
                          {25000, 15.9, 15.9}, {25001, 15.9, 15}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(exercises::baseSpeedFor(c.score, c.current), c.speed) << "at " << c.score;
}

// The draw gives one flag per slot, so counting the true flags counts distinct slots. A slot drawn
// twice would leave fewer than eight set. Fifty seeds make such a repeat likely to show up if the
// draw allowed it.
TEST(FallingShapes, ALightingLightsExactlyEightDistinctSlots) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        const auto lit = exercises::drawLitSlots(random);
        EXPECT_EQ(std::count(lit.begin(), lit.end(), true), 8) << "seed " << seed;
    }
}

// The page is entered without pressing start, so the countdown flag stays false. The three seconds
// waited at the end are long enough for three pieces to appear in a started run.
TEST(FallingShapes, TheIntroShowsEverySlotLitAtItsHiddenPlaceAndNothingFalls) {
    app_test::App app;
    app.root().goToScreen("T_12");
    app.run("frames 1");
    const std::vector<ShownShape> all = slots(app);
    ASSERT_EQ(all.size(), 16u);
    for (int shape = 1; shape <= 16; ++shape) {
        EXPECT_TRUE(slotLit(all, shape)) << shape;
        EXPECT_TRUE(app.shown("pp" + std::to_string(shape)).is_null());
    }
    // A slot is taken to reach 50 units above and below its y. The first slot stands for the top
    // row and the last for the bottom row.
    EXPECT_GE(all.front().y - 50, 216) << "below the intro text";
    EXPECT_LE(all.back().y + 50, exercises::FallingShapes::kBottomLimit);
    EXPECT_EQ(app.var("Timer12"), false);
    app.run("wait 3000");
    EXPECT_TRUE(app.shown("Stuff").is_null());
}

// Pieces are counted at one and at three seconds of play, then their places are compared across a
// single frame to measure how far each one falls per tick.
TEST(FallingShapes, StartLightsEightSlotsAndAShapeFallsEverySecondAtItsOwnSpeed) {
    app_test::App app;
    exercise_test::startRun(app, 12);
    const std::vector<ShownShape> all = slots(app);
    ASSERT_EQ(all.size(), 16u);
    int lit = 0;
    for (int shape = 1; shape <= 16; ++shape)
        lit += slotLit(all, shape) ? 1 : 0;
    EXPECT_EQ(lit, 8);
    EXPECT_EQ(app.var("level"), 1);
    EXPECT_TRUE(app.shown("Stuff").is_null());
    app.run("wait 1000");
    EXPECT_EQ(app.var("NumberArray"), 1);
    app.run("wait 2000");
    EXPECT_EQ(app.var("NumberArray"), 3);
    const std::vector<ShownShape> before = exercise_test::shownShapes(app, "Stuff");
    app.run("frames 1");
    const std::vector<ShownShape> after = exercise_test::shownShapes(app, "Stuff");
    // The two lists are compared index by index, which only works while no piece has come or gone
    // during the frame between them.
    ASSERT_EQ(before.size(), after.size());
    std::set<double> speeds;
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_GE(before[k].x, 24);
        EXPECT_LT(before[k].x, 424);
        // With a base speed of 4 a piece moves 3.2 to 4.8 units in a tick. The unit of rounding
        // widens the accepted range to 2.2 to 5.8.
        const double fall = after[k].y - before[k].y;
        // Rounded places: four units a tick, give or take a fifth, and a unit of rounding.
        EXPECT_GE(fall, 4 * 0.8 - 1);
        EXPECT_LE(fall, 4 * 1.2 + 1);
        speeds.insert(fall);
    }
    EXPECT_GT(speeds.size(), 1u) << "each piece falls at a speed of its own";
}

/// Waits for a piece in sight whose slot is lit (matchable) or unlit, of one shape or of any (0).
ShownShape waitForPiece(app_test::App& app, bool matchable, int shape = 0) {
    // The search gives up after 1500 frames, which is 50 seconds at 30 frames a second and so fits
    // within the sixty seconds of a run without matches.
    for (int frame = 0; frame < 1500; ++frame) {
        // The pieces are read again each frame because they move. Only one between y 60 and 200 is
        // taken, so it is well in view and still far above the bottom limit when the caller grabs
        // it.
        const std::vector<ShownShape> pieces = exercise_test::piecesInReach(app, matchable);
        for (const ShownShape& piece : pieces)
            if (piece.y > 60 && piece.y < 200 && (shape == 0 || piece.look == shape)) return piece;
        app.run("frames 1");
    }
    // A fatal assertion needs a function that returns void, so the failure is recorded and a blank
    // shape goes back to the caller, whose own assertion on grabPiece comes next.
    ADD_FAILURE() << "no such piece came";
    return {};
}

// Follows one piece from the grab to its disappearance: first the score, clock, sound and speed
// right after the drop, then the slide into the slot, then the removal.
TEST(FallingShapes, ADropOnTheLitSlotOfItsShapeScoresAndAddsASecond) {
    app_test::App app;
    exercise_test::startRun(app, 12);
    const ShownShape piece = waitForPiece(app, true);
    ASSERT_TRUE(exercise_test::grabPiece(app, piece));
    // Sounds made up to the grab are thrown away so that the later comparison sees those of the
    // drop alone.
    app.audio().events.clear();
    // The clock is read just before the drop, so the one second of difference comes from the
    // match.
    const int seconds = app.root().clock().seconds;
    // Slots are listed in shape order and shapes count from 1, so shape n has its slot at index n
    // - 1.
    const ShownShape slot = slots(app)[static_cast<std::size_t>(piece.look - 1)];
    // The drop is 20 units off in both directions on purpose: a match does not need the exact
    // centre.
    exercise_test::dropAt(app, slot.x + 20, slot.y - 20);
    EXPECT_EQ(app.var("MARK"), 50);
    EXPECT_EQ(app.var("placed"), 1);
    EXPECT_EQ(app.var("multiplier"), 1);
    EXPECT_EQ(app.root().clock().seconds, seconds + 1);
    EXPECT_TRUE(app.var("movingStuff").is_null());
    EXPECT_EQ(app.audio().events, std::vector<std::string>{"true1"});
    // At 50 points the band sets the base speed to 4, and the match adds 0.025 to it.
    EXPECT_DOUBLE_EQ(app.var("fallingSpeed").get<double>(), 4.025);
    // It eases into its slot, a tenth of the way a frame, and fades away there.
    const int pieces = app.var("NumberArray");
    // The start is hypot(20, -20), about 28.3 units away. Closing a tenth of the gap each frame
    // leaves 0.9 to the power 20, about 0.12, or 3.4 units after twenty frames. The limit of 0.15
    // times the distance plus 1 is about 5.2, which leaves room for rounding.
    const double from = std::hypot(slot.x + 20 - slot.x, slot.y - 20 - slot.y);
    app.run("frames 20");
    bool nearSlot = false;
    for (const ShownShape& shown : exercise_test::shownShapes(app, "Stuff"))
        nearSlot |= shown.look == piece.look && std::hypot(shown.x - slot.x, shown.y - slot.y) < from * 0.15 + 1;
    EXPECT_TRUE(nearSlot);
    // With the twenty frames above this makes 41, about 1.4 seconds, in which at most two new
    // pieces can come. Once the matched one is gone, the count can therefore be at most one higher
    // than right after the drop.
    app.run("frames 10");
    app.run("frames 11");
    EXPECT_LE(app.var("NumberArray").get<int>(), pieces + 1) << "the matched piece has gone";
}

// The two matches pay 50 and 100, hence the 150. No other piece is dropped between them, since a
// match of another shape would reset the streak.
TEST(FallingShapes, ASecondMatchOfTheSameShapeScoresDoubleAndShowsTheStreak) {
    app_test::App app;
    exercise_test::startRun(app, 12);
    const ShownShape first = waitForPiece(app, true);
    ASSERT_TRUE(exercise_test::grabPiece(app, first));
    const ShownShape slot = slots(app)[static_cast<std::size_t>(first.look - 1)];
    exercise_test::dropAt(app, slot.x, slot.y);
    ASSERT_EQ(app.var("MARK"), 50);
    EXPECT_TRUE(app.shown("Combo").is_null()) << "a streak of one shows nothing";
    // Passing the first shape as a filter makes the wait skip other matchable pieces. Its slot is
    // still lit, as new slots are lit only after five matches.
    const ShownShape second = waitForPiece(app, true, first.look);
    ASSERT_TRUE(exercise_test::grabPiece(app, second));
    exercise_test::dropAt(app, slot.x, slot.y);
    EXPECT_EQ(app.var("MARK"), 150);
    EXPECT_EQ(app.var("multiplier"), 2);
    const nlohmann::json streak = app.shown("Combo");
    ASSERT_FALSE(streak.is_null());
    EXPECT_EQ(streak["look"], 1) << "the x2 picture";
    EXPECT_EQ(streak["x"], slot.x);
    app.run("frames 10");
    // Ten frames lift the picture 20 units, so it rises 2 units a frame.
    EXPECT_EQ(app.shown("Combo")["y"], slot.y - 20) << "it floats up as it fades";
    app.run("frames 10");
    EXPECT_TRUE(app.shown("Combo").is_null()) << "gone after twenty frames";
}

// Every case starts its own run, so a score or count of zero cannot be left over from the case
// before. Each checks that the drop pays nothing, that the drag has ended and that the piece goes
// on falling from the drop point.
TEST(FallingShapes, DropsThatDoNotMatchCostNothingAndThePieceFallsOnFromThere) {
    struct Case {
        const char* name;
        bool matchable;
        /// Where it is dropped: the slot of its own shape, the slot of the next shape, or the gap between slots.
        enum { OwnSlot, OtherSlot, Gap } where;
    };
    // Each row breaks one condition only. The first has the right place but an unlit slot; the
    // other two use a piece whose slot is lit, so the place alone must refuse the match.
    const Case cases[] = {{"on the unlit slot of its shape", false, Case::OwnSlot},
                          {"on the slot of another shape", true, Case::OtherSlot},
                          {"between two slots", true, Case::Gap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_test::App app;
        exercise_test::startRun(app, 12);
        const ShownShape piece = waitForPiece(app, c.matchable);
        ASSERT_TRUE(exercise_test::grabPiece(app, piece));
        const std::vector<ShownShape> all = slots(app);
        const ShownShape own = all[static_cast<std::size_t>(piece.look - 1)];
        // Taking the shape number as an index gives the slot of the next shape: shape 5 leads to
        // index 5, the slot of shape 6, and shape 16 wraps round to index 0.
        const ShownShape other = all[static_cast<std::size_t>(piece.look % 16)];
        double x = own.x, y = own.y;
        if (c.where == Case::OtherSlot) x = other.x, y = other.y;
        if (c.where == Case::Gap) x = 132, y = 324;
        exercise_test::dropAt(app, x, y);
        EXPECT_EQ(app.var("MARK"), 0);
        EXPECT_EQ(app.var("placed"), 0);
        EXPECT_TRUE(app.var("movingStuff").is_null());
        // One frame moves the piece down by 3.2 to 4.8 units. The window of 2 to 7 below the drop
        // point allows for rounding, yet excludes a piece that stayed put or jumped back to where
        // it was grabbed.
        app.run("frames 1");
        bool fellOn = false;
        for (const ShownShape& shown : exercise_test::shownShapes(app, "Stuff"))
            fellOn |= shown.look == piece.look && std::abs(shown.x - x) < 1 && shown.y > y + 2 && shown.y < y + 7;
        EXPECT_TRUE(fellOn);
    }
}

// The pointer keeps holding the piece while it crosses the limit, which lies between the two
// pointer heights used here, 640 and 700.
TEST(FallingShapes, AHeldPieceTakenBelowTheBottomLimitIsRemovedAndItsDragEnds) {
    app_test::App app;
    exercise_test::startRun(app, 12);
    const ShownShape piece = waitForPiece(app, true);
    ASSERT_TRUE(exercise_test::grabPiece(app, piece));
    const int pieces = app.var("NumberArray");
    exercise_test::pointerAt(app, "move", 240, 640);
    app.run("frames 1");
    // The variable holds the shape number of the piece in hand and is null when nothing is held.
    EXPECT_EQ(app.var("movingStuff"), piece.look) << "still above the limit";
    exercise_test::pointerAt(app, "move", 240, 700);
    app.run("frames 2");
    EXPECT_TRUE(app.var("movingStuff").is_null());
    EXPECT_LT(app.var("NumberArray").get<int>(), pieces + 1);
    for (const ShownShape& shown : exercise_test::shownShapes(app, "Stuff"))
        EXPECT_LE(shown.y, exercises::FallingShapes::kBottomLimit);
    // Letting go afterwards changes nothing, and the next piece can be taken and matched.
    const ShownShape slot = slots(app)[static_cast<std::size_t>(piece.look - 1)];
    // The release comes over the lit slot of the same shape, the one place where a drag still
    // alive would score.
    exercise_test::dropAt(app, slot.x, slot.y);
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(app.var("placed"), 0);
    exercise_test::dropShape(app, true);
    EXPECT_EQ(app.var("placed"), 1);
}

// The piece stays in hand until the countdown ends. The drag must end with the run, because the
// release arrives only after the score screen has replaced the board.
TEST(FallingShapes, WhenTimeRunsOutDuringADragTheScoreScreenOpensAndLettingGoDoesNothing) {
    app_test::App app;
    exercise_test::startRun(app, 12);
    const ShownShape piece = waitForPiece(app, true);
    ASSERT_TRUE(exercise_test::grabPiece(app, piece));
    exercise_test::pointerAt(app, "move", 240, 200);
    while (app.var("you_can_play") == true)
        app.run("frames 1");
    // Play stops on one frame and the score screen opens on the next, so this extra frame is
    // needed before the screen is checked.
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
    EXPECT_TRUE(app.var("movingStuff").is_null());
    EXPECT_TRUE(app.shown("Stuff").is_null());
    exercise_test::pointerAt(app, "up", 240, 200);
    app.run("frames 1");
    EXPECT_EQ(app.var("MARK"), 0);
    EXPECT_EQ(app.var("placed"), 0);
}

TEST(FallingShapes, EveryMatchKeepsTheRunGoingASecondLonger) {
    app_test::App app;
    exercise_test::startRun(app, 12);
    // One frame of 1000 / 30 ms is taken off because startRun has already run a frame by the time
    // the clock is read.
    const double started = app.state()["ms"].get<double>() - 1000.0 / 30;
    // The second condition keeps the loop from going on for ever if the run ends early; the
    // assertion after it then reports the missing matches.
    while (app.var("placed") < 10 && app.var("you_can_play") == true)
        exercise_test::dropShape(app, true);
    ASSERT_EQ(app.var("placed"), 10);
    while (app.var("you_can_play") == true)
        app.run("frames 1");
    // Sixty seconds plus one for each of ten matches gives 70000 ms. The tolerance is one frame
    // and a millisecond, since the end is noticed only on a frame.
    EXPECT_NEAR(app.state()["ms"].get<double>() - started, 70000, 1000.0 / 30 + 1);
    app.run("frames 1");
    EXPECT_EQ(app.state()["screen"], "T_Scor");
}

} // namespace
