// picture_decoder.cpp: the size read from the file's own header before anything is decoded, then gdk-pixbuf with
// the one loader the header names, so no other format's decoder ever sees the bytes.
#include "platform/picture_decoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

struct Header {
    const char* format = nullptr; // gdk-pixbuf's name of its loader
    int width = 0;
    int height = 0;
};

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

std::optional<Header> pngHeader(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    if (bytes.size() < 24 || bytes.substr(0, kSignature.size()) != kSignature) return std::nullopt;
    const auto word = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bigEndian16(bytes, at)) << 16 | bigEndian16(bytes, at + 2);
    };
    if (word(16) > 0x7FFFFFFF || word(20) > 0x7FFFFFFF) return std::nullopt;
    return Header{"png", static_cast<int>(word(16)), static_cast<int>(word(20))};
}

// The decoder fills a cut-off picture with grey and calls it whole: a JPEG must end with its end marker (a little
// padding after it aside).
bool endsWhole(std::string_view bytes) {
    constexpr std::size_t kMostPadding = 64;
    const std::size_t end = bytes.rfind("\xFF\xD9");
    return end != std::string_view::npos && end + 2 + kMostPadding >= bytes.size();
}

// Walks the segments to the first frame header, which carries the size.
std::optional<Header> jpegHeader(std::string_view bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8 || !endsWhole(bytes))
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return std::nullopt;
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const unsigned length = bigEndian16(bytes, at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            return Header{"jpeg", static_cast<int>(bigEndian16(bytes, at + 7)),
                          static_cast<int>(bigEndian16(bytes, at + 5))};
        }
        if (length < 2 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

engine::Bitmap toBitmap(GdkPixbuf* pixbuf) {
    engine::Bitmap out;
    out.width = gdk_pixbuf_get_width(pixbuf);
    out.height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const guchar* p = rows + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < out.width; ++x, p += channels) {
            const std::uint32_t a = alpha ? p[3] : 0xFF;
            const auto premultiplied = [a](guchar c) { return (c * a + 127) / 255; };
            out.pixels[static_cast<std::size_t>(y) * out.width + x] =
                a << 24 | premultiplied(p[0]) << 16 | premultiplied(p[1]) << 8 | premultiplied(p[2]);
        }
    }
    out.findOpaque();
    return out;
}

// A large picture is kept at a size that fits `kLargestKeptSide`, its proportions kept.
engine::Bitmap keptBitmap(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int side = std::max(width, height);
    if (side <= kLargestKeptSide) return toBitmap(pixbuf);
    const int keptWidth = std::max(1, width * kLargestKeptSide / side);
    const int keptHeight = std::max(1, height * kLargestKeptSide / side);
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixbuf, keptWidth, keptHeight, GDK_INTERP_BILINEAR);
    if (!scaled) return {};
    engine::Bitmap out = toBitmap(scaled);
    g_object_unref(scaled);
    return out;
}

} // namespace

std::optional<engine::Bitmap> decodePicture(std::string_view bytes, int largestSide) {
    std::optional<Header> header = pngHeader(bytes);
    if (!header) header = jpegHeader(bytes);
    if (!header || header->width <= 0 || header->height <= 0 || header->width > largestSide ||
        header->height > largestSide)
        return std::nullopt;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(header->format, nullptr);
    if (!loader) return std::nullopt;
    const bool written =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    // Closing tells a whole file from a cut-off one; it must run even after a failed write.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    std::optional<engine::Bitmap> out;
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf && gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
        gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && gdk_pixbuf_get_n_channels(pixbuf) >= 3 &&
        gdk_pixbuf_get_width(pixbuf) == header->width && gdk_pixbuf_get_height(pixbuf) == header->height)
        out = keptBitmap(pixbuf);
    g_object_unref(loader);
    return out;
}

} // namespace platform
