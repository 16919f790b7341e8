// reading_direction.cpp: the names of the two reading directions in the asset tables.
#include "engine/reading_direction.h"

namespace engine {

std::optional<ReadingDirection> readingDirectionNamed(const std::string& name) {
    if (name == "rtl") return ReadingDirection::RightToLeft;
    if (name == "ltr") return ReadingDirection::LeftToRight;
    return std::nullopt;
}

} // namespace engine
