// background_audio.h: the sound card opened and the sounds made on a worker, away from the first frame.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"

namespace platform {

class SdlAudio;

/// An audio output that plays nothing until its worker has opened the device; sounds added before the worker
/// ends are made and loaded on it. A device that fails to open (which takes SDL a while) never holds up the
/// main thread.
class BackgroundAudio : public engine::AudioOut {
public:
    /// Starts the worker; `failed` runs on it, with SDL's reason, when there is no device.
    explicit BackgroundAudio(std::function<void(const std::string&)> failed);
    ~BackgroundAudio() override;
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;

    void add(const std::string& name, const engine::SoundData& sound) override;
    void addAll(const engine::SoundSource& source) override;
    void play(const std::string& name) override;
    void stopAll() override;
    void setMuted(bool muted) override;
    [[nodiscard]] bool muted() const override;

    /// Waits until the worker has nothing left to do (tests, benchmarks).
    void waitUntilSettled();

private:
    void work();
    [[nodiscard]] bool idleLocked() const { return m_sources.empty() && !m_working; }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::unique_ptr<SdlAudio> m_out; ///< set by the worker once the device is open
    std::vector<engine::SoundSource> m_sources;
    std::function<void(const std::string&)> m_failed;
    bool m_muted = false;
    bool m_stopping = false;
    bool m_working = true;
    bool m_failedOpen = false;
    std::thread m_worker; // last: it starts once everything above exists
};

} // namespace platform
