// web_loader.h: loads from an http or https address on a worker thread, or from a folder of the game's own.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/loader.h"

namespace platform {

struct CurlLibrary;

/// What any server may send, and how long it may take; past a limit the load fails.
struct LoadLimits {
    std::size_t pictureBytes = 2u << 20;
    std::size_t textBytes = 2u << 10;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    /// A transfer slower than one byte a second for this long has stalled.
    long stallTimeoutMs = 8000;
};

/// Every load passes the same checks wherever it comes from: the size limit, a picture that decodes as PNG or
/// JPEG, a text that is UTF-8. Network loads run on one worker; redirects are followed to http and https only.
/// Folder loads are read at the next `takeEvents`, so a run on the game's own folder replays frame for frame.
class WebLoader : public engine::Loader {
public:
    /// `source`: an address starting with http:// or https://, or a folder. A source that is neither makes every
    /// request fail.
    explicit WebLoader(std::string source, LoadLimits limits = {});
    /// Stops every load; a transfer in progress is dropped at once, so the app's end never waits for a server.
    ~WebLoader() override;
    WebLoader(const WebLoader&) = delete;
    WebLoader& operator=(const WebLoader&) = delete;

    std::uint64_t start(const std::string& path, engine::LoadKind kind) override;
    void cancel(std::uint64_t request) override;
    std::vector<engine::LoadEvent> takeEvents() override;

    /// Whether the source is loaded over the network.
    [[nodiscard]] bool remote() const { return m_remote; }

    /// One network load, as the worker's libcurl callbacks see it.
    struct Transfer;
    /// The worker's note of how far a transfer has come.
    void postProgress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total);

private:
    struct FolderRead {
        std::uint64_t request;
        std::string path;
        engine::LoadKind kind;
    };
    void readFromFolder(const FolderRead& read, std::vector<engine::LoadEvent>& out) const;
    void openNetwork();
    void work();
    void post(engine::LoadEvent event);

    std::string m_source;
    bool m_remote = false;
    LoadLimits m_limits;
    std::uint64_t m_last = 0;
    std::set<std::uint64_t> m_live; // game thread only
    std::vector<FolderRead> m_folderReads;

    std::mutex m_mutex; // guards what follows, shared with the worker
    std::vector<std::unique_ptr<Transfer>> m_queued;
    std::vector<std::uint64_t> m_cancelled;
    std::vector<engine::LoadEvent> m_events;
    bool m_stopping = false;
    bool m_networkOpened = false;
    std::unique_ptr<CurlLibrary> m_curl; // opened at the first network load
    void* m_multi = nullptr;             // the worker's transfers; woken from the game thread
    std::thread m_worker;
};

/// Checks a finished load: the picture decoded, or the text as it may be shown. Failed when it does not pass.
engine::LoadEvent finishLoad(std::uint64_t request, engine::LoadKind kind, std::string bytes);

} // namespace platform
