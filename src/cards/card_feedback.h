// card_feedback.h: what the player sees of a pair's outcome: a found pair lifts and fades, a wrong pair shakes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/picture.h"

namespace cards {

/// Copies of a found pair's cards that rise and fade where the cards lay, then take themselves away. The cards
/// themselves leave the page at once, as the rules say; only these copies linger.
class PairLift {
public:
    PairLift(engine::Container& layer, const std::shared_ptr<const engine::PictureDef>& cardDef,
             const std::vector<const engine::Picture*>& cards, double startMs);
    ~PairLift();
    PairLift(const PairLift&) = delete;
    PairLift& operator=(const PairLift&) = delete;

    /// Poses the copies at the runner's time `nowMs`; false once the lift has ended and the copies are gone.
    bool step(double nowMs);

private:
    struct Copy {
        engine::PicturePtr picture;
        engine::Point from;
        double fromWidth;
    };
    void takeAway();

    std::vector<Copy> m_copies;
    double m_startMs;
};

/// How far a wrong card stands off its place, `elapsedMs` into its shake: a few swings that die out; none once over.
[[nodiscard]] std::optional<double> shakeOffset(double elapsedMs);

} // namespace cards
