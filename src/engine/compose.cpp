// compose.cpp: a walk of the display list in drawing order, inheriting opacity and tint, into a list of bitmaps
// to draw; the compositor compares that list with the last frame's to find what to redraw.
#include "engine/compose.h"

#include <cmath>
#include <map>

#include "engine/picture.h"

namespace engine {

namespace {

using Drawn = Compositor::Drawn;

// More damage rectangles than this are drawn as their bounding box: each costs a walk of the draw list.
constexpr std::size_t kMostDamageRects = 8;

// Objects drawn much larger than their natural size get a sharper bitmap; smaller ones reuse the natural one.
double detailFor(double scale) {
    if (scale <= 1.25) return 1.0;
    return std::min(4.0, std::exp2(std::ceil(std::log2(scale))));
}

// Whole device pixels a bitmap can touch, with a pixel to spare for filtering.
Rect devicePixels(const Bitmap& bitmap, const Affine& lookToDevice) {
    const Rect r = lookToDevice.apply(bitmap.bounds());
    const double l = std::floor(r.x) - 1, t = std::floor(r.y) - 1;
    return {l, t, std::ceil(r.x + r.w) + 1 - l, std::ceil(r.y + r.h) + 1 - t};
}

class DrawList {
public:
    DrawList(LookCache& looks, double deviceScale) : m_looks(looks), m_deviceScale(deviceScale) {}

    void add(const DisplayObject& node, const Affine& parentToDevice, double parentAlpha,
             const std::optional<Color>& parentTint) {
        if (!node.visible()) return;
        const double alpha = parentAlpha * node.alpha();
        if (alpha <= 0) return;
        const std::optional<Color>& tint = node.tint() ? node.tint() : parentTint;
        Affine toDevice = parentToDevice * node.localTransform();
        const auto* picture = dynamic_cast<const Picture*>(&node);
        if (picture && picture->pressed()) {
            // Pressed controls sink a little towards their centre.
            const Point c = node.ownBounds().centre();
            toDevice = toDevice * Affine::translation(c.x, c.y) * Affine::scaling(0.95, 0.95) *
                       Affine::translation(-c.x, -c.y);
        }
        if (const Look* look = node.drawnLook()) {
            const double scale = m_deviceScale * detailFor(toDevice.maxScale() / m_deviceScale);
            auto bitmap = m_looks.bitmap(*look, node.drawnLookKey(), scale);
            if (!bitmap->empty()) {
                const Rect device = devicePixels(*bitmap, toDevice);
                m_items.push_back({std::move(bitmap), toDevice, alpha, tint, device});
            }
        }
        if (const auto* container = dynamic_cast<const Container*>(&node))
            for (const auto& child : container->children()) add(*child, toDevice, alpha, tint);
    }
    [[nodiscard]] std::vector<Drawn>& items() { return m_items; }

private:
    LookCache& m_looks;
    double m_deviceScale;
    std::vector<Drawn> m_items;
};

std::vector<Drawn> drawList(Stage& stage, const Affine& stageToDevice) {
    DrawList list(stage.looks(), stageToDevice.maxScale());
    for (const auto& child : stage.children()) list.add(*child, stageToDevice, 1.0, std::nullopt);
    return std::move(list.items());
}

bool sameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool samePixels(const Drawn& x, const Drawn& y) {
    return x.bitmap == y.bitmap && sameAffine(x.lookToDevice, y.lookToDevice) && x.alpha == y.alpha &&
           x.tint == y.tint;
}

// The rectangles where two frames' draw lists differ: a bitmap that went, came, or moved in drawing order.
std::vector<Rect> damageBetween(const std::vector<Drawn>& before, const std::vector<Drawn>& after) {
    // Most frames change little: the common run at the start needs no lookup.
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && samePixels(before[same], after[same])) ++same;
    std::multimap<const Bitmap*, std::size_t> unmatched;
    for (std::size_t i = same; i < before.size(); ++i) unmatched.emplace(before[i].bitmap.get(), i);
    std::vector<Rect> damage;
    std::size_t highestMatched = 0;
    bool anyMatched = false;
    for (std::size_t i = same; i < after.size(); ++i) {
        const Drawn& now = after[i];
        auto [first, last] = unmatched.equal_range(now.bitmap.get());
        auto match =
            std::find_if(first, last, [&](const auto& entry) { return samePixels(before[entry.second], now); });
        if (match == last) {
            damage.push_back(now.device);
            continue;
        }
        const std::size_t index = match->second;
        unmatched.erase(match);
        // Drawn in another order than before against something it was drawn after: what overlaps it changed.
        if (anyMatched && index < highestMatched) damage.push_back(now.device);
        highestMatched = std::max(highestMatched, index);
        anyMatched = true;
    }
    for (const auto& [bitmap, index] : unmatched) damage.push_back(before[index].device);
    return damage;
}

Rect boundsOf(const std::vector<Rect>& rects) {
    Rect all;
    for (const Rect& r : rects) all = all.united(r);
    return all;
}

// Overlapping rectangles become one; many become their bounding box; all stay inside the canvas.
std::vector<Rect> simplified(std::vector<Rect> rects, const Rect& canvas) {
    std::vector<Rect> out;
    for (Rect r : rects) {
        const double l = std::max(r.x, canvas.x), t = std::max(r.y, canvas.y);
        r = {l, t, std::min(r.x + r.w, canvas.x + canvas.w) - l, std::min(r.y + r.h, canvas.y + canvas.h) - t};
        if (r.empty()) continue;
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = out.begin(); it != out.end(); ++it) {
                if (!it->overlaps(r)) continue;
                r = r.united(*it);
                out.erase(it);
                merged = true;
                break;
            }
        }
        out.push_back(r);
    }
    if (out.size() > kMostDamageRects) return {boundsOf(out)};
    return out;
}

void draw(const std::vector<Drawn>& items, Canvas& canvas, Color background, const std::optional<Rect>& area) {
    canvas.setClip(area);
    canvas.clear(background);
    for (const Drawn& item : items)
        if (!area || item.device.overlaps(*area)) canvas.draw(*item.bitmap, item.lookToDevice, item.alpha, item.tint);
    canvas.setClip(std::nullopt);
}

} // namespace

void compose(Stage& stage, Canvas& canvas, const Affine& stageToDevice) {
    draw(drawList(stage, stageToDevice), canvas, stage.background(), std::nullopt);
}

std::vector<Rect> Compositor::update(Stage& stage, Canvas& canvas, const Affine& stageToDevice) {
    std::vector<Drawn> items = drawList(stage, stageToDevice);
    const Rect whole{0, 0, static_cast<double>(canvas.width()), static_cast<double>(canvas.height())};
    std::vector<Rect> damage;
    if (m_whole || m_background != stage.background()) {
        damage = {whole};
        draw(items, canvas, stage.background(), std::nullopt);
    } else {
        damage = simplified(damageBetween(m_drawn, items), whole);
        for (const Rect& area : damage) draw(items, canvas, stage.background(), area);
    }
    m_whole = false;
    m_background = stage.background();
    m_drawn = std::move(items);
    return damage;
}

} // namespace engine
