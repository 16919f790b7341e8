// window_place.h: the window's size and position, kept in a small settings file between runs.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

struct WindowPlace {
    int x = 0, y = 0;          ///< top left of the window's inside, in desktop points
    int width = 0, height = 0; ///< in desktop points

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

/// The place kept in `file`; nullopt when there is none or the file is not one we wrote (any line out of form,
/// a number out of range, an oversized file): such a file is passed over, never trusted in part.
std::optional<WindowPlace> readWindowPlace(const std::filesystem::path& file);
/// Writes the place whole (a new file moved over the old one), creating the folder; false when it cannot.
bool writeWindowPlace(const std::filesystem::path& file, const WindowPlace& place);

} // namespace platform
