// cairo_rasterizer.cpp: SVG groups by id, shaped right-to-left text and vector shapes into ARGB bitmaps.
#include "platform/cairo_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

using engine::Bitmap;
using engine::Look;
using engine::LookLayer;
using engine::Rect;

// Turns a look into a premultiplied bitmap: measure unites the bounds of its layers, and rasterize
// lays a pixel grid around them and paints the layers in order, later ones on top. Measuring and
// painting must agree for each kind of layer, or ink is cut off. SVG documents are loaded once and
// kept, together with copies of their drawn groups, which are all dropped when they grow past a
// limit. Text is laid out with the same font options in both steps.
struct CairoRasterizer::Svg {
    RsvgHandle* handle = nullptr;
    Rect bounds;
    /// Groups already drawn, by group and scale: a group shared by many looks (a button's plate, a tile) is
    /// drawn by librsvg once and then only copied. Each copy covers only the group's ink, on whole pixels.
    struct Drawn {
        cairo_surface_t* surface = nullptr;
        double x = 0, y = 0; ///< where the copy's top left sits in the drawing
    };
    std::map<std::pair<std::string, double>, Drawn> drawn;
    std::size_t drawnBytes = 0;
    ~Svg() {
        forgetCopies();
        if (handle) g_object_unref(handle);
    }
    // The parsed document stays; only the copies go. A reference obtained from drawnAt is dead
    // afterwards, so this must not run between drawnAt and the painting.
    void forgetCopies() {
        for (auto& [key, copy] : drawn) cairo_surface_destroy(copy.surface);
        drawn.clear();
        drawnBytes = 0;
    }
    // Using the document's own bounds as viewport puts the drawing's (0, 0) at the context's
    // origin, even when the viewBox starts at a negative coordinate.
    [[nodiscard]] RsvgRectangle viewport() const { return {bounds.x, bounds.y, bounds.w, bounds.h}; }
    void render(cairo_t* cr, const std::string& group) const {
        const std::string id = "#" + group;
        const RsvgRectangle port = viewport();
        // An empty group name passes a null id, which draws the whole document.
        rsvg_handle_render_layer(handle, cr, group.empty() ? nullptr : id.c_str(), &port, nullptr);
    }
    const Drawn& drawnAt(const std::string& group, double scale) {
        // Looking up a new key inserts an entry without a surface, which is how a first use is
        // told from a repeat. Map entries do not move, so the reference survives later insertions.
        Drawn& copy = drawn[{group, scale}];
        if (copy.surface) return copy;
        // Starts as the whole picture, which remains the size to draw if the query leaves it
        // untouched.
        RsvgRectangle ink{bounds.x, bounds.y, bounds.w, bounds.h}, logical{};
        const std::string id = "#" + group;
        const RsvgRectangle port = viewport();
        rsvg_handle_get_geometry_for_layer(handle, group.empty() ? nullptr : id.c_str(), &port, &ink, &logical,
                                           nullptr);
        // The corner moves out to a whole pixel. Ink from 3.3, 4 wide, at scale 2: floor(6.6) / 2
        // = 3, and the width is ceil(14.6 - 6) = 9 pixels.
        copy.x = std::floor(ink.x * scale) / scale;
        copy.y = std::floor(ink.y * scale) / scale;
        const int w = static_cast<int>(std::ceil((ink.x + ink.width) * scale - copy.x * scale));
        const int h = static_cast<int>(std::ceil((ink.y + ink.height) * scale - copy.y * scale));
        // At least one pixel, so a group without ink still gets a surface.
        copy.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp(w, 1, 8192), std::clamp(h, 1, 8192));
        cairo_t* cr = cairo_create(copy.surface);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -copy.x, -copy.y);
        render(cr, group);
        cairo_destroy(cr);
        // Set after the drawing, since it would otherwise multiply with cairo_scale above. From
        // here on Cairo measures the copy in drawing units, so painting it under the same scale
        // maps pixel to pixel.
        cairo_surface_set_device_scale(copy.surface, scale, scale);
        drawnBytes += static_cast<std::size_t>(cairo_image_surface_get_stride(copy.surface)) *
                      cairo_image_surface_get_height(copy.surface);
        return copy;
    }
};

namespace {
// The tolerance absorbs rounding errors: 2.9999999 counts as whole, 2.99 does not.
bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// The copies of drawn groups are a speed-up while a page's looks are made; past this size they are dropped
// (they live on in the looks made from them), so an animation of many large groups does not pile them up.
constexpr std::size_t kMostCopyBytes = 8u << 20;
} // namespace

