// caching_rasterizer.cpp: the look files: a small header and the premultiplied pixels, written whole or not at all.
#include "platform/caching_rasterizer.h"

#include <algorithm>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// Wraps another rasterizer and answers from files where it can. Both rasterize and measure hash
// the look into a file name, try that file, and on a miss ask the inner rasterizer and store what
// it returns. A file that fails its checks counts as a miss, and a failed write is ignored, so an
// unusable folder only means rendering again. Looks that contain a loaded image bypass the files
// entirely.
constexpr std::uint32_t kMagic = 0x4B4C424E; // "NBLK"
// Raise this when Header or the pixel layout changes, so that readLook turns older files away.
// Measure files have no header and are not covered by it.
constexpr std::uint32_t kFormat = 1;

// Written and read as raw memory, so the field order is the file layout. With reserved the fields
// fill 16 + 24 + 8 = 48 bytes and leave no padding with undefined content.
struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t format = kFormat;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double originX = 0;
    double originY = 0;
    double scale = 1;
    std::uint32_t opaque = 0;
    std::uint32_t reserved = 0;
};

class Fnv1a {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The hash runs on across calls, so the order of the add calls is part of the key.
        for (std::size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 0x100000001B3ull;
    }
    // The ending zero is hashed as well, which keeps neighbouring texts apart: "ab", "c" differs
    // from "a", "bc".
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
    [[nodiscard]] std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

std::optional<engine::Bitmap> readLook(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Header h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // Checked before the pixels are allocated, so a damaged header cannot ask for an enormous
    // buffer. Writing !(scale > 0) also rejects NaN.
    if (h.magic != kMagic || h.format != kFormat || h.width <= 0 || h.height <= 0 || h.width > 8192 ||
        h.height > 8192 || !(h.scale > 0))
        return std::nullopt;
    engine::Bitmap b;
    b.width = h.width;
    b.height = h.height;
    b.origin = {h.originX, h.originY};
    b.scale = h.scale;
    b.opaque = h.opaque != 0;
    b.pixels.resize(static_cast<std::size_t>(b.width) * b.height);
    const auto bytes = static_cast<std::streamsize>(b.pixels.size() * sizeof(std::uint32_t));
    // The file must end exactly where the pixels do; a shorter or longer one is a miss.
    if (!in.read(reinterpret_cast<char*>(b.pixels.data()), bytes) || in.peek() != EOF) return std::nullopt;
    return b;
}

void writeWhole(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The process id keeps two running programs out of each other's partial file. Being in the
    // same folder, it can be renamed without crossing file systems.
    const std::filesystem::path part = path.string() + ".part" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Flushed before the result is judged, since a full disk may show only when the buffer is
        // written out.
        written = static_cast<bool>(out.flush());
    }
    if (written) std::filesystem::rename(part, path, error);
    if (!written || error) std::filesystem::remove(part, error);
}

// One buffer of header and pixels, written beside its place and renamed into it, so a reader never sees half a file.
void writeLook(const std::filesystem::path& path, const engine::Bitmap& b) {
    Header h;
    h.width = b.width;
    h.height = b.height;
    h.originX = b.origin.x;
    h.originY = b.origin.y;
    h.scale = b.scale;
    h.opaque = b.opaque ? 1 : 0;
    const std::size_t pixelBytes = b.pixels.size() * sizeof(std::uint32_t);
    std::vector<char> buffer(sizeof h + pixelBytes);
    std::memcpy(buffer.data(), &h, sizeof h);
    std::memcpy(buffer.data() + sizeof h, b.pixels.data(), pixelBytes);
    writeWhole(path, buffer.data(), buffer.size());
}

} // namespace

CachingRasterizer::CachingRasterizer(engine::Rasterizer& inner, std::filesystem::path folder,
                                     std::filesystem::path assets, std::string renderer)
    : m_inner(inner), m_folder(std::move(folder)), m_assets(std::move(assets)), m_renderer(std::move(renderer)) {}

std::optional<std::filesystem::path> CachingRasterizer::defaultFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "nabih" / "looks";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "nabih" / "looks";
    return std::nullopt;
}

std::uint64_t CachingRasterizer::contentHash(const std::string& file) {
    // Each file is read once per run, so an SVG edited meanwhile keeps its old hash until the next
    // start. One that cannot be opened hashes as empty text.
    if (auto it = m_contentHashes.find(file); it != m_contentHashes.end()) return it->second;
    std::ifstream in(m_assets / file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    Fnv1a hash;
    hash.add(content.str());
    return m_contentHashes[file] = hash.value();
}

std::string CachingRasterizer::fileName(const engine::Look& look, double scale) {
    Fnv1a hash;
    hash.add(m_renderer);
    hash.add(look.cacheKey());
    hash.add(&scale, sizeof scale);
    for (const engine::LookLayer& layer : look.layers) {
        if (const auto* svg = std::get_if<engine::SvgLayer>(&layer.content)) {
            const std::uint64_t content = contentHash(svg->file);
            hash.add(&content, sizeof content);
        }
    }
    char name[32];
    // Sixteen hex digits, ".look" and the ending zero take 22 of the 32 characters.
    std::snprintf(name, sizeof name, "%016llx.look", static_cast<unsigned long long>(hash.value()));
    return name;
}

namespace {
// Pictures loaded at run time are the loader's, not the game's own: they are never kept on disk.
bool drawsLoadedImage(const engine::Look& look) {
    return std::any_of(look.layers.begin(), look.layers.end(), [](const engine::LookLayer& layer) {
        return std::holds_alternative<engine::ImageLayer>(layer.content);
    });
}
} // namespace

engine::Rect CachingRasterizer::measure(const engine::Look& look) {
    if (drawsLoadedImage(look)) return m_inner.measure(look);
    const std::filesystem::path path = m_folder / fileName(look, 0);
    double kept[4];
    std::ifstream in(path, std::ios::binary);
    // Exactly four doubles, 32 bytes, are accepted. That is less than a Header, so readLook cannot
    // mistake a measure for a bitmap.
    if (in.read(reinterpret_cast<char*>(kept), sizeof kept) && in.peek() == EOF)
        return {kept[0], kept[1], kept[2], kept[3]};
    const engine::Rect r = m_inner.measure(look);
    const double made[4] = {r.x, r.y, r.w, r.h};
    writeWhole(path, made, sizeof made);
    return r;
}

engine::Bitmap CachingRasterizer::rasterize(const engine::Look& look, double scale) {
    if (drawsLoadedImage(look)) return m_inner.rasterize(look, scale);
    const std::filesystem::path path = m_folder / fileName(look, scale);
    if (auto kept = readLook(path)) return std::move(*kept);
    engine::Bitmap made = m_inner.rasterize(look, scale);
    // An empty result is returned but not stored, so the look is tried again next time. findOpaque
    // runs before writeLook, which saves the opaque flag.
    if (!made.empty()) {
        made.findOpaque();
        writeLook(path, made);
    }
    return made;
}

} // namespace platform
