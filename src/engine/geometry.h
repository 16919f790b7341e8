// geometry.h: points, rectangles, colours and 2D affine transforms of the stage.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
    [[nodiscard]] bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    [[nodiscard]] bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    [[nodiscard]] Point centre() const { return {x + w / 2, y + h / 2}; }
    [[nodiscard]] Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(x + w, o.x + o.w) - l, std::max(y + h, o.y + o.h) - t};
    }
};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    /// Parses "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color> parse(std::string_view text);
    [[nodiscard]] std::string hex() const;
    friend bool operator==(const Color&, const Color&) = default;
};

/// x' = a*x + c*y + tx, y' = b*x + d*y + ty (the same layout as Cairo's matrices).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotation(double degrees) {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    /// this applied after `inner`.
    [[nodiscard]] Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] std::optional<Affine> inverted() const {
        const double det = a * d - b * c;
        if (std::abs(det) < 1e-12) return std::nullopt;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// The bounding box of a transformed rectangle.
    [[nodiscard]] Rect apply(const Rect& r) const;
    /// The larger of the two axis scale factors, for choosing a rasterisation scale.
    [[nodiscard]] double maxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
};

} // namespace engine