// Holds the context that texts are measured with. Its font options are copied to the contexts that
// rasterize draws with, so a change here affects both.
struct CairoRasterizer::Text {
    PangoFontMap* fontMap = nullptr; // owned by Pango (the default map)
    PangoContext* context = nullptr;
    Text() {
        fontMap = pango_cairo_font_map_get_default();
        context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        // Unhinted metrics keep a text's layout the same at every scale, so bitmaps match their measures.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
    }
    ~Text() { g_object_unref(context); }
};

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(PangoContext* context, const engine::TextLayer& text) {
    PangoLayout* layout = pango_layout_new(context);
    const auto& style = text.style;
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in drawing units, not points, so no font resolution enters into it. Size
    // 20 becomes 20 * 1024 Pango units.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.text.c_str(), -1);
    if (style.lineSpacing != 1.0) pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    // Without a width the text breaks only at its own line ends. With one, a word is split only
    // when it does not fit on a line by itself.
    if (style.width > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // Start and End follow the text's direction; Left and Right are absolute.
    PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
    // Read after the text is set, because the direction is resolved from the text's characters.
    const bool rtl = first && first->resolved_dir == PANGO_DIRECTION_RTL;
    PangoAlignment align = PANGO_ALIGN_CENTER;
    switch (style.align) {
    case engine::TextAlign::Start: align = PANGO_ALIGN_LEFT; break;
    case engine::TextAlign::End: align = PANGO_ALIGN_RIGHT; break;
    // Pango mirrors left and right for right-to-left text, so an absolute Left is handed over as
    // RIGHT there and comes out on the left.
    case engine::TextAlign::Left: align = rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT; break;
    case engine::TextAlign::Right: align = rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT; break;
    case engine::TextAlign::Centre: align = PANGO_ALIGN_CENTER; break;
    }
    pango_layout_set_alignment(layout, align);
    return layout;
}

Rect textBounds(PangoLayout* layout, const engine::TextStyle& style) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double h = logical.height / double(PANGO_SCALE);
    // A set width is the box even if the text is narrower, which leaves the alignment its room.
    // Otherwise the box hugs the text and x may differ from 0; rasterize shifts the text back by
    // it.
    if (style.width > 0) return {0, 0, style.width, h};
    return {logical.x / double(PANGO_SCALE), 0, logical.width / double(PANGO_SCALE), h};
}

void setColor(cairo_t* cr, engine::Color c) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }

// Only builds the path; drawShapes colours it. Rectangles and ellipses take two opposite corners
// in any order: (10, 8) and (2, 4) give x 2, y 4, w 8, h 4.
void pathShape(cairo_t* cr, const engine::Shape& s) {
    using Kind = engine::Shape::Kind;
    if (s.points.empty()) return;
    if (s.kind == Kind::Rectangle || s.kind == Kind::Ellipse) {
        if (s.points.size() < 2) return;
        const double x = std::min(s.points[0].x, s.points[1].x), y = std::min(s.points[0].y, s.points[1].y);
        const double w = std::abs(s.points[1].x - s.points[0].x), h = std::abs(s.points[1].y - s.points[0].y);
        if (s.kind == Kind::Ellipse) {
            // Scaling by zero would put the Cairo context into an error state, and nothing after
            // it would be drawn.
            if (w <= 0 || h <= 0) return;
            cairo_save(cr);
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // The path keeps its stretched form, but the scaling is undone before the stroke, so
            // the line has the same width all round.
            cairo_restore(cr);
            return;
        }
        // The radius is held to half the shorter side: 30 in a box of 40 by 20 becomes 10. At 0
        // the arcs shrink to plain corners.
        const double r = std::min({s.radius, w / 2, h / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        return;
    }
    cairo_move_to(cr, s.points[0].x, s.points[0].y);
    for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
    if (s.kind == Kind::Polygon) cairo_close_path(cr);
}

void drawShapes(cairo_t* cr, const engine::ShapeLayer& layer) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A layer drawn after a text starts from no point: a text leaves its end as the current point.
    cairo_new_path(cr);
    for (const auto& s : layer.shapes) {
        pathShape(cr, s);
        const bool line = s.kind == engine::Shape::Kind::Line;
        if (s.fill && !line) {
            setColor(cr, *s.fill);
            // A fill uses up the path, so it is preserved when a stroke follows. The stroke comes
            // second, or the fill would cover its inner half.
            s.stroke ? cairo_fill_preserve(cr) : cairo_fill(cr);
        }
        if (s.stroke || line) {
            // A line without a stroke colour is drawn in opaque black; its fill is ignored.
            setColor(cr, s.stroke.value_or(engine::Color{0, 0, 0, 255}));
            cairo_set_line_width(cr, s.strokeWidth);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
}

Rect shapeBounds(const engine::ShapeLayer& layer) {
    Rect r;
    for (const auto& s : layer.shapes) {
        if (s.points.empty()) continue;
        double l = s.points[0].x, t = s.points[0].y, rr = l, b = t;
        for (const auto& p : s.points) l = std::min(l, p.x), t = std::min(t, p.y), rr = std::max(rr, p.x), b = std::max(b, p.y);
        // Half the stroke lies outside the points, and one more unit leaves room for soft edges.
        // With stroke width 4 the pad is 3, so points from 0 to 10 give bounds from -3 to 13.
        const double pad = s.stroke || s.kind == engine::Shape::Kind::Line ? s.strokeWidth / 2 + 1 : 0;
        r = r.united({l - pad, t - pad, rr - l + 2 * pad, b - t + 2 * pad});
    }
    return r;
}

// The decoded picture is copied into a surface of its own (Cairo wants writable pixels) and scaled into its box.
void drawImage(cairo_t* cr, const engine::ImageLayer& layer) {
    const engine::Bitmap* image = layer.image.get();
    if (!image || image->empty() || layer.width <= 0 || layer.height <= 0) return;
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height);
    if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS) {
        const int stride = cairo_image_surface_get_stride(source);
        unsigned char* rows = cairo_image_surface_get_data(source);
        // Copied row by row because the surface's stride may be longer than width * 4.
        for (int y = 0; y < image->height; ++y)
            std::memcpy(rows + static_cast<std::size_t>(y) * stride,
                        image->pixels.data() + static_cast<std::size_t>(y) * image->width,
                        static_cast<std::size_t>(image->width) * 4);
        // Cairo has to be told that its pixels were changed behind its back.
        cairo_surface_mark_dirty(source);
        // A picture 200 pixels wide in a box of 100 is drawn at 0.5. Scale and clip stay set on
        // return; the caller's cairo_restore removes them.
        cairo_scale(cr, layer.width / image->width, layer.height / image->height);
        // Padded and clipped to the box, so the edges keep their colour instead of fading into nothing.
        cairo_rectangle(cr, 0, 0, image->width, image->height);
        cairo_clip(cr);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
    }
    cairo_surface_destroy(source);
}

} // namespace

