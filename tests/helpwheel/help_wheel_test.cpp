// help_wheel_test.cpp: the help wheel spun through clicks on virtual time: where it stops, what it gives, how it
// closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "helpwheel/help_wheel.h"
#include "support/app_harness.h"

namespace {

using helpwheel::HelpWheel;
using helpwheel::SpinButton;

/// Remembers every reward the wheel gives.
struct CountingCounter : helpwheel::RewardCounter {
    // This holds the latest reward only, while the list beside it keeps one entry per call, so a
    // test can tell one reward from the same number given twice.
    int value = 0;
    std::vector<int> given;
    void setReward(int helps) override {
        value = helps;
        given.push_back(helps);
    }
};

/// A seed whose first draw starts the wheel at `speed` degrees per frame.
std::uint64_t seedForSpeed(int speed) {
    // A new generator is built for each candidate and drawn from once. The seed found is useful
    // only while the starting speed is the first draw the wheel makes after a reseed.
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        engine::Random random(seed);
        if (random.below(helpwheel::kStartingSpeeds) + helpwheel::kSlowestStart == speed) return seed;
    }
    // ADD_FAILURE records the failure and carries on, which a function returning a value needs;
    // the fatal ASSERT macros compile only in functions returning void.
    ADD_FAILURE() << "no seed starts at " << speed;
    return 1;
}

/// The number painted under the marker after the disc has turned by `turn` degrees: the drawing's wedges, in disc
/// angles clockwise from the top as drawn; 0 within half a degree of an edge, where the eye cannot tell.
int paintedNumberUnderMarker(double turn) {
    struct Wedge {
        int number;
        double from, to;
    };
    // Number 1 has no entry because its wedge runs across the top, from 326.87 through 360 to
    // 33.12, which a plain from-to test cannot express. It is what remains when no listed wedge
    // matches.
    constexpr Wedge kWedges[] = {{2, 33.12, 105.96}, {3, 105.96, 176.0}, {4, 176.0, 238.96}, {5, 238.96, 326.87}};
    // Turning the disc clockwise brings the disc angle -turn to the top. std::fmod keeps the sign
    // of its argument, so 360 is added and the remainder taken again: a turn of 400 gives -40,
    // then 320, which lies in the wedge of 5.
    const double top = std::fmod(std::fmod(-turn, 360.0) + 360.0, 360.0);
    for (double edge : {33.12, 105.96, 176.0, 238.96, 326.87})
        if (std::abs(top - edge) < 0.5) return 0;
    for (const Wedge& w : kWedges)
        if (top > w.from && top < w.to) return w.number;
    return 1;
}

class HelpWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.run("frames 1");
        wheel = std::make_unique<HelpWheel>(app.root(), variant, counter);
    }

    void open() {
        // The callback plays the game's part and takes the wheel off itself. Its count lets tests
        // tell collecting from closing, which must leave it at 0.
        wheel->open([this] {
            ++collected;
            wheel->takeOff();
        });
    }

    /// Clicks the spin button at a known starting speed and runs frames until it stops; returns the frames run.
    int spinAt(int speed) {
        // The reseed comes directly before the click so that no other draw can use up the number
        // that sets the speed.
        app.runtime().random().reseed(seedForSpeed(speed));
        app.run("click button_Wheel");
        int frames = 0;
        // The cap ends the loop for a wheel that never stops; the fastest start, 30, needs only
        // about 300 frames.
        while (wheel->button() != SpinButton::Stopped && frames < 1000) {
            app.run("frames 1");
            ++frames;
        }
        return frames;
    }

    helpwheel::Variant variant = helpwheel::Variant::WordCircle;
    app_test::App app;
    CountingCounter counter;
    // Declared after the app and the counter it is built from, so it is destroyed before both of
    // them.
    std::unique_ptr<HelpWheel> wheel;
    int collected = 0;
};

TEST_F(HelpWheelTest, EveryStartingSpeedStopsByTheRuleAndGivesThePaintedNumberOnce) {
    for (int speed = 18; speed <= 30; ++speed) {
        SCOPED_TRACE("starting speed " + std::to_string(speed));
        // Assigning in place empties the counter for this speed, and a new wheel starts again from
        // a turn of zero, which the distance formula below relies on.
        counter = {};
        wheel = std::make_unique<HelpWheel>(app.root(), variant, counter);
        open();
        ASSERT_EQ(wheel->button(), SpinButton::Ready);
        const int frames = spinAt(speed);
        // The speed falls by 0.1 a frame, so a start at 18 comes to rest after about 180 frames.
        EXPECT_NEAR(frames, 10 * speed, 1);
        // This is the sum of the speeds frame by frame. For 18 it is 18 + 17.9 + ... + 0.1 = 1629,
        // the same as 5 * 324 + 9.
        EXPECT_NEAR(wheel->turn(), 5.0 * speed * speed + speed / 2.0, 0.01);
        ASSERT_EQ(counter.given.size(), 1u);
        EXPECT_EQ(counter.value, wheel->sectorUnderMarker());
        // A result of 0 means the marker is too close to an edge to compare by eye, so only the
        // check against sectorUnderMarker applies to that speed.
        if (const int painted = paintedNumberUnderMarker(wheel->turn()); painted != 0) {
            EXPECT_EQ(counter.value, painted) << "turned " << wheel->turn();
        }
        app.run("frames 60");
        EXPECT_EQ(counter.given.size(), 1u) << "a stopped wheel gives nothing more";
    }
}

TEST_F(HelpWheelTest, TheSameSpeedAlwaysStopsOnTheSameNumber) {
    open();
    spinAt(24);
    const int first = counter.value;
    // A second counter and a second wheel keep the first spin's results out of the comparison;
    // only the reseeded speed is shared.
    CountingCounter again;
    wheel = std::make_unique<HelpWheel>(app.root(), variant, again);
    open();
    spinAt(24);
    EXPECT_EQ(again.value, first);
}

