// sound_bank_test.cpp: every synthesised effect is there, short, soft at the start, at a safe level, and distinct.
#include "media/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace {

// The bank is synthesised on the first call and kept until the process ends, so the references
// that sound() hands out stay valid across tests.
const std::vector<media::NamedSound>& bank() {
    static const std::vector<media::NamedSound> sounds = media::synthesiseSoundBank();
    return sounds;
}

// An unknown name throws, so a misspelt one fails its test instead of measuring some other sound.
const engine::SoundData& sound(const std::string& name) {
    for (const auto& entry : bank())
        if (entry.name == name) return entry.sound;
    throw std::runtime_error("no sound " + name);
}

// For example, 2205 samples at a rate of 22050 give 100 ms.
double durationMs(const engine::SoundData& s) { return 1000.0 * static_cast<double>(s.samples.size()) / s.rate; }

float peakOf(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0;
    // The end is clamped to the sample count, so a stretch longer than the sound is allowed. An
    // empty stretch gives a peak of 0.
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Sign changes per sample over a stretch: twice the pitch of a plain tone, divided by the rate.
double crossingRate(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    // Zero counts as positive, so a fall from 0.1 to 0 is no crossing. Unlike in peakOf, nothing
    // is clamped here: the stretch must lie inside the samples and must not be empty, since its
    // length is the divisor.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    return static_cast<double>(crossings) / static_cast<double>(to - from);
}

TEST(SoundBank, HoldsEveryAssetOnce) {
    const std::set<std::string> expected{
        "SButton", "time_end", "SECAND", "click1",       "click3",  "true1",           "false1",
        "True",    "BELL2",    "SbuttonShot", "HexaSound", "click4", "Good_End", "Bell",
        "Wheel",   "Button_Sound", "Teck_02", "Word_is_correct", "Word_R", "Note1", "Note2",
        "Note3",   "Note4",    "Note5",  "Note6"};
    std::multiset<std::string> names;
    for (const auto& entry : bank()) names.insert(entry.name);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    // The comparison of sets cannot see a repeated name. With 25 expected names, one repeat makes
    // the multiset 26 long, and this check fails.
    EXPECT_EQ(names.size(), expected.size()) << "a name appears twice";
}

TEST(SoundBank, EveryEffectIsShortSoftAtBothEndsAndPeaksAtMinusSixDecibels) {
    for (const auto& [name, s] : bank()) {
        SCOPED_TRACE(name);
        ASSERT_GT(s.rate, 0);
        ASSERT_FALSE(s.samples.empty());
        // The wheel's ratchet runs for the whole of the shortest spin; every other effect is a short one.
        const double longest = name == "Wheel" ? 6000 : 400;
        EXPECT_GE(durationMs(s), 60);
        EXPECT_LE(durationMs(s), longest);
        EXPECT_TRUE(std::all_of(s.samples.begin(), s.samples.end(), [](float v) { return std::isfinite(v); }));
        const float peak = peakOf(s.samples, 0, s.samples.size());
        // The small allowance covers float rounding when a sound is scaled to its peak.
        EXPECT_LE(peak, media::kPeakLevel + 1e-6f);
        EXPECT_GT(peak, 0.1f);
        // Half a millisecond in whole samples: 22050 / 2000 gives 11. Within that stretch the
        // sound may reach only a tenth of its own peak.
        const auto halfMs = static_cast<std::size_t>(s.rate / 2000);
        EXPECT_LT(std::abs(s.samples.front()), 1e-3f);
        EXPECT_LT(peakOf(s.samples, 0, halfMs), 0.1f * peak) << "starts with a click";
        EXPECT_LT(std::abs(s.samples.back()), 1e-3f) << "ends with a click";
    }
}

TEST(SoundBank, EffectsArePairwiseDifferent) {
    for (std::size_t a = 0; a < bank().size(); ++a) {
        // Starting after a compares each pair once and never a sound with itself; 25 sounds make
        // 300 pairs.
        for (std::size_t b = a + 1; b < bank().size(); ++b) {
            const auto& x = bank()[a].sound.samples;
            const auto& y = bank()[b].sound.samples;
            double difference = 0;
            // Past the end of the shorter sound its samples count as 0, so the longer one's tail
            // adds to the difference.
            for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i)
                difference += std::abs((i < x.size() ? x[i] : 0.0f) - (i < y.size() ? y[i] : 0.0f));
            // Measured against the shorter one, so that a long, mostly quiet effect is not judged by its silences.
            EXPECT_GT(difference / static_cast<double>(std::min(x.size(), y.size())), 0.01)
                << bank()[a].name << " sounds like " << bank()[b].name;
        }
    }
}

TEST(SoundBank, RightAnswersRiseAndWrongAnswersFall) {
    struct Case {
        const char* name;
        bool rises;
    };
    for (const Case c : {Case{"true1", true}, Case{"false1", false}}) {
        SCOPED_TRACE(c.name);
        const auto& s = sound(c.name).samples;
        // The division rounds down, and the last stretch takes the remainder: 1000 samples give
        // 333 for the first and 334 for the last. crossingRate divides by the length, so the two
        // stay comparable.
        const std::size_t third = s.size() / 3;
        const double first = crossingRate(s, 0, third);
        const double last = crossingRate(s, 2 * third, s.size());
        if (c.rises)
            EXPECT_GT(last, 1.2 * first);
        else
            EXPECT_LT(last, 0.8 * first);
    }
}

TEST(SoundBank, TheSixNotesClimbAScale) {
    double previous = 0;
    for (int n = 1; n <= 6; ++n) {
        const auto& s = sound("Note" + std::to_string(n)).samples;
        const double rate = crossingRate(s, 0, s.size() / 2);
        // A semitone in equal temperament is a step of about 5.9%, so a margin of 5% lets
        // neighbouring notes be that close but no closer. The first note only has to have some
        // pitch, as previous starts at 0.
        EXPECT_GT(rate, previous * 1.05) << "Note" << n;
        previous = rate;
    }
}

TEST(SoundBank, IsTheSameOnEveryRun) {
    // This is a second synthesis, not the kept bank. The samples are compared exactly, so any
    // random or time-based input to the synthesis would show here.
    const auto again = media::synthesiseSoundBank();
    ASSERT_EQ(again.size(), bank().size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].sound.samples, bank()[i].sound.samples);
}

} // namespace
