// sounds_test.cpp: each sound operation starts its asset once, and only some silence everything first.
#include "media/sounds.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "media_fakes.h"

namespace {

using media_test::HeadlessRuntime;

class SoundsTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so whatever building the runtime and the sounds put
    // into the event list is dropped, and a test sees only its own events.
    void SetUp() override { host.audio.events.clear(); }
    HeadlessRuntime host;
    // This stays below host: members are built in the order they are declared, and the sounds need
    // a runtime that already exists.
    media::Sounds sounds{host.runtime};
};

// One row of the table below. The play method is held as a member pointer, so that one loop can
// call them all on the fixture's sounds.
struct Operation {
    const char* name;
    void (media::Sounds::*play)();
    const char* asset;
    bool stopsAllFirst;
};

// The last column decides the expected events: playButton must give "stop all" and then "play
// SButton", while playTap gives "play click1" alone.
const Operation kOperations[] = {
    {"sound_Button", &media::Sounds::playButton, "SButton", true},
    {"sound_time_end", &media::Sounds::playTimeUp, "time_end", true},
    {"sound_Clock_Secand", &media::Sounds::playLastSecondTick, "SECAND", false},
    {"sound_click1", &media::Sounds::playTap, "click1", false},
    {"sound_click3", &media::Sounds::playSoftTap, "click3", false},
    {"sound_true1", &media::Sounds::playRight, "true1", false},
    {"sound_false1", &media::Sounds::playWrong, "false1", false},
    {"sound_True", &media::Sounds::playChime, "True", false},
    {"sound_BEEL2", &media::Sounds::playSmallBell, "BELL2", false},
    {"sound_SbuttonShot", &media::Sounds::playSwipe, "SbuttonShot", true},
    {"sound_Hexa", &media::Sounds::playMerge, "HexaSound", false},
    {"sound_Hexa_change", &media::Sounds::playToolClick, "click4", false},
    {"good_sound", &media::Sounds::playLevelFinished, "Good_End", true},
    {"Bell_sound", &media::Sounds::playBell, "Bell", true},
    {"Wheel_sound", &media::Sounds::playWheelTurning, "Wheel", false},
};

TEST_F(SoundsTest, EachOperationStartsItsRegisteredAssetOnce) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        host.audio.events.clear();
        // The names noted so far are taken out and thrown away, so that the check below sees only
        // what this operation played.
        host.runtime.takePlayedSounds();
        (sounds.*op.play)();
        std::vector<std::string> expected;
        // The order matters: a stop after the play would silence the sound just started.
        if (op.stopsAllFirst) expected.push_back("stop all");
        expected.push_back(std::string("play ") + op.asset);
        EXPECT_EQ(host.audio.events, expected);
        EXPECT_EQ(host.runtime.takePlayedSounds(), std::vector<std::string>{op.asset});
        EXPECT_TRUE(host.audio.added.contains(op.asset)) << op.asset << " is not in the bank";
    }
}

TEST_F(SoundsTest, PremadeSoundsPlayOnlyOnceMadeAndStopNothing) {
    struct Case {
        media::PremadeSound media::Sounds::*sound;
        const char* asset;
    };
    const Case cases[] = {{&media::Sounds::letterPick, "Button_Sound"},
                          {&media::Sounds::levelButton, "Teck_02"},
                          {&media::Sounds::wordFound, "Word_is_correct"},
                          {&media::Sounds::nextLevel, "Word_R"}};
    // Before createPremade() a play must be a quiet no-op, not an error.
    for (const Case& c : cases)
        (sounds.*c.sound).play();
    EXPECT_TRUE(host.audio.events.empty());

    sounds.createPremade();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        host.audio.events.clear();
        (sounds.*c.sound).play();
        // The whole event list is compared, so a "stop all" before or after the play would fail
        // here too.
        EXPECT_EQ(host.audio.events, std::vector<std::string>{std::string("play ") + c.asset});
        EXPECT_TRUE(host.audio.added.contains(c.asset));
    }
}

TEST_F(SoundsTest, EachPadPlaysItsOwnNoteAndOtherNumbersNothing) {
    // Pads 0 and 7 lie just outside the range of 1 to 6. Eight calls must therefore leave six
    // names, in pad order.
    for (int pad = 0; pad <= 7; ++pad)
        sounds.playNote(pad);
    const std::vector<std::string> expected{"Note1", "Note2", "Note3", "Note4", "Note5", "Note6"};
    EXPECT_EQ(host.runtime.takePlayedSounds(), expected);
    for (const auto& note : expected)
        EXPECT_TRUE(host.audio.added.contains(note)) << note;
    EXPECT_EQ(std::count(host.audio.events.begin(), host.audio.events.end(), "stop all"), 0);
}

} // namespace
