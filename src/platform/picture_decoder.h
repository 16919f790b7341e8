// picture_decoder.h: PNG and JPEG files from outside the game turned into bitmaps, their size checked first.
#pragma once

#include <optional>
#include <string_view>

#include "engine/look.h"

namespace platform {

/// The largest side of a picture that is decoded; a bigger one would take memory out of all proportion to its file.
constexpr int kLargestPictureSide = 2048;

/// The largest side of a decoded picture as it is kept: a picture shown on a small place needs no more.
constexpr int kLargestKeptSide = 512;

/// The picture in `bytes` when it is a whole PNG or JPEG of at most `largestSide` pixels a side, scaled down to fit
/// `kLargestKeptSide` if larger; nullopt for anything else (another format, a damaged or cut-off file, a picture
/// too large).
std::optional<engine::Bitmap> decodePicture(std::string_view bytes, int largestSide = kLargestPictureSide);

} // namespace platform