CairoRasterizer::CairoRasterizer(std::filesystem::path assetsDir)
    : m_assets(std::move(assetsDir)), m_text(std::make_unique<Text>()) {}

CairoRasterizer::~CairoRasterizer() = default;

std::string CairoRasterizer::renderer() {
    return std::string("cairo ") + cairo_version_string() + ", pango " + pango_version_string() + ", librsvg " +
           LIBRSVG_VERSION;
}

bool CairoRasterizer::hasFont(const std::string& family) {
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(fontMap, &families, &count);
    bool found = false;
    // The family name must match exactly, including upper and lower case.
    for (int i = 0; i < count && !found; ++i) found = family == pango_font_family_get_name(families[i]);
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(families);
    g_object_unref(fontMap);
    return found;
}

CairoRasterizer::Svg* CairoRasterizer::svg(const std::string& file) {
    auto it = m_svgs.find(file);
    // A file that failed to load is kept as well, with a null handle, so its problem is noted once
    // and callers must test handle before drawing. The pointer stays valid because the map owns
    // each document separately.
    if (it != m_svgs.end()) return it->second.get();
    auto made = std::make_unique<Svg>();
    GError* error = nullptr;
    const std::string path = (m_assets / file).string();
    made->handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!made->handle) {
        m_problems.push_back(file + ": " + (error ? error->message : "cannot be read"));
        if (error) g_error_free(error);
    } else {
        gdouble w = 0, h = 0;
        RsvgRectangle viewBox{};
        gboolean hasW, hasH, hasViewBox = false;
        RsvgLength lw, lh;
        rsvg_handle_get_intrinsic_dimensions(made->handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
        // A document whose size cannot be given in pixels, such as one in percent, takes the size
        // of its viewBox.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(made->handle, &w, &h)) w = viewBox.width, h = viewBox.height;
        // The picture's origin is the drawing's (0, 0): a viewBox that starts negative leaves room for shadows
        // and strokes around it.
        double x = 0, y = 0;
        // The viewBox's start is converted to the picture's size: a start of -10 in a viewBox 100
        // wide, shown 200 wide, gives x = -10 * 200 / 100 = -20.
        if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
            x = viewBox.x * w / viewBox.width, y = viewBox.y * h / viewBox.height;
        made->bounds = {x, y, w, h};
    }
    return m_svgs.emplace(file, std::move(made)).first->second.get();
}

