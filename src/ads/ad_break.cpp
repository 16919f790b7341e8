// ad_break.cpp: the ad break's steps.
#include "ads/ad_break.h"

#include "app/app_root.h"

namespace ads {

namespace {
constexpr int kCheckLook = 2;
constexpr int kShowLook = 18;
constexpr int kEndLook = 48;
} // namespace

AdBreak::AdBreak(std::shared_ptr<const engine::PictureDef> def, std::string name, app::AppRoot& root, AdBreakKind kind,
                 AtRest atRest)
    : Picture(std::move(def), std::move(name)), m_root(root), m_kind(kind), m_atRest(atRest),
      m_pageEntry(root.runtime().screens().entries()) {
    // A break passes over the page without taking its taps.
    setPointerEnabled(false);
    // Each step asks leftItsPage() first, so a break whose page is gone takes itself away instead
    // of touching the banner or advertisement of the page now shown.
    setLookStep(kCheckLook, [this] {
        if (!leftItsPage()) checkStep();
    });
    setLookStep(kShowLook, [this] {
        if (!leftItsPage()) m_root.showFullScreenAd();
    });
    setLookStep(kEndLook, [this] {
        if (!leftItsPage()) endStep();
    });
    // Playing starts last, once the three look steps are in place.
    if (m_kind == AdBreakKind::PlaysWhenPlaced) play();
}

void AdBreak::checkStep() {
    m_root.checkFullScreenAd();
    const bool ready = m_root.fullScreenAdReady;
    if (ready)
        m_root.hideBanner();
    else
        showLook(kAdBreakWait);
    // The answer is used up here, so a later break cannot act on this one's.
    m_root.fullScreenAdReady = false;
    if (!ready) rest();
}

void AdBreak::endStep() {
    stop();
    if (m_kind == AdBreakKind::WaitsForPlay) {
        m_root.doNothing();
        m_root.showBanner();
    } else {
        m_root.loadFullScreenAd();
        m_root.showBanner();
        // This follows showBanner() because the box's turn may hide the banner again.
        promotionBoxTurn();
    }
    rest();
}

// Only the first break of a run that ends beside the promotion box shows the box, in the banner's place.
void AdBreak::promotionBoxTurn() {
    auto box = m_root.control("RIVEZUDAV_Button");
    if (!box) return;
    // The box is stopped and hidden on every turn; only while the root's flag is unset is it then
    // played and shown.
    box->stop();
    box->setVisible(false);
    if (!m_root.promotionBoxShown) {
        m_root.hideBanner();
        box->play();
        box->setVisible(true);
        m_root.promotionBoxShown = true;
    }
}

void AdBreak::rest() {
    if (m_atRest == AtRest::Leave) removeFromParent();
}

bool AdBreak::leftItsPage() {
    // A break placed at entry count 5 still belongs to its page while the count is 5; at 6 it is
    // stopped and removed, and the caller does nothing more.
    if (m_atRest == AtRest::Stay || m_root.runtime().screens().entries() == m_pageEntry) return false;
    stop();
    removeFromParent();
    return true;
}

} // namespace ads
