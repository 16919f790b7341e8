// background_audio.cpp: the worker that opens the device and synthesises sound sources, and the guarded calls.
#include "platform/background_audio.h"

#include <SDL.h>

#include "platform/sdl_audio.h"

namespace platform {

BackgroundAudio::BackgroundAudio(std::function<void(const std::string&)> failed)
    : m_failed(std::move(failed)), m_worker([this] { work(); }) {}

BackgroundAudio::~BackgroundAudio() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
    std::lock_guard lock(m_mutex);
    m_out.reset();
}

void BackgroundAudio::work() {
    // SDL keeps its error texts per thread; the worker's go with it.
    struct ThreadEnd {
        ~ThreadEnd() { SDL_TLSCleanup(); }
    } cleanup;
    std::string error;
    std::unique_ptr<SdlAudio> out = SdlAudio::open(error);
    // The failure is told before the worker counts as settled, so whoever waits for it has heard of it.
    if (!out && m_failed) m_failed(error);
    std::unique_lock lock(m_mutex);
    if (!out) {
        m_failedOpen = true;
        m_sources.clear();
        m_working = false;
        m_changed.notify_all();
        return;
    }
    out->setMuted(m_muted);
    m_out = std::move(out);
    // The worker ends once the first sounds given, and any given meanwhile, are made; later ones are made by
    // whoever adds them.
    m_changed.wait(lock, [this] { return m_stopping || !m_sources.empty(); });
    while (!m_sources.empty() && !m_stopping) {
        const engine::SoundSource source = std::move(m_sources.front());
        m_sources.erase(m_sources.begin());
        // The sounds are made without the lock, so play calls never wait for a synthesis.
        lock.unlock();
        const std::vector<engine::NamedSound> made = source();
        lock.lock();
        for (const engine::NamedSound& entry : made) m_out->add(entry.name, entry.sound);
    }
    m_working = false;
    m_changed.notify_all();
}

void BackgroundAudio::add(const std::string& name, const engine::SoundData& sound) {
    addAll([name, sound] { return std::vector<engine::NamedSound>{{name, sound}}; });
}

void BackgroundAudio::addAll(const engine::SoundSource& source) {
    std::lock_guard lock(m_mutex);
    if (m_failedOpen) return;
    if (m_working) return m_sources.push_back(source);
    if (m_out) m_out->addAll(source);
}

void BackgroundAudio::play(const std::string& name) {
    std::lock_guard lock(m_mutex);
    if (m_out) m_out->play(name);
}

void BackgroundAudio::stopAll() {
    std::lock_guard lock(m_mutex);
    if (m_out) m_out->stopAll();
}

void BackgroundAudio::setMuted(bool muted) {
    std::lock_guard lock(m_mutex);
    m_muted = muted;
    if (m_out) m_out->setMuted(muted);
}

bool BackgroundAudio::muted() const {
    std::lock_guard lock(m_mutex);
    return m_muted;
}

void BackgroundAudio::waitUntilSettled() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return idleLocked(); });
}

} // namespace platform
