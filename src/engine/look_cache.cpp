// look_cache.cpp: the bitmap cache with least-recently-used eviction.
#include "engine/look_cache.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps rendered bitmaps by key and scale, and measured bounds by key alone. A hit moves to the
// front of the usage list; a miss is rendered, put in front, and followed by eviction from the
// back. Map and list refer to each other, so they must change together.
LookCache::LookCache(Rasterizer& rasterizer, std::size_t capacityBytes)
    : m_rasterizer(rasterizer), m_capacity(capacityBytes) {}

std::shared_ptr<const Bitmap> LookCache::bitmap(const Look& look, const std::string& key, double scale) {
    // Scales are kept to 1/64 steps so that float noise never forces a second rendering.
    const double quantised = std::max(1.0 / 64, std::round(scale * 64) / 64);
    std::string full;
    full.reserve(key.size() + 8);
    // A scale of 1.51 is rendered at 97/64 and gets the suffix "@97".
    full.append(key).append("@").append(std::to_string(static_cast<int>(quantised * 64)));
    if (auto it = m_bitmaps.find(full); it != m_bitmaps.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        return it->second.bitmap;
    }
    Bitmap drawn = m_rasterizer.rasterize(look, quantised);
    if (!drawn.opaque) drawn.findOpaque();
    auto made = std::make_shared<const Bitmap>(std::move(drawn));
    m_largestScale = std::max(m_largestScale, quantised);
    ++m_rasterizations;
    m_bytes += made->pixels.size() * sizeof(std::uint32_t);
    // The list copies the text before the next line moves it into the map.
    m_lru.push_front(full);
    m_bitmaps.emplace(std::move(full), Entry{made, m_lru.begin()});
    evict();
    return made;
}

Rect LookCache::bounds(const Look& look, const std::string& key) {
    if (auto it = m_bounds.find(key); it != m_bounds.end()) return it->second;
    if (m_bounds.size() > 20000) m_bounds.clear();
    const Rect r = m_rasterizer.measure(look);
    m_bounds.emplace(key, r);
    return r;
}

std::uint8_t LookCache::alphaAt(const Look& look, const std::string& key, Point p) {
    return bitmap(look, key, 1.0)->alphaAt(p);
}

std::size_t LookCache::budget() const {
    // The largest scale only grows, so the budget never shrinks: scale 2 gives four times the
    // capacity.
    return static_cast<std::size_t>(static_cast<double>(m_capacity) * m_largestScale * m_largestScale);
}

void LookCache::evict() {
    // The newest entry stays even when it alone exceeds the budget. Callers still holding an
    // evicted bitmap keep it alive.
    while (m_bytes > budget() && m_lru.size() > 1) {
        auto it = m_bitmaps.find(m_lru.back());
        m_bytes -= it->second.bitmap->pixels.size() * sizeof(std::uint32_t);
        m_bitmaps.erase(it);
        m_lru.pop_back();
    }
}

} // namespace engine
