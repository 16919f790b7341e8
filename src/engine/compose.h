// compose.h: composing the display list into a frame from cached bitmaps.
#pragma once

#include "engine/look.h"
#include "engine/stage.h"

namespace engine {

/// Draws the stage into the canvas. `stageToDevice` maps stage units to canvas pixels (letterbox and
/// pixel scale); looks are rasterised once at that scale and reused while they stay the same.
void compose(Stage& stage, Canvas& canvas, const Affine& stageToDevice);

} // namespace engine
