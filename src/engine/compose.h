// compose.h: composing the display list into a frame from cached bitmaps, whole or only where it changed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/look.h"
#include "engine/stage.h"

namespace engine {

/// Draws the whole stage into the canvas. `stageToDevice` maps stage units to canvas pixels (letterbox and
/// pixel scale); looks are rasterised once at that scale and reused while they stay the same.
void compose(Stage& stage, Canvas& canvas, const Affine& stageToDevice);

/// Composes frame after frame into one canvas, redrawing only the rectangles where the drawn bitmaps changed.
class Compositor {
public:
    /// Brings the canvas up to date with the stage and returns the device rectangles it redrew (none when the
    /// frame is the same as the last one). The first frame, and any after `invalidate()`, is redrawn whole.
    std::vector<Rect> update(Stage& stage, Canvas& canvas, const Affine& stageToDevice);
    /// Forgets the canvas content (a new canvas, a window exposed again).
    void invalidate() { m_whole = true; }

    /// One bitmap as drawn on the canvas.
    struct Drawn {
        std::shared_ptr<const Bitmap> bitmap;
        Affine lookToDevice;
        double alpha = 1;
        std::optional<Color> tint;
        Rect device; ///< the pixels it can touch, in whole device pixels
    };

private:
    std::vector<Drawn> m_drawn;
    std::optional<Color> m_background;
    bool m_whole = true;
};

} // namespace engine