Rect CairoRasterizer::layerBounds(const LookLayer& layer) {
    Rect local;
    if (const auto* s = std::get_if<engine::SvgLayer>(&layer.content)) {
        // The bounds are those of the whole document whichever group is named, so all groups of
        // one file measure alike and stay aligned when layered.
        local = svg(s->file)->bounds;
    } else if (const auto* t = std::get_if<engine::TextLayer>(&layer.content)) {
        PangoLayout* layout = makeLayout(m_text->context, *t);
        const Rect tb = textBounds(layout, t->style);
        // The text's own x is dropped here, and rasterize moves the text by -x to match.
        local = {0, 0, tb.w, tb.h};
        g_object_unref(layout);
    } else if (const auto* sh = std::get_if<engine::ShapeLayer>(&layer.content)) {
        local = shapeBounds(*sh);
    } else if (const auto* image = std::get_if<engine::ImageLayer>(&layer.content)) {
        local = {0, 0, image->width, image->height};
    }
    return {local.x + layer.offset.x, local.y + layer.offset.y, local.w, local.h};
}

std::size_t CairoRasterizer::copyBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, doc] : m_svgs) bytes += doc->drawnBytes;
    return bytes;
}

Rect CairoRasterizer::measure(const Look& look) {
    Rect r;
    for (const auto& layer : look.layers) r = r.united(layerBounds(layer));
    return r;
}

Bitmap CairoRasterizer::rasterize(const Look& look, double scale) {
    Bitmap out;
    const Rect b = measure(look);
    if (b.empty() || scale <= 0) return out;
    // Whole pixels around the look, so that edges are never cut.
    const double x0 = std::floor(b.x * scale) / scale, y0 = std::floor(b.y * scale) / scale;
    // Bounds from -0.3, 10 wide, at scale 2: x0 = floor(-0.6) / 2 = -0.5, and the width is
    // ceil(19.4 + 1) = 21 pixels.
    out.width = static_cast<int>(std::ceil((b.x + b.w) * scale - x0 * scale));
    out.height = static_cast<int>(std::ceil((b.y + b.h) * scale - y0 * scale));
    if (out.width <= 0 || out.height <= 0 || out.width > 8192 || out.height > 8192) return {};
    out.origin = {x0, y0};
    out.scale = scale;
    // Every pixel starts transparent. The surface draws directly into this vector, which must not
    // be resized until the surface is destroyed.
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, out.width, out.height,
                                                                   out.width * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Points are translated first and scaled second, so the shift is in look units and brings the
    // corner (x0, y0) to pixel (0, 0).
    cairo_translate(cr, -x0, -y0);
    for (const auto& layer : look.layers) {
        cairo_save(cr);
        cairo_translate(cr, layer.offset.x, layer.offset.y);
        if (const auto* s = std::get_if<engine::SvgLayer>(&layer.content)) {
            Svg* doc = svg(s->file);
            // Tested before drawnAt, so the copy about to be painted cannot be dropped. The total
            // may therefore pass the limit until the next SVG layer.
            if (copyBytes() > kMostCopyBytes)
                for (auto& [file, each] : m_svgs) each->forgetCopies();
            // With x0 = -0.5 and scale 2, an offset of 1 lands on pixel 3 and the copy fits; an
            // offset of 0.3 lands on 1.6 and the group is rendered directly.
            if (doc->handle && whole((layer.offset.x - x0) * scale) && whole((layer.offset.y - y0) * scale)) {
                const Svg::Drawn& copy = doc->drawnAt(s->group, scale);
                cairo_set_source_surface(cr, copy.surface, copy.x, copy.y);
                cairo_paint(cr);
            } else if (doc->handle) {
                // Off the pixel grid a copy would blur: draw the group afresh.
                doc->render(cr, s->group);
            }
        } else if (const auto* t = std::get_if<engine::TextLayer>(&layer.content)) {
            PangoContext* context = pango_cairo_create_context(cr);
            // The new context would otherwise use default hinting, and the text could come out
            // wider than it was measured.
            pango_cairo_context_set_font_options(context, pango_cairo_context_get_font_options(m_text->context));
            PangoLayout* layout = makeLayout(context, *t);
            const Rect tb = textBounds(layout, t->style);
            setColor(cr, t->style.color);
            // With a set width Pango aligns inside the box from 0; without one, the layout's own
            // left edge is moved to 0.
            cairo_move_to(cr, t->style.width > 0 ? 0 : -tb.x, 0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
            g_object_unref(context);
        } else if (const auto* sh = std::get_if<engine::ShapeLayer>(&layer.content)) {
            drawShapes(cr, *sh);
        } else if (const auto* image = std::get_if<engine::ImageLayer>(&layer.content)) {
            drawImage(cr, *image);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Drawing is completed in the vector before it is returned. Destroying the surface does not
    // free the pixels, as the vector owns them.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return out;
}

} // namespace platform
