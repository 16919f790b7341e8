// signal.h: handler lists with identity, safe to change while they are being dispatched.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A list of handlers identified by a key (usually the handler's own name).
///
/// Rules, which every event source of the engine follows:
/// - attaching a key that is attached already does nothing (the first handler stays);
/// - detaching a key that is not attached is harmless;
/// - handlers run in the order they were attached;
/// - a handler attached during a dispatch first runs on the next dispatch;
/// - a handler detached during a dispatch does not run later in that same dispatch.
template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns false when the key was attached already.
    bool attach(std::string key, Handler handler) {
        if (attached(key)) return false;
        m_slots.push_back(std::make_shared<Slot>(Slot{std::move(key), std::move(handler), true}));
        return true;
    }

    /// Returns false when the key was not attached.
    bool detach(std::string_view key) {
        for (auto& slot : m_slots) {
            if (slot->live && slot->key == key) {
                slot->live = false;
                compact();
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] bool attached(std::string_view key) const {
        for (const auto& slot : m_slots)
            if (slot->live && slot->key == key) return true;
        return false;
    }

    [[nodiscard]] std::size_t size() const {
        std::size_t n = 0;
        for (const auto& slot : m_slots)
            n += slot->live ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool empty() const { return size() == 0; }

    /// The attached keys in dispatch order.
    [[nodiscard]] std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& slot : m_slots)
            if (slot->live) out.push_back(slot->key);
        return out;
    }

    void clear() {
        for (auto& slot : m_slots)
            slot->live = false;
        compact();
    }

    void emit(Args... args) {
        const std::size_t count = m_slots.size();
        ++m_depth;
        for (std::size_t i = 0; i < count && i < m_slots.size(); ++i) {
            std::shared_ptr<Slot> slot = m_slots[i];
            if (slot->live) slot->handler(args...);
        }
        --m_depth;
        compact();
    }

private:
    struct Slot {
        std::string key;
        Handler handler;
        bool live;
    };

    void compact() {
        if (m_depth > 0) return;
        std::erase_if(m_slots, [](const std::shared_ptr<Slot>& s) { return !s->live; });
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
    int m_depth = 0;
};

} // namespace engine