TEST_F(HelpWheelTest, TheSpinButtonStartsThenIgnoresThenCollects) {
    // The counter starts out non-zero so that adding would show: a reward of 2 must leave 2, not
    // 6.
    counter.value = 4;
    open();
    ASSERT_TRUE(wheel->shown());
    app.runtime().random().reseed(seedForSpeed(18));
    app.run("click button_Wheel\nframes 5");
    EXPECT_EQ(wheel->button(), SpinButton::Spinning);
    EXPECT_NEAR(wheel->speed(), 18 - 0.5, 1e-9);
    const double turned = wheel->turn();
    app.run("click button_Wheel\nframes 1");
    EXPECT_EQ(collected, 0);
    EXPECT_GT(wheel->turn(), turned) << "a click while spinning does not stop the wheel";
    app.run("frames 200");
    ASSERT_EQ(wheel->button(), SpinButton::Stopped);
    ASSERT_EQ(counter.given.size(), 1u);
    EXPECT_EQ(counter.value, counter.given[0]) << "the reward replaces what the counter held";
    EXPECT_TRUE(wheel->shown());
    app.run("click button_Wheel");
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(wheel->shown());
}

TEST_F(HelpWheelTest, ItsSoundsAreTheClickTheTurningAndTheBell) {
    app.run("frames 1");
    app.root().createPremadeSounds();
    open();
    // Sounds made before the spin are dropped, so the list compared below holds only what the
    // click and the turning cause.
    app.audio().events.clear();
    // Four hundred frames outlast even the fastest start, so the wheel has stopped whatever speed
    // was drawn.
    app.run("click button_Wheel\nframes 400");
    const std::vector<std::string> expected{"Teck_02", "Wheel", "stop all", "Bell"};
    EXPECT_EQ(app.audio().events, expected);
}

TEST_F(HelpWheelTest, ClosingWhileSpinningWinsNothingAndStopsTheWheel) {
    for (const char* way : {"Close", "NO"}) {
        SCOPED_TRACE(way);
        counter = {};
        wheel = std::make_unique<HelpWheel>(app.root(), variant, counter);
        open();
        app.run(std::string("click button_Wheel\nframes 30\nclick ") + way);
        EXPECT_FALSE(wheel->shown());
        // The angle is taken after closing, so any movement in the frames that follow would show
        // as a difference.
        const double turned = wheel->turn();
        app.run("frames 400");
        EXPECT_EQ(wheel->turn(), turned);
        EXPECT_TRUE(counter.given.empty());
        EXPECT_EQ(collected, 0) << "closing makes no call to the game";
        EXPECT_EQ(app.audio().events.back(), "stop all");
    }
}

TEST_F(HelpWheelTest, ClosingAfterTheStopKeepsWhatWasWon) {
    open();
    app.run("click button_Wheel\nframes 400\nclick Close");
    EXPECT_FALSE(wheel->shown());
    ASSERT_EQ(counter.given.size(), 1u);
    EXPECT_GE(counter.value, 1);
    EXPECT_LE(counter.value, 5);
    EXPECT_EQ(collected, 0);
}

TEST_F(HelpWheelTest, TheWonNumberSwellsAndTheOthersHide) {
    open();
    app.run("click button_Wheel\nframes 400");
    for (int k = 1; k <= 5; ++k) {
        const nlohmann::json number = app.shown("number_" + std::to_string(k));
        EXPECT_EQ(number.is_null(), k != counter.value) << "number " << k;
        if (k == counter.value) {
            // A look above 1 means that the number's picture has moved on from its first look,
            // which is how the swelling is seen here.
            EXPECT_GT(number["look"].get<int>(), 1);
        }
    }
}

TEST_F(HelpWheelTest, YesTakesTheOfferAwayAndStartsTheWait) {
    open();
    EXPECT_FALSE(app.shown("YesNoAdsMove").is_null());
    EXPECT_TRUE(app.shown("SymbolNoADS").is_null());
    app.run("click YES\nframes 1");
    for (const char* name : {"YesNoAdsMove", "YES", "NO"})
        EXPECT_TRUE(app.shown(name).is_null()) << name;
    EXPECT_TRUE(wheel->shown());
    // The panel is looked up inside the wheel's own picture, and its look above 1 after a single
    // frame shows that it is already running.
    const auto wait = wheel->picture()->part<engine::Picture>("waitPanelS");
    ASSERT_TRUE(wait);
    EXPECT_GT(wait->look(), 1);
}

TEST_F(HelpWheelTest, EachVariantCarriesItsOwnName) {
    open();
    EXPECT_FALSE(app.shown("MORE_HELP_C").is_null());
    CountingCounter hexagon;
    HelpWheel other(app.root(), helpwheel::Variant::Hexagon, hexagon);
    // The first wheel comes off before the second opens, so the two name checks at the end see the
    // hexagon's wheel alone. The empty callback is enough because this test never collects.
    wheel->takeOff();
    other.open({});
    EXPECT_FALSE(app.shown("MORE_HELP_H").is_null());
    EXPECT_TRUE(app.shown("MORE_HELP_C").is_null());
}

TEST_F(HelpWheelTest, LeavingThePageWhileItTurnsTakesItAway) {
    open();
    app.run("click button_Wheel\nframes 10");
    // Destroying the object in mid-spin is the point of the test: a frame handler left behind
    // would run on a dead wheel during the frames that follow, or still give a reward.
    wheel.reset();
    app.run("frames 400");
    EXPECT_TRUE(app.shown("MORE_HELP_C").is_null());
    EXPECT_TRUE(counter.given.empty());
}

} // namespace
