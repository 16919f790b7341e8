// audio.h: playback of named sound effects, provided by the platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Mono samples in [-1, 1] at a sample rate.
struct SoundData {
    std::vector<float> samples;
    int rate = 44100;
};

struct NamedSound {
    std::string name;
    SoundData sound;
};

/// Makes a whole set of sounds; safe to run on any thread.
using SoundSource = std::function<std::vector<NamedSound>()>;

class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// Makes a sound playable under a name (replacing one of the same name).
    virtual void add(const std::string& name, const SoundData& sound) = 0;
    /// Makes every sound of a source playable. An output runs the source when and where it suits it (later, on
    /// a worker, or never when it plays nothing); this one runs it at once.
    virtual void addAll(const SoundSource& source) {
        for (const NamedSound& entry : source()) add(entry.name, entry.sound);
    }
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
    void addAll(const SoundSource&) override {}
    void play(const std::string&) override {}
    void stopAll() override {}
    void setMuted(bool muted) override { m_muted = muted; }
    [[nodiscard]] bool muted() const override { return m_muted; }

private:
    bool m_muted = false;
};

} // namespace engine
