// look.cpp: cache keys of looks and bitmap sampling.
#include "engine/look.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {
// Builds the keys by which equal looks share a bitmap, and answers coverage questions on finished
// pixels. A key lists the layers in stacking order, each with its offset and a tag for its kind.
// Picture pixels are hashed once, when their layer is made, so building a key reads only the
// stored hash.
void writeStyle(std::ostringstream& out, const TextStyle& s) {
    out << s.font << '|' << s.size << '|' << s.bold << '|' << s.color.hex() << '|' << static_cast<int>(s.align) << '|'
        << s.width << '|' << s.lineSpacing;
}

void writeShape(std::ostringstream& out, const Shape& s) {
    // A missing colour is written as "-", which no hex text equals, so no fill and a fully
    // transparent fill stay apart.
    out << static_cast<int>(s.kind) << ':' << (s.fill ? s.fill->hex() : "-") << ':'
        << (s.stroke ? s.stroke->hex() : "-") << ':' << s.strokeWidth << ':' << s.radius;
    for (const Point& p : s.points)
        out << ':' << p.x << ',' << p.y;
    out << ';';
}
} // namespace

std::string Look::cacheKey() const {
    std::ostringstream out;
    // The look's label stays out of the key, since it changes nothing that is drawn.
    for (const LookLayer& layer : layers) {
        out << '[' << layer.offset.x << ',' << layer.offset.y << ']';
        if (const auto* svg = std::get_if<SvgLayer>(&layer.content)) {
            out << "svg:" << svg->file << '#' << svg->group;
        } else if (const auto* text = std::get_if<TextLayer>(&layer.content)) {
            out << "text:";
            writeStyle(out, text->style);
            out << '|' << text->text;
        } else if (const auto* shapes = std::get_if<ShapeLayer>(&layer.content)) {
            out << "shapes:";
            for (const Shape& s : shapes->shapes)
                writeShape(out, s);
        } else if (const auto* image = std::get_if<ImageLayer>(&layer.content)) {
            out << "image:" << image->contentHash << ':' << image->width << 'x' << image->height;
        }
        out << '\n';
    }
    return out.str();
}

ImageLayer imageLayer(std::shared_ptr<const Bitmap> image, double width, double height) {
    // FNV-1a, a word at a time, over the size and the pixels: equal pictures share a cached bitmap.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    // The size goes in first, so a 2 x 8 and a 4 x 4 picture with the same pixels differ; a null
    // image keeps the starting value.
    if (image) {
        add(static_cast<std::uint64_t>(image->width));
        add(static_cast<std::uint64_t>(image->height));
        for (std::uint32_t pixel : image->pixels)
            add(pixel);
    }
    return ImageLayer{std::move(image), width, height, hash};
}

std::uint8_t Bitmap::alphaAt(Point p) const {
    // Rounding down matters left of the origin: -0.5 becomes -1 and counts as outside, where a
    // plain cast would give column 0.
    const auto px = static_cast<int>(std::floor((p.x - origin.x) * scale));
    const auto py = static_cast<int>(std::floor((p.y - origin.y) * scale));
    if (px < 0 || py < 0 || px >= width || py >= height) return 0;
    return static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(py) * width + px] >> 24);
}

void Bitmap::findOpaque() {
    // A test of all pixels succeeds on an empty list, so emptiness is ruled out first.
    opaque = !empty() &&
             std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t argb) { return argb >> 24 == 0xFF; });
}

} // namespace engine
