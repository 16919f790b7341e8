// timer_test.cpp: timers and the frame tick on virtual time: phase, at most once a frame, start/stop/reset.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine_test::Engine;

// One row of the table below: the input, then what must come out. For {30, 50, 30, {2, 3, 5, 6},
// 20} a frame lasts 33.3 ms, so ticks due at 50, 100, 150 and 200 ms land on frames 2, 3, 5 and 6,
// and 30 frames (1000 ms) hold 20 periods.
struct Cadence {
    int fps;
    double periodMs;
    int frames;
    std::vector<int> firingFrames; ///< the first few frames on which the timer fires
    int count;                     ///< ticks after `frames` frames
};

class TimerCadence : public ::testing::TestWithParam<Cadence> {};

TEST_P(TimerCadence, FiresOnTheFramesItFallsDueAtMostOnceEach) {
    const Cadence& c = GetParam();
    Engine e(c.fps);
    auto timer = e.runtime.makeTimer(c.periodMs);
    std::vector<int> fired;
    timer->onTick().attach("t", [&] { fired.push_back(static_cast<int>(e.runtime.frame())); });
    timer->start();
    e.frames(c.frames);
    EXPECT_EQ(timer->currentCount(), c.count);
    // Must stop the test when too few ticks came, because the iterator sum below would run past
    // the end of `fired`.
    ASSERT_GE(fired.size(), c.firingFrames.size());
    EXPECT_EQ(std::vector<int>(fired.begin(), fired.begin() + static_cast<long>(c.firingFrames.size())),
              c.firingFrames);
}

// In the 10 ms row a hundred periods pass in 30 frames, yet the count is 30, since a frame gives
// one tick at most. In the 250 ms row a frame is 100 ms long, so the due times 250, 500, 750 and
// 1000 ms round up to frames 3, 5, 8 and 10.
INSTANTIATE_TEST_SUITE_P(Cases, TimerCadence,
                         ::testing::Values(Cadence{30, 1000, 90, {30, 60, 90}, 3},
                                           Cadence{30, 100, 30, {3, 6, 9}, 10},
                                           // 50 ms is a frame and a half: the phase is kept, not rounded up.
                                           Cadence{30, 50, 30, {2, 3, 5, 6}, 20},
                                           // Shorter than a frame: once a frame, never a burst.
                                           Cadence{30, 10, 30, {1, 2, 3}, 30},
                                           Cadence{30, 0, 5, {1, 2, 3, 4, 5}, 5},
                                           Cadence{60, 1000, 120, {60, 120}, 2},
                                           Cadence{10, 250, 10, {3, 5, 8, 10}, 4}));

TEST(Timer, ARepeatCountStopsTheTimerAndCompletesOnce) {
    Engine e;
    auto once = e.runtime.makeTimer(100, 1);
    auto thrice = e.runtime.makeTimer(100, 3);
    int completes = 0;
    thrice->onComplete().attach("done", [&] { ++completes; });
    int onceCompletes = 0;
    once->onComplete().attach("done", [&] { ++onceCompletes; });
    once->start();
    thrice->start();
    // Sixty frames are two seconds, room for twenty periods of 100 ms, so a timer that ran past
    // its repeat count would show here.
    e.frames(60);
    EXPECT_EQ(once->currentCount(), 1);
    EXPECT_FALSE(once->running());
    EXPECT_EQ(onceCompletes, 1);
    EXPECT_EQ(thrice->currentCount(), 3);
    EXPECT_FALSE(thrice->running());
    EXPECT_EQ(completes, 1);
    // A finished timer started again counts from zero.
    thrice->start();
    // Three frames make one period of 100 ms.
    e.frames(3);
    EXPECT_EQ(thrice->currentCount(), 1);
}

TEST(Timer, StartingARunningTimerKeepsItsPhase) {
    Engine e;
    auto timer = e.runtime.makeTimer(1000);
    timer->start();
    e.frames(20);
    // A restart here would move the due time from frame 30 to frame 50, and the count at frame 30
    // would still be 0.
    timer->start();
    e.frames(10);
    EXPECT_EQ(timer->currentCount(), 1);
}

TEST(Timer, StopPausesAndStartCountsAFullPeriodFromNow) {
    Engine e;
    auto timer = e.runtime.makeTimer(1000);
    timer->start();
    // Stops halfway through the second period, with one tick counted at frame 30.
    e.frames(45);
    timer->stop();
    e.frames(100);
    EXPECT_EQ(timer->currentCount(), 1);
    timer->start(); // at frame 145: next due at frame 175
    // The 15 frames run before the stop are not credited. If they were, the second tick would come
    // after 15 frames instead of 30.
    e.frames(29);
    EXPECT_EQ(timer->currentCount(), 1);
    e.frames(1);
    EXPECT_EQ(timer->currentCount(), 2);
}

TEST(Timer, ResetStopsAndClearsTheCount) {
    Engine e;
    auto timer = e.runtime.makeTimer(100);
    timer->start();
    e.frames(9);
    // Makes sure there is a count to clear, or the zero below would prove nothing.
    ASSERT_EQ(timer->currentCount(), 3);
    timer->reset();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 0);
    e.frames(30);
    EXPECT_EQ(timer->currentCount(), 0);
}

