// compose.cpp: a walk of the display list in drawing order, inheriting opacity and tint.
#include "engine/compose.h"

#include <cmath>

#include "engine/picture.h"

namespace engine {

namespace {

// Objects drawn much larger than their natural size get a sharper bitmap; smaller ones reuse the natural one.
double detailFor(double scale) {
    if (scale <= 1.25) return 1.0;
    return std::min(4.0, std::exp2(std::ceil(std::log2(scale))));
}

void drawNode(const DisplayObject& node, Canvas& canvas, LookCache& looks, const Affine& parentToDevice,
              double parentAlpha, const std::optional<Color>& parentTint, double deviceScale) {
    if (!node.visible()) return;
    const double alpha = parentAlpha * node.alpha();
    if (alpha <= 0) return;
    const std::optional<Color>& tint = node.tint() ? node.tint() : parentTint;
    Affine toDevice = parentToDevice * node.localTransform();
    const auto* picture = dynamic_cast<const Picture*>(&node);
    const bool pressed = picture && picture->pressed();
    if (pressed) {
        // Pressed controls sink a little towards their centre.
        const Point c = node.ownBounds().centre();
        toDevice =
            toDevice * Affine::translation(c.x, c.y) * Affine::scaling(0.95, 0.95) * Affine::translation(-c.x, -c.y);
    }
    if (const Look* look = node.drawnLook()) {
        const double scale = deviceScale * detailFor(toDevice.maxScale() / deviceScale);
        auto bitmap = looks.bitmap(*look, node.drawnLookKey(), scale);
        if (!bitmap->empty()) canvas.draw(*bitmap, toDevice, alpha, tint);
    }
    if (const auto* container = dynamic_cast<const Container*>(&node))
        for (const auto& child : container->children())
            drawNode(*child, canvas, looks, toDevice, alpha, tint, deviceScale);
}

} // namespace

void compose(Stage& stage, Canvas& canvas, const Affine& stageToDevice) {
    canvas.clear(stage.background());
    const double deviceScale = stageToDevice.maxScale();
    for (const auto& child : stage.children())
        drawNode(*child, canvas, stage.looks(), stageToDevice, 1.0, std::nullopt, deviceScale);
}

} // namespace engine
