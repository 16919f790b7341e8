// hex_effects.cpp: the merge flight and the self-removing star-burst.
#include "hexagon/hex_effects.h"

#include <algorithm>
#include <cmath>

namespace hexagon {

namespace {
constexpr double kArrivedWithin = 1;
constexpr double kShareOfWayLeft = 0.2;
constexpr double kPopMs = 200;
constexpr double kPopGrowth = 0.25;
} // namespace

MergeFlight::MergeFlight(std::vector<engine::PicturePtr> pieces, engine::Point target)
    : m_pieces(std::move(pieces)), m_target(target) {}

bool MergeFlight::step() {
    bool arrived = true;
    for (const engine::PicturePtr& piece : m_pieces) {
        const double dx = m_target.x - piece->x(), dy = m_target.y - piece->y();
        if (std::hypot(dx, dy) <= kArrivedWithin) {
            piece->setPosition(m_target.x, m_target.y);
            continue;
        }
        piece->setPosition(piece->x() + dx * kShareOfWayLeft, piece->y() + dy * kShareOfWayLeft);
        arrived = false;
    }
    return arrived;
}

MergePop::MergePop(engine::PicturePtr piece, double startMs) : m_piece(std::move(piece)), m_startMs(startMs) {
    step(startMs);
}

MergePop::~MergePop() {
    m_piece->setScale(1.0);
}

bool MergePop::step(double nowMs) {
    const double t = std::clamp((nowMs - m_startMs) / kPopMs, 0.0, 1.0);
    const double easeOut = 1.0 - (1.0 - t) * (1.0 - t);
    m_piece->setScale(1.0 + kPopGrowth * (1.0 - easeOut));
    return t < 1.0;
}

StarBurst::StarBurst(std::shared_ptr<const engine::PictureDef> def) : Picture(std::move(def), "GroupStars") {
    setPointerEnabled(false);
    // The runner holds the picture while it steps it, so it may leave the display list from its own last look.
    setLookStep(lookCount(), [this] {
        stop();
        removeFromParent();
    });
    playFrom(1);
}

} // namespace hexagon