TEST(Timer, TimersDueInOneFrameFireInOrderOfDueTime) {
    // `early` is made first and has the shorter period, so firing by age or by period would give
    // the opposite order to the one expected.
    Engine e;
    auto early = e.runtime.makeTimer(60);
    auto late = e.runtime.makeTimer(90);
    std::vector<std::string> order;
    early->onTick().attach("t", [&] { order.push_back("early"); });
    late->onTick().attach("t", [&] { order.push_back("late"); });
    late->start();   // due at 90 ms
    e.frames(1);     // 33.3 ms
    early->start();  // due at 93.3 ms
    e.frames(2);     // 100 ms: both due in this frame
    EXPECT_EQ(order, (std::vector<std::string>{"late", "early"}));
}

TEST(Timer, ATickHandlerMayEndItsOwnTimerOrStartAnother) {
    Engine e;
    auto doomed = e.runtime.makeTimer(100, 2);
    auto started = e.runtime.makeTimer(100);
    int completes = 0;
    doomed->onComplete().attach("c", [&] { ++completes; });
    // The handler destroys the timer that is calling it, so the engine has to get through the rest
    // of that call without the timer. With a repeat count of 2 the timer is gone after its first
    // tick, which is why its completion never comes.
    doomed->onTick().attach("t", [&] {
        started->start();
        doomed.reset();
    });
    doomed->start();
    e.frames(3);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(started->running());
    EXPECT_EQ(started->currentCount(), 0); // started during the frame: its first period begins now
    e.frames(3);
    EXPECT_EQ(started->currentCount(), 1);
}

TEST(Timer, ACompleteHandlerMayEndItsOwnTimer) {
    Engine e;
    auto once = e.runtime.makeTimer(100, 1);
    int ticks = 0;
    once->onTick().attach("t", [&] { ++ticks; });
    // Completion follows the last tick, so the tick is already counted when the handler destroys
    // the timer.
    once->onComplete().attach("end", [&] { once.reset(); });
    once->start();
    e.frames(10);
    EXPECT_EQ(once, nullptr);
    EXPECT_EQ(ticks, 1);
    // The runtime must also drop its own record of a timer destroyed during a callback.
    EXPECT_EQ(e.runtime.timers().liveTimers(), 0u);
}

TEST(FrameTick, RunsBeforeTheTimersOfItsFrameAndDrivesLogicTime) {
    Engine e;
    std::vector<std::string> order;
    auto timer = e.runtime.makeTimer(100);
    timer->onTick().attach("t", [&] { order.push_back("timer@" + std::to_string(e.runtime.frame())); });
    e.runtime.frameTick().attach("tick", [&] {
        // Logs only the frame in which the 100 ms timer first fires, so the first two entries show
        // which of the two ran first.
        if (e.runtime.frame() == 3) order.push_back("tick@3");
    });
    timer->start();
    e.frames(30);
    EXPECT_EQ(order.at(0), "tick@3");
    EXPECT_EQ(order.at(1), "timer@3");
    // The comparison tolerates just a few units in the last place, so rounding must not build up
    // over the thirty frames.
    EXPECT_DOUBLE_EQ(e.runtime.nowMs(), 1000.0);
}

TEST(FrameTick, HandlersSeeTheirFramesTimeAndTimersTheyStartRunAFullPeriod) {
    Engine e;
    auto timer = e.runtime.makeTimer(1000, 1);
    int firedAt = 0;
    std::vector<double> seen;
    timer->onTick().attach("t", [&] { firedAt = static_cast<int>(e.runtime.frame()); });
    e.runtime.frameTick().attach("start", [&] {
        seen.push_back(e.runtime.nowMs());
        // Frame 30's timers have yet to run at this point. The new timer counts from this frame's
        // time, 1000 ms, so it falls due at 2000 ms, which is frame 60.
        if (e.runtime.frame() == 30) timer->start();
    });
    e.frames(90);
    EXPECT_DOUBLE_EQ(seen.at(2), 100.0); // frame 3
    EXPECT_EQ(firedAt, 60);              // as one started between frames 30 and 31 would
}

TEST(FrameTick, TheSetLocalDateMovesOnWithLogicTime) {
    Engine e;
    e.runtime.setLocalNow({2026, 12, 31, 23, 59, 59});
    // 29 frames are 966.7 ms, and a part of a second does not show. The 30th completes it and
    // carries through every field up to the year.
    e.frames(29);
    EXPECT_EQ(e.runtime.localNow().iso(), "2026-12-31T23:59:59");
    e.frames(1);
    EXPECT_EQ(e.runtime.localNow().iso(), "2027-01-01T00:00:00");
}

TEST(FrameTick, TheLocalDateStopsAtTheLastMomentAFourDigitYearHolds) {
    Engine e;
    e.runtime.setLocalNow({9999, 12, 31, 23, 59, 58});
    e.frames(30);
    EXPECT_EQ(e.runtime.localNow().iso(), "9999-12-31T23:59:59");
    // Ten more seconds would reach the year 10000, so the date has to hold still instead.
    e.frames(300);
    EXPECT_EQ(e.runtime.localNow().iso(), "9999-12-31T23:59:59") << "a date that could not be read back";
}

} // namespace
