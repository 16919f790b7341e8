// look.h: looks as recipes (SVG groups, shaped texts, vector drawings) and the bitmaps they become.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"

namespace engine {

/// One group of an SVG file; the bitmap covers the whole document, so every look of a file lines up.
struct SvgLayer {
    std::string file;  ///< relative to the assets folder
    std::string group; ///< element id without '#'; empty for the whole document
};

enum class TextAlign { Start, Centre, End, Left, Right };

struct TextStyle {
    std::string font = "Noto Sans"; ///< a family name
    double size = 20;               ///< pixels
    bool bold = false;
    Color color{0x1F, 0x29, 0x37, 0xFF};
    TextAlign align = TextAlign::Centre;
    double width = 0; ///< box width for alignment and wrapping; 0 = as wide as the text
    double lineSpacing = 1.0;
};

/// A text in a box whose top left is the layer's position; Arabic is shaped and runs right to left.
struct TextLayer {
    std::string text;
    TextStyle style;
};

struct Shape {
    enum class Kind { Line, Polygon, Rectangle, Ellipse } kind = Kind::Line;
    std::vector<Point> points; ///< line: polyline; polygon: corners; rectangle/ellipse: two corners
    std::optional<Color> fill;
    std::optional<Color> stroke;
    double strokeWidth = 3;
    double radius = 0; ///< corner radius of a rectangle
};

struct ShapeLayer {
    std::vector<Shape> shapes;
};

struct Bitmap;

/// A decoded picture (one loaded at run time) drawn scaled into a box whose top left is the layer's position.
struct ImageLayer {
    std::shared_ptr<const Bitmap> image;
    double width = 0;
    double height = 0;
    /// Identifies the pixels for the bitmap cache; `imageLayer` sets it from them.
    std::uint64_t contentHash = 0;
};

struct LookLayer {
    std::variant<SvgLayer, TextLayer, ShapeLayer, ImageLayer> content;
    Point offset; ///< where the layer's own origin sits in the look
};

/// A look is a stack of layers drawn into one bitmap.
struct Look {
    std::string label; ///< optional; pictures can show a look by label
    std::vector<LookLayer> layers;

    /// A text that identifies the recipe; equal recipes share one cached bitmap.
    [[nodiscard]] std::string cacheKey() const;
};

/// Premultiplied ARGB32 pixels (native endianness), the format Cairo and SDL both read.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    Point origin;        ///< the look-space point that pixel (0, 0) shows
    double scale = 1;    ///< pixels per look unit
    bool opaque = false; ///< every pixel fully covered, so drawing it may copy rather than blend

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    /// Alpha at a look-space point; 0 outside.
    [[nodiscard]] std::uint8_t alphaAt(Point p) const;
    /// The look-space rectangle the bitmap covers.
    [[nodiscard]] Rect bounds() const { return {origin.x, origin.y, width / scale, height / scale}; }
    /// Sets `opaque` from the pixels.
    void findOpaque();
};

/// A layer that draws `image` into a width x height box.
ImageLayer imageLayer(std::shared_ptr<const Bitmap> image, double width, double height);

/// Turns recipes into bitmaps and tells their sizes. Implemented by the platform.
class Rasterizer {
public:
    virtual ~Rasterizer() = default;
    /// Renders a look at a pixel scale. Failures (a missing file) give an empty bitmap.
    virtual Bitmap rasterize(const Look& look, double scale) = 0;
    /// The look-space rectangle a look covers, without rendering it where possible.
    virtual Rect measure(const Look& look) = 0;
};

/// A frame being composed. Implemented by the platform.
class Canvas {
public:
    virtual ~Canvas() = default;
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    /// Limits clearing and drawing to a rectangle of whole device pixels; nullopt draws everywhere again.
    virtual void setClip(const std::optional<Rect>& deviceRect) = 0;
    /// Fills the canvas (within the clip) with one colour.
    virtual void clear(Color color) = 0;
    /// Draws a bitmap whose look space maps to device pixels by `lookToDevice`.
    virtual void draw(const Bitmap& bitmap, const Affine& lookToDevice, double alpha,
                      const std::optional<Color>& tint) = 0;
};

} // namespace engine
