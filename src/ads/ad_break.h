// ad_break.h: the ad break: an animated picture whose looks 2, 18 and 48 check, show and end an advertisement.
#pragma once

#include <cstdint>

#include "engine/picture.h"

namespace app {
class AppRoot;
}

namespace ads {

/// The look an ad break without a ready advertisement jumps to and holds on.
inline constexpr char kAdBreakWait[] = "EXitPanelWait";

enum class AdBreakKind {
    PlaysWhenPlaced, ///< starts as soon as it is placed on a page
    WaitsForPlay,    ///< rests on its first look until it is played from its second
};

/// What a break does once it has come to rest: a placed control stays with its page, a piece takes itself away
/// (and goes at once, doing nothing more, when its page has been left).
enum class AtRest { Stay, Leave };

class AdBreak : public engine::Picture {
public:
    AdBreak(std::shared_ptr<const engine::PictureDef> def, std::string name, app::AppRoot& root, AdBreakKind kind,
            AtRest atRest = AtRest::Stay);

private:
    void checkStep();
    void endStep();
    void promotionBoxTurn();
    void rest();
    /// Whether a piece's page has been left; it is then taken away.
    bool leftItsPage();

    app::AppRoot& m_root;
    AdBreakKind m_kind;
    AtRest m_atRest;
    std::uint64_t m_pageEntry;
};

} // namespace ads
