// sdl_audio_test.cpp: the SDL_mixer output, on SDL's dummy device so that it runs without sound hardware.
#include "platform/sdl_audio.h"

#include <cstdlib>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "media/sound_bank.h"
#include "platform/background_audio.h"

namespace {

// The driver name has to be in the environment before the open, because SDL reads SDL_AUDIODRIVER
// when its audio part starts. The last argument of 1 replaces the value an earlier test left in
// the same process.
std::unique_ptr<platform::SdlAudio> openWithDriver(const char* driver, std::string& error) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return platform::SdlAudio::open(error);
}

TEST(SdlAudio, OpenGivesNothingAndSaysWhyWithoutADevice) {
    std::string error;
    EXPECT_EQ(openWithDriver("no-such-device", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SdlAudio, OverlappingEffectsDoNotCutEachOtherOff) {
    std::string error;
    auto audio = openWithDriver("dummy", error);
    ASSERT_NE(audio, nullptr) << error;
    media::registerSoundBank(*audio);
    // SDL_mixer starts with 8 channels, so a count of 20 can be reached only if the output asked
    // for more.
    for (int i = 0; i < 20; ++i) audio->play("Wheel");
    EXPECT_EQ(Mix_Playing(-1), 20);
    audio->stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudio, MutingSilencesEveryChannelButKeepsPlaying) {
    std::string error;
    auto audio = openWithDriver("dummy", error);
    ASSERT_NE(audio, nullptr) << error;
    media::registerSoundBank(*audio);
    audio->setMuted(true);
    EXPECT_TRUE(audio->muted());
    audio->play("Wheel");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    audio->setMuted(false);
    EXPECT_FALSE(audio->muted());
    // Asked for channel -1, Mix_Volume gives the average over the channels, and a volume of -1
    // changes nothing. The average reaches the maximum only when no channel was left muted.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
}

TEST(SdlAudio, ReplacingAPlayingSoundAndUnknownNamesAreHarmless) {
    std::string error;
    auto audio = openWithDriver("dummy", error);
    ASSERT_NE(audio, nullptr) << error;
    // 22050 samples at 22050 a second last one second, long enough to be still playing when the
    // channels are counted.
    const engine::SoundData tone{std::vector<float>(22050, 0.25f), 22050};
    audio->add("tone", tone);
    audio->play("tone");
    audio->add("tone", tone);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the replaced sound stops";
    audio->play("tone");
    audio->play("nothing by this name");
    audio->add("empty", {});
    audio->play("empty");
    // Only the tone holds a channel: the unknown name and the sound without samples start nothing.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(BackgroundAudio, OpensAndMakesTheSoundsOnItsWorkerThenPlaysThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool failed = false;
    // The callback writes to a local by reference, so that local is declared first and outlives
    // the audio object.
    platform::BackgroundAudio audio([&failed](const std::string&) { failed = true; });
    audio.setMuted(true); // before the device is open: it opens muted
    media::registerSoundBank(audio);
    audio.waitUntilSettled();
    ASSERT_FALSE(failed);
    audio.play("Wheel");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    const engine::SoundData tone{std::vector<float>(22050, 0.25f), 22050};
    audio.add("tone", tone); // after the worker has ended: made at once
    audio.play("tone");
    // The wheel is still turning, so the tone is the second channel.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(BackgroundAudio, WithoutADeviceItSaysWhyOnceAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    int failures = 0;
    std::string why;
    platform::BackgroundAudio audio([&](const std::string& reason) {
        ++failures;
        why = reason;
    });
    media::registerSoundBank(audio);
    audio.waitUntilSettled();
    audio.play("Wheel");
    audio.setMuted(true);
    EXPECT_TRUE(audio.muted());
    // The play and the mute after the failed open must not report it again.
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(why.empty());
}

} // namespace
