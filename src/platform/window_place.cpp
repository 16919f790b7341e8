// window_place.cpp: the settings file's lines "name=number"; anything else makes the whole file unusable.
#include "platform/window_place.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFileBytes = 4096;
constexpr int kMaxCoordinate = 32767; // beyond any desktop, and safe to add sizes to
constexpr int kMaxSize = 16384;

struct Key {
    const char* name;
    int WindowPlace::*field;
    int lowest, highest;
};

// The position in this table is also the bit readLine sets in `found`: 1, 2, 4 and 8. An entry
// added here is written, read and required without further changes, so files lacking it are then
// refused.
constexpr Key kKeys[] = {{"window-x", &WindowPlace::x, -kMaxCoordinate, kMaxCoordinate},
                         {"window-y", &WindowPlace::y, -kMaxCoordinate, kMaxCoordinate},
                         {"window-width", &WindowPlace::width, 1, kMaxSize},
                         {"window-height", &WindowPlace::height, 1, kMaxSize}};

// Sets the field the line names; false when the line is neither a comment nor "key=number" in range.
bool readLine(std::string_view line, WindowPlace& place, int& found) {
    if (line.empty() || line.front() == '#') return true;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = line.substr(0, equals), text = line.substr(equals + 1);
    for (const Key& key : kKeys) {
        if (name != key.name) continue;
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the rest of the line: "800 " and "800\r" are refused, as are a
        // leading "+", an empty value and one too large for int. A key given twice keeps its last
        // value.
        if (ec != std::errc{} || end != text.data() + text.size() || value < key.lowest || value > key.highest)
            return false;
        place.*key.field = value;
        found |= 1 << (&key - kKeys);
        return true;
    }
    return true; // a setting of a later version: not ours to judge
}

} // namespace

std::optional<WindowPlace> readWindowPlace(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    // One byte more than allowed, so that 4097 bytes read reveal an oversized file without reading
    // the rest. A file that cannot be opened gives an empty text and fails the `found` check
    // below.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) return std::nullopt;
    WindowPlace place;
    int found = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!readLine(line, place, found)) return std::nullopt;
    // Every key must have been seen: with four keys the mask is 16 - 1 = 15. A file without the
    // height reaches only 7 and is refused.
    if (found != (1 << std::size(kKeys)) - 1) return std::nullopt;
    return place;
}

bool writeWindowPlace(const fs::path& file, const WindowPlace& place) {
    std::error_code ec;
    // The error is ignored here because a folder that could not be made shows up when the file
    // fails to open.
    fs::create_directories(file.parent_path(), ec);
    fs::path fresh = file;
    // The new file sits beside the old one, so the rename stays on one file system and the old
    // place survives until it is replaced.
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << "# The window as it was left; delete this file to start at the size that fits the screen.\n";
        for (const Key& key : kKeys)
            out << key.name << '=' << place.*key.field << '\n';
        // Also catches a failed open, since the stream then stays in its failed state. The
        // enclosing block closes the file before it is renamed.
        if (!out.flush()) return fs::remove(fresh, ec), false;
    }
    fs::rename(fresh, file, ec);
    if (!ec) return true;
    fs::remove(fresh, ec);
    return false;
}

} // namespace platform
