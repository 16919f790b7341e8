// audio.h: playback of named sound effects, provided by the platform.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// Mono samples in [-1, 1] at a sample rate.
struct SoundData {
    std::vector<float> samples;
    int rate = 44100;
};

class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// Makes a sound playable under a name (replacing one of the same name).
    virtual void add(const std::string& name, const SoundData& sound) = 0;
    /// Starts a sound once, beside whatever plays already; unknown names are ignored.
    virtual void play(const std::string& name) = 0;
    virtual void stopAll() = 0;
    virtual void setMuted(bool muted) = 0;
    [[nodiscard]] virtual bool muted() const = 0;
};

/// Plays nothing; used when there is no audio device.
class SilentAudio : public AudioOut {
public:
    void add(const std::string&, const SoundData&) override {}
    void play(const std::string&) override {}
    void stopAll() override {}
    void setMuted(bool muted) override { m_muted = muted; }
    [[nodiscard]] bool muted() const override { return m_muted; }

private:
    bool m_muted = false;
};

} // namespace engine
