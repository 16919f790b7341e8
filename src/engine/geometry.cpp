// geometry.cpp: colour parsing and transformed bounds.
#include "engine/geometry.h"

#include <cstdio>

namespace engine {

namespace {
// Converts colours between text and bytes and boxes transformed rectangles; the digit helper
// returns -1 for a character that is not hex, which makes the whole parse fail.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t parts[4] = {0, 0, 0, 255};
    // Six digits take three passes and leave alpha at its preset 255, so "#FF8000" gives 255, 128,
    // 0, 255.
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        const int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::hex() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", r, g, b, a);
    return buf;
}

Rect Affine::apply(const Rect& r) const {
    if (r.empty()) return {};
    const Point corners[4] = {apply(Point{r.x, r.y}), apply(Point{r.x + r.w, r.y}), apply(Point{r.x, r.y + r.h}),
                              apply(Point{r.x + r.w, r.y + r.h})};
    // Rotation or a negative scale can make any corner the outermost, so all four are compared: a
    // 10 x 20 box at the origin turned by 90 degrees spans x -20 to 0.
    double l = corners[0].x, t = corners[0].y, rr = l, bb = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        bb = std::max(bb, p.y);
    }
    return {l, t, rr - l, bb - t};
}

} // namespace engine
