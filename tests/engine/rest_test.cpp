// rest_test.cpp: which logic frames a resting runner may run late, and that running them late changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine::Runtime;
using engine_test::Engine;

TEST(Rest, FramesMayRunLateOnlyWhileNothingNeedsItsFrame) {
    Engine e;
    EXPECT_EQ(e.runtime.framesAtRest(), Runtime::kNoLimit) << "nothing waits at all";

    // At 30 logic frames a second, 1000 ms is 30 frames, so 29 may run late before the one that
    // fires the timer. After 25 of them have run, 4 are left.
    auto timer = e.runtime.makeTimer(1000);
    timer->start();
    EXPECT_EQ(e.runtime.framesAtRest(), 29u) << "the timer's frame, the 30th, must come in time";
    e.frames(25);
    EXPECT_EQ(e.runtime.framesAtRest(), 4u);
    timer->stop();

    // An ordinary tick handler needs its frame on time, so even an empty one brings the limit to
    // 0. It is detached again so that the polling step below is measured alone.
    e.runtime.frameTick().attach("every frame", [] {});
    EXPECT_EQ(e.runtime.framesAtRest(), 0u);
    e.runtime.frameTick().detach("every frame");

    e.runtime.attachPollingTick("date check", [] {});
    EXPECT_EQ(e.runtime.framesAtRest(), 30u) << "polling work waits at most a second";
    e.runtime.frameTick().detach("date check");

    auto strip = e.piece("Strip");
    strip->play();
    EXPECT_EQ(e.runtime.framesAtRest(), 0u);
    strip->stop();
    EXPECT_EQ(e.runtime.framesAtRest(), Runtime::kNoLimit);
}

TEST(Rest, PollingTimersWaitForTheNextWakeUpAndInputKeepsTheRunnerAwake) {
    Engine e;
    auto poll = e.runtime.makeTimer(250);
    poll->setPolling(true);
    poll->start();
    // 250 ms is 8 frames when rounded up, yet the answer is 30: a polling timer does not shorten
    // the rest to its own due time.
    EXPECT_EQ(e.runtime.framesAtRest(), 30u);
    auto timer = e.runtime.makeTimer(200, 1);
    timer->start();
    // 200 ms is 6 frames, so 5 may pass before the one that fires the timer.
    EXPECT_EQ(e.runtime.framesAtRest(), 5u) << "a timer that wakes comes first";

    e.runtime.pointerDown({5, 5});
    // The limit is read before each frame runs, so the 15 checks cover the half second from the
    // press itself.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(e.runtime.framesAtRest(), 0u) << "frame " << i << " after the press";
        e.frames(1);
    }
    EXPECT_GT(e.runtime.framesAtRest(), 0u) << "half a second later it rests again";
}

// What a run observes: the frame and logic time of every tick, timer and look change.
struct Observed {
    std::vector<std::string> events;
    void note(const std::string& what, const Runtime& r) {
        events.push_back(what + "@" + std::to_string(r.frame()) + "/" + std::to_string(r.nowMs()));
    }
};

TEST(Rest, FramesRunInABatchGiveTheSameRunAsFramesRunOneByOne) {
    struct Case {
        const char* name;
        bool pollingTick;
        bool playing;
    };
    for (const Case& c : {Case{"timers only", false, false}, Case{"a polling tick", true, false},
                          Case{"an animation", false, true}}) {
        SCOPED_TRACE(c.name);
        // Each call builds its own engine and log, so the two runs compared below share no state
        // and differ only in how the 45 frames are driven.
        auto play = [&c](bool batched) {
            Engine e;
            Observed seen;
            auto once = e.runtime.makeTimer(700, 1);
            // 90 ms is 2.7 frames, so this timer falls due between frames and would show a batch
            // that rounds differently.
            auto often = e.runtime.makeTimer(90);
            once->onTick().attach("once", [&] { seen.note("once", e.runtime); });
            often->onTick().attach("often", [&] { seen.note("often", e.runtime); });
            once->start();
            often->start();
            if (c.pollingTick) e.runtime.attachPollingTick("poll", [&] { seen.note("poll", e.runtime); });
            auto strip = e.piece("Strip");
            if (c.playing) strip->play();
            if (batched) {
                e.runtime.runFrames(45);
            } else {
                e.frames(45);
            }
            // The strip's final look joins the log, so the animation case also compares where the
            // playback ended.
            seen.note("look " + std::to_string(strip->look()), e.runtime);
            return seen.events;
        };
        EXPECT_EQ(play(true), play(false));
    }
}

TEST(Rest, ABatchStopsWhenAQuitIsAskedFor) {
    Engine e;
    auto timer = e.runtime.makeTimer(100, 1);
    timer->onTick().attach("quit", [&e] { e.runtime.requestQuit(); });
    timer->start();
    e.runtime.runFrames(100);
    // 100 ms is 3 frames. The batch of 100 ends after the frame in which the quit was asked for.
    EXPECT_EQ(e.runtime.frame(), 3u);
}

} // namespace
