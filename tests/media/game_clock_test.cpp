// game_clock_test.cpp: the countdown and count-up of the game clock, driven by the runtime's logic frames.
#include "media/game_clock.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "media_fakes.h"

namespace {

using media_test::HeadlessRuntime;

// Drives a real clock through a headless runtime, frame by frame, so no test waits on real time.
// Tests start a run, advance whole seconds with ticks(), then compare the display text, the
// recorded sounds and the shared playing flag. The clock clears that flag when a countdown runs
// out and nothing here sets it back, so a test that plays on must set it to true itself.
class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.setDisplay(display);
        // Drops whatever construction recorded, so that the events hold only what the test itself
        // causes.
        host.audio.events.clear();
    }

    // One clock tick is a whole second of logic frames.
    void ticks(int n) {
        for (int i = 0; i < n * host.runtime.fps(); ++i)
            host.runtime.runFrame();
    }

    // Runs ticks one at a time until play ends; the number of ticks play lasted, or 0 if it did not end.
    int ticksUntilPlayEnds(int limit = 200) {
        // Needs playing to be true on entry: if it is already false, the loop returns 1 after a
        // single tick.
        for (int n = 1; n <= limit; ++n) {
            ticks(1);
            if (!playing) return n;
        }
        return 0;
    }

    // Declaration order matters: sounds and clock are built from the members above them.
    HeadlessRuntime host;
    media::Sounds sounds{host.runtime};
    bool playing = true;
    media::GameClock clock{host.runtime, sounds, playing};
    std::shared_ptr<engine::TextField> display = std::make_shared<engine::TextField>("clock");
};

TEST_F(GameClockTest, CountdownShowsEachSecondAndEndsOnTheSixtiethTick) {
    clock.startCountdown();
    // Stops one frame short of a second, so the next single frame must bring the first tick.
    for (int i = 0; i < host.runtime.fps() - 1; ++i)
        host.runtime.runFrame();
    EXPECT_EQ(display->text(), "00:00") << "no tick before a whole second";
    host.runtime.runFrame();
    EXPECT_EQ(display->text(), "00:59");

    // With the first tick above this makes 59, leaving one second of the 60.
    ticks(58);
    EXPECT_EQ(display->text(), "00:01");
    EXPECT_TRUE(playing);
    EXPECT_TRUE(clock.timer->running());

    ticks(1);
    EXPECT_EQ(display->text(), "00:00");
    EXPECT_FALSE(playing);
    EXPECT_FALSE(clock.timer->running());
    EXPECT_EQ(clock.minutes, 0);
    EXPECT_EQ(clock.seconds, 0);

    // Raised again by hand so that a late tick, if one came, would show by clearing it.
    playing = true;
    ticks(5);
    EXPECT_TRUE(playing) << "a stopped clock ends nothing";
    EXPECT_EQ(display->text(), "00:00");
}

TEST_F(GameClockTest, CountdownTicksOnItsLastNineSecondsThenSoundsTheEndOnce) {
    clock.startCountdown();
    for (int tick = 1; tick <= 65; ++tick) {
        SCOPED_TRACE(tick);
        ticks(1);
        std::vector<std::string> expected;
        // Tick 51 leaves 60 - 51 = 9 seconds and tick 59 leaves 1. Tick 60 has only the end sound,
        // and ticks 61 to 65 expect silence.
        if (tick >= 51 && tick <= 59) expected = {"SECAND"};
        if (tick == 60) expected = {"time_end"};
        EXPECT_EQ(host.runtime.takePlayedSounds(), expected);
    }
}

TEST_F(GameClockTest, TimeEndSilencesEverythingBeforeItStarts) {
    clock.startCountdown();
    ticks(60);
    // An ASSERT rather than an EXPECT, because end() - 2 below is invalid with fewer than two
    // events.
    ASSERT_GE(host.audio.events.size(), 2u);
    const std::vector<std::string> last(host.audio.events.end() - 2, host.audio.events.end());
    EXPECT_EQ(last, (std::vector<std::string>{"stop all", "play time_end"}));
    EXPECT_EQ(std::count(host.audio.events.begin(), host.audio.events.end(), "stop all"), 1)
        << "the tick sounds cut nothing off";
}

TEST_F(GameClockTest, CountUpPassesAMinuteAndWrapsAfterAnHourWithoutEndingPlay) {
    clock.startCountUp();
    ticks(60);
    EXPECT_EQ(display->text(), "01:00");
    // 60 + 59 * 60 = 3600 ticks, exactly one hour: the minutes wrap to zero and the carry shows
    // only in the hours.
    ticks(59 * 60);
    EXPECT_EQ(display->text(), "00:00");
    EXPECT_EQ(clock.hours, 1);
    EXPECT_EQ(clock.hoursText, "01");
    EXPECT_TRUE(playing);
    EXPECT_TRUE(clock.timer->running());
    EXPECT_TRUE(host.runtime.takePlayedSounds().empty());
}

TEST_F(GameClockTest, CountUpWrapsAfterADay) {
    clock.hours = 23;
    clock.minutes = 59;
    clock.seconds = 59;
    // Calls the step directly, without the timer, to avoid running a day of frames.
    clock.countUp();
    EXPECT_EQ(clock.hours, 0);
    EXPECT_EQ(display->text(), "00:00");
}

