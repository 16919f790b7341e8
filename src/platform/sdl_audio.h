// sdl_audio.h: sound effects played through SDL_mixer on the device's audio output.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"

namespace platform {

class SdlAudio : public engine::AudioOut {
public:
    /// Opens the audio device; nullptr with an error text when there is none.
    static std::unique_ptr<SdlAudio> open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void add(const std::string& name, const engine::SoundData& sound) override;
    void play(const std::string& name) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    [[nodiscard]] bool muted() const override { return m_muted; }

private:
    struct Chunk;
    SdlAudio(int rate, int channels);

    int m_rate;
    int m_channels;
    bool m_muted = false;
    std::map<std::string, std::unique_ptr<Chunk>> m_chunks;
};

} // namespace platform
