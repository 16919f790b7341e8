// cairo_canvas.h: a frame buffer that composes cached bitmaps with Cairo; also writes and reads PNG screenshots.
#pragma once

#include <cstdint>
#include <string>

#include "engine/look.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace platform {

class CairoCanvas : public engine::Canvas {
public:
    CairoCanvas(int width, int height);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void setClip(const std::optional<engine::Rect>& deviceRect) override;
    void clear(engine::Color color) override;
    void draw(const engine::Bitmap& bitmap, const engine::Affine& lookToDevice, double alpha,
              const std::optional<engine::Color>& tint) override;

    [[nodiscard]] int width() const override { return m_width; }
    [[nodiscard]] int height() const override { return m_height; }
    /// Premultiplied ARGB32 rows of `stride()` bytes.
    [[nodiscard]] const std::uint8_t* pixels() const;
    [[nodiscard]] int stride() const;
    /// Writes the frame as PNG; returns an error text or "".
    std::string writePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

/// A PNG file as premultiplied ARGB32 pixels; an empty bitmap when it cannot be read.
engine::Bitmap readPng(const std::string& path);

} // namespace platform
