// cairo_canvas.cpp: drawing bitmaps under transforms, opacity and tint into an image surface; PNG files.
#include "platform/cairo_canvas.h"

#include <cairo.h>

#include <cmath>

namespace platform {

// Holds one ARGB32 surface and one Cairo context for the canvas's whole life and composes bitmaps
// into them. A clip given to setClip stays until the next setClip and limits clear as well as
// draw, while draw restores the context state it changes. Reading the pixels or writing a PNG
// flushes the surface first. readPng stands apart and turns a file into a bitmap of the same pixel
// format.
CairoCanvas::CairoCanvas(int width, int height)
    : m_width(width), m_height(height), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void CairoCanvas::clear(engine::Color c) {
    cairo_identity_matrix(m_cr);
    // SOURCE replaces the old pixels, alpha included, where OVER would blend a translucent colour
    // with them. OVER is put back afterwards because draw relies on it.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(m_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
    cairo_paint(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
}

void CairoCanvas::setClip(const std::optional<engine::Rect>& r) {
    // Cairo intersects each new clip with the current one, so without the reset the area could
    // only shrink. The identity matrix makes the rectangle count in device pixels.
    cairo_reset_clip(m_cr);
    if (!r) return;
    cairo_identity_matrix(m_cr);
    cairo_rectangle(m_cr, r->x, r->y, r->w, r->h);
    cairo_clip(m_cr);
}

void CairoCanvas::draw(const engine::Bitmap& bitmap, const engine::Affine& lookToDevice, double alpha,
                       const std::optional<engine::Color>& tint) {
    if (bitmap.empty()) return;
    // Cairo asks for a writable pointer, but the surface is only read here. It shares the bitmap's
    // memory, so it must be destroyed before the bitmap goes away.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
    // Bitmap pixels to device pixels.
    engine::Affine m = lookToDevice * engine::Affine::translation(bitmap.origin.x, bitmap.origin.y) *
                       engine::Affine::scaling(1 / bitmap.scale, 1 / bitmap.scale);
    // A bitmap made at scale 2 and drawn under a scale of 2 gives 2 * 1/2 = 1 and counts as
    // unscaled. A mirrored one gives -1 and is filtered.
    const bool unscaled = std::abs(m.a - 1) < 1e-6 && std::abs(m.d - 1) < 1e-6 && std::abs(m.b) < 1e-9 &&
                          std::abs(m.c) < 1e-9;
    if (unscaled) m.tx = std::round(m.tx), m.ty = std::round(m.ty); // whole pixels stay sharp
    cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_save(m_cr);
    cairo_set_matrix(m_cr, &matrix);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_filter(pattern, unscaled ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    if (tint) {
        // The bitmap serves only as a mask: its alpha shapes the tint and its own colours are
        // ignored. Tint alpha 255 with alpha 0.5 paints at half strength.
        cairo_set_source_rgba(m_cr, tint->r / 255.0, tint->g / 255.0, tint->b / 255.0, tint->a / 255.0 * alpha);
        cairo_mask(m_cr, pattern);
    } else if (unscaled && bitmap.opaque && alpha >= 1) {
        // Nothing shows through an opaque bitmap on whole pixels: a copy of its own rectangle is enough.
        cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(m_cr, pattern);
        cairo_rectangle(m_cr, 0, 0, bitmap.width, bitmap.height);
        cairo_fill(m_cr);
    } else {
        cairo_set_source(m_cr, pattern);
        if (alpha >= 1) cairo_paint(m_cr);
        else cairo_paint_with_alpha(m_cr, alpha);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(m_cr);
    cairo_surface_destroy(source);
}

const std::uint8_t* CairoCanvas::pixels() const {
    // Cairo may hold back drawing; the flush brings it into memory before the pointer is handed
    // out.
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

int CairoCanvas::stride() const { return cairo_image_surface_get_stride(m_surface); }

std::string CairoCanvas::writePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    const cairo_status_t status = cairo_surface_write_to_png(m_surface, path.c_str());
    return status == CAIRO_STATUS_SUCCESS ? std::string{} : path + ": " + cairo_status_to_string(status);
}

engine::Bitmap readPng(const std::string& path) {
    engine::Bitmap bitmap;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // On failure Cairo still returns a surface, one in an error state, so the status is tested and
    // the surface is destroyed either way.
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        // Drawn into a surface of our own, so that any PNG colour type comes out as ARGB32.
        bitmap.width = cairo_image_surface_get_width(png);
        bitmap.height = cairo_image_surface_get_height(png);
        bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
        cairo_surface_t* argb =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                                CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        // The surface writes straight into bitmap.pixels, so it is flushed and destroyed before
        // the bitmap is returned.
        cairo_surface_flush(argb);
        cairo_surface_destroy(argb);
    }
    cairo_surface_destroy(png);
    return bitmap;
}

} // namespace platform
