// reading_direction.h: the way a page reads, and how a layout written for one direction serves the other.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

/// A layout is written for one direction; on pages that read the other way, the places that mirror take the
/// mirror place or the place written for them.
enum class ReadingDirection { RightToLeft, LeftToRight };

/// Reads "rtl" or "ltr"; anything else is nullopt.
std::optional<ReadingDirection> readingDirectionNamed(const std::string& name);

} // namespace engine
