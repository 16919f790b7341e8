// sound_bank.cpp: the recipes of the game's sound effects and the synthesiser that renders them.
#include "media/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace media {

namespace {

constexpr int kRate = 44100;
constexpr double kEndFadeMs = 5; // every effect ends on silence, even where a layer is cut short

// The pitches the melodic effects use (equal temperament, A4 = 440 Hz).
constexpr double kG4 = 392.00;
constexpr double kA4 = 440.00;
constexpr double kC5 = 523.25;
constexpr double kD5 = 587.33;
constexpr double kE5 = 659.26;
constexpr double kG5 = 783.99;
constexpr double kA5 = 880.00;
constexpr double kB5 = 987.77;
constexpr double kC6 = 1046.50;
constexpr double kD6 = 1174.66;
constexpr double kE6 = 1318.51;
constexpr double kG6 = 1567.98;

enum class Wave { Sine, Triangle, Noise };

// One voice of an effect: an oscillator, or low-passed noise, under a soft rise and an exponential fall,
// sounding once or struck again and again (a ratchet, a repeated beep).
struct Layer {
    Wave wave = Wave::Sine;
    double atMs = 0;      // onset within the effect
    double lengthMs = 0;  // from the onset to silence
    double fromHz = 0;    // pitch at the onset; for noise, the low-pass cut-off
    double toHz = 0;      // pitch at the end of the layer, glided exponentially; 0 holds fromHz
    double level = 1;     // loudness beside the other layers
    double attackMs = 4;  // a raised-cosine rise, so that no effect starts with a click
    double decayMs = 1e9; // time constant of the fall after the rise
    int strikes = 1;
    double everyMs = 0;   // from one strike to the next
    double slowing = 1;   // each gap is this many times the one before
    double fading = 1;    // each strike is this many times as loud as the one before
};

struct Recipe {
    const char* name;
    double lengthMs;
    std::vector<Layer> layers;
};

// A struck note: a fundamental with a quiet octave that dies away sooner.
std::vector<Layer> chime(double atMs, double lengthMs, double hz, double decayMs) {
    return {{.atMs = atMs, .lengthMs = lengthMs, .fromHz = hz, .decayMs = decayMs},
            {.atMs = atMs, .lengthMs = lengthMs, .fromHz = 2 * hz, .level = 0.2, .decayMs = decayMs / 2}};
}

// A bar of a mallet instrument: the fundamental and the high fourth partial of a tuned bar.
std::vector<Layer> malletNote(double hz) {
    return {{.lengthMs = 400, .fromHz = hz, .decayMs = 140},
            {.lengthMs = 400, .fromHz = 2 * hz, .level = 0.1, .decayMs = 60},
            {.lengthMs = 80, .fromHz = 3.9 * hz, .level = 0.15, .decayMs = 15}};
}

// A bell: inharmonic partials, the higher ones fading first.
std::vector<Layer> bell(double hz, const std::vector<double>& ratios) {
    std::vector<Layer> layers;
    double level = 1;
    double decay = 240;
    for (double ratio : ratios) {
        layers.push_back({.lengthMs = 400, .fromHz = hz * ratio, .level = level, .attackMs = 3, .decayMs = decay});
        level *= 0.55;
        decay *= 0.6;
    }
    return layers;
}

std::vector<Layer> join(std::vector<std::vector<Layer>> parts) {
    std::vector<Layer> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Recipe> recipes() {
    const Layer ratchetClick{.wave = Wave::Noise, .lengthMs = 18, .fromHz = 3000, .attackMs = 3, .decayMs = 4,
                             .strikes = 46, .everyMs = 55, .slowing = 1.035, .fading = 0.985};
    Layer ratchetTone = ratchetClick;
    ratchetTone.wave = Wave::Sine;
    ratchetTone.fromHz = 1700;
    ratchetTone.level = 0.5;
    return {
        {"SButton", 70,
         {{.lengthMs = 60, .fromHz = 1400, .toHz = 1000, .attackMs = 3, .decayMs = 10},
          {.wave = Wave::Noise, .lengthMs = 40, .fromHz = 3500, .toHz = 1500, .level = 0.5, .attackMs = 3,
           .decayMs = 5}}},
        // A gentle three-beep alarm: a triangle with a soft fifth above and an octave below.
        {"time_end", 400,
         {{.wave = Wave::Triangle, .lengthMs = 100, .fromHz = kA5, .attackMs = 6, .decayMs = 200, .strikes = 3,
           .everyMs = 135},
          {.lengthMs = 100, .fromHz = kE6, .level = 0.35, .attackMs = 6, .decayMs = 120, .strikes = 3,
           .everyMs = 135},
          {.lengthMs = 100, .fromHz = kA4, .level = 0.4, .attackMs = 6, .decayMs = 200, .strikes = 3,
           .everyMs = 135}}},
        {"SECAND", 60,
         {{.lengthMs = 50, .fromHz = 2000, .toHz = 1800, .attackMs = 3, .decayMs = 8},
          {.lengthMs = 30, .fromHz = 5200, .level = 0.3, .attackMs = 3, .decayMs = 3}}},
        {"click1", 80,
         {{.lengthMs = 70, .fromHz = 900, .toHz = 600, .attackMs = 3, .decayMs = 18},
          {.wave = Wave::Noise, .lengthMs = 30, .fromHz = 2000, .level = 0.25, .attackMs = 3, .decayMs = 4}}},
        {"click3", 110,
         {{.wave = Wave::Triangle, .lengthMs = 100, .fromHz = kE5, .attackMs = 3, .decayMs = 30},
          {.lengthMs = 60, .fromHz = kE6, .level = 0.3, .attackMs = 3, .decayMs = 12}}},
        // Right: a fifth upwards. Wrong: a slow slide down an octave.
        {"true1", 300, join({chime(0, 130, kC6, 80), chime(120, 180, kG6, 100)})},
        {"false1", 300,
         {{.wave = Wave::Triangle, .lengthMs = 300, .fromHz = kG4, .toHz = kG4 / 2, .attackMs = 6, .decayMs = 250},
          {.lengthMs = 300, .fromHz = kG4 / 2, .toHz = kG4 / 4, .level = 0.4, .attackMs = 6, .decayMs = 250}}},
        {"True", 380, join({chime(0, 200, kE5, 120), chime(90, 200, kG5, 120), chime(180, 200, kC6, 140)})},
        {"BELL2", 400, bell(kC6, {1, 2.0, 2.76, 5.4})},
        {"SbuttonShot", 200,
         {{.wave = Wave::Noise, .lengthMs = 200, .fromHz = 600, .toHz = 5000, .attackMs = 50, .decayMs = 120},
          {.lengthMs = 180, .fromHz = 300, .toHz = 1200, .level = 0.35, .attackMs = 20, .decayMs = 80}}},
        {"HexaSound", 180,
         {{.lengthMs = 170, .fromHz = 330, .toHz = 660, .attackMs = 5, .decayMs = 70},
          {.lengthMs = 120, .fromHz = 660, .toHz = 1320, .level = 0.25, .attackMs = 5, .decayMs = 40}}},
        {"click4", 90,
         {{.lengthMs = 25, .fromHz = 2400, .attackMs = 3, .decayMs = 6, .strikes = 2, .everyMs = 40},
          {.wave = Wave::Noise, .lengthMs = 20, .fromHz = 4000, .level = 0.3, .attackMs = 3, .decayMs = 3,
           .strikes = 2, .everyMs = 40}}},
        {"Good_End", 400,
         join({chime(0, 190, kC5, 150), chime(70, 190, kE5, 150), chime(140, 190, kG5, 150),
               chime(210, 190, kC6, 150), {{.atMs = 210, .lengthMs = 190, .fromHz = kE6, .level = 0.3,
                                            .decayMs = 120}}})},
        {"Bell", 400, bell(kG6, {1, 2.4, 3.9, 6.3})},
        // The help wheel spins for six seconds at the least: a ratchet that slows down with it.
        {"Wheel", 6000, {ratchetClick, ratchetTone}},
        {"Button_Sound", 120,
         {{.wave = Wave::Triangle, .lengthMs = 110, .fromHz = kA5, .attackMs = 3, .decayMs = 35},
          {.lengthMs = 110, .fromHz = 2 * kA5, .level = 0.2, .attackMs = 3, .decayMs = 15}}},
        {"Teck_02", 70,
         {{.lengthMs = 60, .fromHz = 700, .toHz = 560, .attackMs = 3, .decayMs = 12},
          {.lengthMs = 30, .fromHz = 1900, .level = 0.3, .attackMs = 3, .decayMs = 5}}},
        {"Word_is_correct", 300, join({chime(0, 150, kG5, 70), chime(50, 150, kB5, 70), chime(100, 200, kD6, 90)})},
        {"Word_R", 350,
         {{.lengthMs = 340, .fromHz = kA4, .toHz = 3 * kA4, .attackMs = 30, .decayMs = 200},
          {.lengthMs = 340, .fromHz = kA5, .toHz = 3 * kA5, .level = 0.25, .attackMs = 30, .decayMs = 150}}},
        // The six pads: a major pentatonic scale, so that any sequence sounds like a tune.
        {"Note1", 400, malletNote(kC5)},
        {"Note2", 400, malletNote(kD5)},
        {"Note3", 400, malletNote(kE5)},
        {"Note4", 400, malletNote(kG5)},
        {"Note5", 400, malletNote(kA5)},
        {"Note6", 400, malletNote(kC6)},
    };
}

// A small deterministic noise source: the same bank on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed | 1u) {}
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

double raisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

// Renders one strike of a layer into the effect, starting at a sample.
void strike(const Layer& layer, std::size_t start, double level, std::uint32_t seed, std::vector<float>& out) {
    const auto length = static_cast<std::size_t>(layer.lengthMs * kRate / 1000);
    const double attack = std::max(layer.attackMs * kRate / 1000, 1.0);
    const double release = std::min(20.0, layer.lengthMs / 4) * kRate / 1000;
    const double toHz = layer.toHz > 0 ? layer.toHz : layer.fromHz;
    const double glide = std::pow(toHz / layer.fromHz, 1.0 / static_cast<double>(length));
    const double fall = std::exp(-1000.0 / (layer.decayMs * kRate));
    Noise noise(seed);
    double hz = layer.fromHz;
    double phase = 0;
    double filtered = 0;
    double decay = 1;
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const auto t = static_cast<double>(i);
        double value = 0;
        switch (layer.wave) {
        case Wave::Sine: value = std::sin(2 * std::numbers::pi * phase); break;
        case Wave::Triangle: value = 4 * std::abs(phase - 0.5) - 1; break;
        case Wave::Noise:
            filtered += (1 - std::exp(-2 * std::numbers::pi * hz / kRate)) * (noise.next() - filtered);
            value = filtered;
            break;
        }
        if (t >= attack) decay *= fall;
        const double envelope = raisedCosine(t / attack) * decay * raisedCosine((static_cast<double>(length) - t) / release);
        out[start + i] += static_cast<float>(level * envelope * value);
        phase += hz / kRate;
        phase -= std::floor(phase);
        hz *= glide;
    }
}

engine::SoundData render(const Recipe& recipe) {
    engine::SoundData sound;
    sound.rate = kRate;
    sound.samples.assign(static_cast<std::size_t>(recipe.lengthMs * kRate / 1000), 0.0f);
    std::uint32_t seed = 1;
    for (const Layer& layer : recipe.layers) {
        double at = layer.atMs;
        double gap = layer.everyMs;
        double level = layer.level;
        for (int k = 0; k < layer.strikes; ++k) {
            strike(layer, static_cast<std::size_t>(at * kRate / 1000), level, seed++, sound.samples);
            at += gap;
            gap *= layer.slowing;
            level *= layer.fading;
        }
    }
    const auto fade = static_cast<std::size_t>(kEndFadeMs * kRate / 1000);
    const std::size_t n = sound.samples.size();
    for (std::size_t i = 0; i < std::min(fade, n); ++i)
        sound.samples[n - 1 - i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / fade));
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::abs(s));
    if (peak > 0)
        for (float& s : sound.samples) s *= kPeakLevel / peak;
    return sound;
}

} // namespace

std::vector<NamedSound> synthesiseSoundBank() {
    std::vector<NamedSound> bank;
    for (const Recipe& recipe : recipes()) bank.push_back({recipe.name, render(recipe)});
    return bank;
}

void registerSoundBank(engine::AudioOut& audio) { audio.addAll(synthesiseSoundBank); }

} // namespace media