TEST_F(GameClockTest, DisplayPadsValuesBelowTenAndLeavesOutTheHours) {
    struct Case {
        int hours, minutes, seconds;
        const char* shown;
        const char* hoursText;
    };
    // The last case holds 75 seconds, which showTime() must carry over: 75 - 60 = 15, shown as
    // 01:15.
    const Case cases[] = {
        {0, 0, 59, "00:59", "00"}, {0, 1, 5, "01:05", "00"}, {3, 10, 0, "10:00", "03"}, {12, 59, 10, "59:10", "12"},
        {0, 0, 75, "01:15", "00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        clock.hours = c.hours;
        clock.minutes = c.minutes;
        clock.seconds = c.seconds;
        clock.showTime();
        EXPECT_EQ(display->text(), c.shown);
        EXPECT_EQ(clock.text(), c.shown);
        EXPECT_EQ(clock.hoursText, c.hoursText);
    }
}

TEST_F(GameClockTest, OnlyTheLatestDisplayFollowsTheClock) {
    clock.startCountUp();
    ticks(3);
    auto next = std::make_shared<engine::TextField>("clock");
    clock.setDisplay(next);
    EXPECT_EQ(next->text(), "00:03") << "a new display shows the value at once";
    ticks(1);
    EXPECT_EQ(next->text(), "00:04");
    // The replaced field keeps its last text, as the clock no longer writes to it.
    EXPECT_EQ(display->text(), "00:03");
}

TEST_F(GameClockTest, ASecondRunLastsSixtyTicksHoweverTheFirstEnded) {
    struct Case {
        const char* name;
        std::function<void()> firstRun;
    };
    // The second case runs ten ticks past the end, so endRun() meets a clock that has already
    // stopped. The last skips endRun(), so startCountdown() itself must replace the count-up's
    // handler.
    const Case cases[] = {
        {"abandoned countdown",
         [this] {
             clock.startCountdown();
             ticks(10);
             clock.endRun();
         }},
        {"countdown that ran out",
         [this] {
             clock.startCountdown();
             ticks(70);
             clock.endRun();
         }},
        {"long count-up",
         [this] {
             clock.startCountUp();
             ticks(90);
             clock.endRun();
         }},
        {"count-up that was never ended",
         [this] {
             clock.startCountUp();
             ticks(5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.firstRun();
        // A first run or the previous case may have left this false, which would end the count
        // below after one tick.
        playing = true;
        clock.startCountdown();
        // Exactly one handler may remain; a leftover from the first run would also act on each
        // tick.
        EXPECT_EQ(clock.timer->onTick().keys(), std::vector<std::string>{"UpdateTime_2"});
        EXPECT_EQ(ticksUntilPlayEnds(), 60);
        clock.endRun();
    }
}

TEST_F(GameClockTest, EndingARunStopsTheClockAndDetachesItsTick) {
    clock.startCountUp();
    ticks(3);
    clock.endRun();
    EXPECT_FALSE(clock.timer->running());
    EXPECT_TRUE(clock.timer->onTick().empty());
    ticks(5);
    // endRun() leaves the last value on display instead of clearing it.
    EXPECT_EQ(display->text(), "00:03");
}

TEST_F(GameClockTest, EachAddedSecondLengthensPlayByOneTick) {
    struct Case {
        int addAfterTick;
        int added;
    };
    const Case cases[] = {{0, 1}, {30, 1}, {59, 1}, {20, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.added << " added after tick " << c.addAfterTick);
        playing = true;
        clock.startCountdown();
        ticks(c.addAfterTick);
        // Changes the remaining time in mid-run. For {20, 3}, 40 seconds are left and become 43,
        // so play lasts 20 + 43 = 63 ticks.
        clock.seconds += c.added;
        EXPECT_EQ(c.addAfterTick + ticksUntilPlayEnds(), 60 + c.added);
        clock.endRun();
    }
}

TEST_F(GameClockTest, RenewLeavesNothingOfTheOldClock) {
    clock.startCountdown();
    ticks(5);
    // Taken before renew() so that the old timer can be told from the new one and checked as
    // stopped and detached.
    engine::Timer* old = clock.timer.get();
    clock.renew();
    EXPECT_NE(clock.timer.get(), old);
    EXPECT_FALSE(old->running());
    EXPECT_TRUE(old->onTick().empty());
    EXPECT_FALSE(clock.timer->running());
    EXPECT_TRUE(clock.timer->onTick().empty());
    EXPECT_EQ(clock.timer->period(), 1000);
    EXPECT_EQ(clock.timer->repeatCount(), 0);
    EXPECT_EQ(clock.hours, 0);
    EXPECT_EQ(clock.minutes, 0);
    EXPECT_EQ(clock.seconds, 0);

    ticks(70);
    EXPECT_TRUE(playing);
    // renew() zeroes the fields without redrawing, so the text stays at 60 - 5 = 55 seconds even
    // after 70 more.
    EXPECT_EQ(display->text(), "00:55");
    EXPECT_TRUE(host.runtime.takePlayedSounds().empty());
}

TEST_F(GameClockTest, RenewingFromInsideAClockTickIsSafe) {
    int renewals = 0;
    // The handler replaces the very timer that is calling it. It belongs to the old timer and the
    // new one is not started, so three seconds give just one renewal.
    clock.timer->onTick().attach("renew", [&] {
        ++renewals;
        clock.renew();
    });
    clock.timer->start();
    ticks(3);
    EXPECT_EQ(renewals, 1);
    EXPECT_FALSE(clock.timer->running());
}

} // namespace
