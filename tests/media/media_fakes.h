// media_fakes.h: a headless runtime for the media tests, with an audio output that records what it is asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace media_test {

// Stands in for the audio device by logging calls as text. Plays and stops share one list, so
// tests can check their order as well as their number. Muting is only remembered: plays are still
// logged while muted.
class RecordingAudio : public engine::AudioOut {
public:
    void add(const std::string& name, const engine::SoundData& sound) override { added[name] = sound; }
    void play(const std::string& name) override { events.push_back("play " + name); }
    void stopAll() override { events.push_back("stop all"); }
    void setMuted(bool muted) override { m_muted = muted; }
    [[nodiscard]] bool muted() const override { return m_muted; }

    std::map<std::string, engine::SoundData> added;
    std::vector<std::string> events;

private:
    bool m_muted = false;
};

// Draws nothing, but measures every look as one by one, so sizes are never zero.
class BlankRasterizer : public engine::Rasterizer {
public:
    engine::Bitmap rasterize(const engine::Look&, double) override { return {}; }
    engine::Rect measure(const engine::Look&) override { return {0, 0, 1, 1}; }
};

// Returns the same moment on every call, so results don't depend on when the tests run.
class FixedClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override { return {2024, 3, 1, 9, 0, 0}; }
};

// The fakes must stay declared above runtime, whose initializer uses them.
struct HeadlessRuntime {
    BlankRasterizer rasterizer;
    RecordingAudio audio;
    FixedClock wallClock;
    engine::Runtime runtime{{rasterizer, audio, wallClock}, {}};
};

} // namespace media_test
