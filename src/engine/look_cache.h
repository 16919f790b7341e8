// look_cache.h: rasterised looks kept per scale, so a frame only composes cached bitmaps.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/look.h"

namespace engine {

class LookCache {
public:
    /// Keeps about `capacityBytes` of bitmaps drawn at scale 1, the least recently used going first; at a larger
    /// scale the budget grows with the scale's square, so a sharper window keeps as many screens.
    explicit LookCache(Rasterizer& rasterizer, std::size_t capacityBytes = 12u << 20);

    /// The look rendered at a pixel scale; rendered once and kept while it is used.
    std::shared_ptr<const Bitmap> bitmap(const Look& look, const std::string& key, double scale);
    /// The look-space rectangle the look covers.
    Rect bounds(const Look& look, const std::string& key);
    /// Coverage at a look-space point, judged on the look rendered at scale 1.
    std::uint8_t alphaAt(const Look& look, const std::string& key, Point p);

    [[nodiscard]] std::size_t rasterizations() const { return m_rasterizations; }
    [[nodiscard]] std::size_t bytes() const { return m_bytes; }
    /// The budget at the largest scale drawn so far.
    [[nodiscard]] std::size_t budget() const;

private:
    struct Entry {
        std::shared_ptr<const Bitmap> bitmap;
        std::list<std::string>::iterator lru;
    };
    void evict();

    Rasterizer& m_rasterizer;
    std::size_t m_capacity;
    double m_largestScale = 1;
    std::size_t m_bytes = 0;
    std::size_t m_rasterizations = 0;
    std::unordered_map<std::string, Entry> m_bitmaps;
    std::list<std::string> m_lru; // most recently used first
    std::unordered_map<std::string, Rect> m_bounds;
};

} // namespace engine
