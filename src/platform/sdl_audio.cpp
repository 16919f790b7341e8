// sdl_audio.cpp: converting synthesised effects to the device's format and mixing them on many channels.
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough that a burst of taps, ticks and a jingle never cut one another off.
constexpr int kMixChannels = 32;

// Mono float samples to interleaved 16-bit samples at the device's rate, by linear interpolation.
std::vector<std::int16_t> toDevice(const engine::SoundData& sound, int rate, int channels) {
    const std::vector<float>& in = sound.samples;
    if (in.empty() || sound.rate <= 0) return {};
    const double step = static_cast<double>(sound.rate) / rate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<std::int16_t> out;
    out.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const double pos = static_cast<double>(f) * step;
        const auto i = static_cast<std::size_t>(pos);
        const double frac = pos - static_cast<double>(i);
        const double next = i + 1 < in.size() ? in[i + 1] : 0.0;
        const double value = std::clamp(in[i] * (1 - frac) + next * frac, -1.0, 1.0);
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767));
        for (int c = 0; c < channels; ++c) out.push_back(sample);
    }
    return out;
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

} // namespace

// The samples must outlive the chunk that points into them: the chunk is declared last, so it goes first.
struct SdlAudio::Chunk {
    std::vector<std::int16_t> samples;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
};

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = kRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = kOutputChannels;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio(rate, channels));
}

SdlAudio::SdlAudio(int rate, int channels) : m_rate(rate), m_channels(channels) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::add(const std::string& name, const engine::SoundData& sound) {
    auto entry = std::make_unique<Chunk>();
    entry->samples = toDevice(sound, m_rate, m_channels);
    if (entry->samples.empty()) return;
    const auto bytes = static_cast<Uint32>(entry->samples.size() * sizeof(std::int16_t));
    entry->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry->samples.data()), bytes));
    if (!entry->chunk) return;
    // Freeing a chunk halts the channels still playing it, so a replaced sound never plays freed samples.
    m_chunks[name] = std::move(entry);
}

void SdlAudio::play(const std::string& name) {
    auto it = m_chunks.find(name);
    if (it == m_chunks.end()) return;
    const int channel = Mix_PlayChannel(-1, it->second->chunk.get(), 0);
    if (channel >= 0) Mix_Volume(channel, m_muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::stopAll() { Mix_HaltChannel(-1); }

void SdlAudio::setMuted(bool muted) {
    m_muted = muted;
    Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

} // namespace platform
