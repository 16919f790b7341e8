// card_feedback.cpp: the found pair's lift and the wrong pair's shake, posed from the runner's time.
#include "cards/card_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cards {

namespace {
constexpr double kLiftMs = 250;
constexpr double kLiftRise = 24;
constexpr double kLiftGrowth = 0.12;
constexpr double kShakeMs = 250;
constexpr double kShakeAmplitude = 8;
constexpr double kShakeSwings = 3;
constexpr char kCopyName[] = "foundPair";

double easeOut(double t) {
    return 1.0 - (1.0 - t) * (1.0 - t);
}
} // namespace

PairLift::PairLift(engine::Container& layer, const std::shared_ptr<const engine::PictureDef>& cardDef,
                   const std::vector<const engine::Picture*>& cards, double startMs)
    : m_startMs(startMs) {
    for (const engine::Picture* card : cards) {
        auto copy = std::make_shared<engine::Picture>(cardDef, kCopyName);
        copy->showLook(card->look());
        // Taps go to the cards still on the table, never to a pair that has already been found.
        copy->setPointerEnabled(false);
        layer.addChild(copy);
        m_copies.push_back({copy, card->localToStage({0, 0}), card->scaleX()});
    }
    step(startMs);
}

PairLift::~PairLift() {
    takeAway();
}

bool PairLift::step(double nowMs) {
    if (m_copies.empty()) return false;
    const double t = std::clamp((nowMs - m_startMs) / kLiftMs, 0.0, 1.0);
    if (t >= 1.0) {
        takeAway();
        return false;
    }
    const double e = easeOut(t);
    const double grown = 1.0 + kLiftGrowth * e;
    for (const Copy& c : m_copies) {
        c.picture->setPosition(c.from.x, c.from.y - kLiftRise * e);
        // A card found in the middle of its turn finishes widening as it rises.
        c.picture->setScale(c.fromWidth + (grown - c.fromWidth) * e, grown);
        c.picture->setAlpha(1.0 - e);
    }
    return true;
}

void PairLift::takeAway() {
    for (const Copy& c : m_copies)
        c.picture->removeFromParent();
    m_copies.clear();
}

std::optional<double> shakeOffset(double elapsedMs) {
    if (elapsedMs >= kShakeMs) return std::nullopt;
    if (elapsedMs <= 0) return 0.0;
    const double t = elapsedMs / kShakeMs;
    return kShakeAmplitude * (1.0 - easeOut(t)) * std::sin(2.0 * std::numbers::pi * kShakeSwings * t);
}

} // namespace cards
