// loader.h: loading pictures and texts from a source outside the game, provided by the platform.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/look.h"

namespace engine {

enum class LoadKind { Picture, Text };

/// One step of a load, as the game thread sees it.
struct LoadEvent {
    enum class Type { Progress, Completed, Failed };
    std::uint64_t request = 0;
    Type type = Type::Progress;
    std::uint64_t loadedBytes = 0;
    std::uint64_t totalBytes = 0; ///< 0 while the size is not known
    /// A completed text: valid UTF-8, without control characters other than line breaks and tabs.
    std::string text;
    /// A completed picture, decoded.
    std::shared_ptr<const Bitmap> picture;
};

/// Loads run elsewhere (a worker, or the next delivery); their events wait until `takeEvents` hands them over, so
/// the game sees them in turn with every other event.
class Loader {
public:
    virtual ~Loader() = default;
    /// Starts loading a path relative to the loader's source; returns the request's number, never 0.
    virtual std::uint64_t start(const std::string& path, LoadKind kind) = 0;
    /// Stops a request; no event of it is handed over afterwards.
    virtual void cancel(std::uint64_t request) = 0;
    /// The events since the last call, in order. Game thread only. A request ends with one Completed or Failed.
    virtual std::vector<LoadEvent> takeEvents() = 0;
};

/// Loads nothing by itself: tests see each request and hand over the events they choose.
class ScriptedLoader : public Loader {
public:
    struct Request {
        std::string path;
        LoadKind kind = LoadKind::Text;
        bool cancelled = false;
    };

    std::uint64_t start(const std::string& path, LoadKind kind) override {
        requests[++m_last] = {path, kind, false};
        return m_last;
    }
    void cancel(std::uint64_t request) override {
        if (auto it = requests.find(request); it != requests.end()) it->second.cancelled = true;
    }
    std::vector<LoadEvent> takeEvents() override {
        std::vector<LoadEvent> out;
        for (LoadEvent& event : pending)
            if (auto it = requests.find(event.request); it != requests.end() && !it->second.cancelled)
                out.push_back(std::move(event));
        pending.clear();
        return out;
    }
    /// The newest live request for a path, or 0.
    [[nodiscard]] std::uint64_t live(const std::string& path) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->second.path == path && !it->second.cancelled) return it->first;
        return 0;
    }

    std::map<std::uint64_t, Request> requests;
    /// Events handed over at the next `takeEvents`.
    std::vector<LoadEvent> pending;

private:
    std::uint64_t m_last = 0;
};

} // namespace engine
