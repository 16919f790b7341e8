// hex_effects.h: what the player sees of a merge besides the rules: the pieces' flight into one cell and the
// star-burst over a new 8.
#pragma once

#include <memory>
#include <vector>

#include "engine/picture.h"

namespace hexagon {

/// The pieces of one merge flying into the target's centre: each display tick a piece goes a fifth of the way
/// that is left; within one unit it sits on the centre.
class MergeFlight {
public:
    MergeFlight(std::vector<engine::PicturePtr> pieces, engine::Point target);
    /// One tick of the flight; true once every piece has arrived.
    bool step();

private:
    std::vector<engine::PicturePtr> m_pieces;
    engine::Point m_target;
};

/// The merged piece swelling into place as it is put down: a little larger at first, settling ease-out.
class MergePop {
public:
    MergePop(engine::PicturePtr piece, double startMs);
    /// A pop cut short leaves the piece at its own size.
    ~MergePop();
    MergePop(const MergePop&) = delete;
    MergePop& operator=(const MergePop&) = delete;
    /// Poses the piece at the runner's time `nowMs`; false once it has settled at its own size.
    bool step(double nowMs);

private:
    engine::PicturePtr m_piece;
    double m_startMs;
};

/// A burst of stars that plays its looks once where it is placed and then takes itself away.
class StarBurst : public engine::Picture {
public:
    explicit StarBurst(std::shared_ptr<const engine::PictureDef> def);
};

} // namespace hexagon
