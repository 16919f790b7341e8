// ad_break.cpp: the ad break's steps.
#include "ads/ad_break.h"

#include "app/app_root.h"

namespace ads {

namespace {
constexpr int kCheckLook = 2;
constexpr int kShowLook = 18;
constexpr int kEndLook = 48;
constexpr int kReady = 111;
} // namespace

AdBreak::AdBreak(std::shared_ptr<const engine::PictureDef> def, std::string name, app::AppRoot& root, AdBreakKind kind)
    : Picture(std::move(def), std::move(name)), m_root(root), m_kind(kind) {
    // A break passes over the page without taking its taps.
    setPointerEnabled(false);
    setLookStep(kCheckLook, [this] { checkStep(); });
    setLookStep(kShowLook, [this] { m_root.showFullScreenAd(); });
    setLookStep(kEndLook, [this] { endStep(); });
    if (m_kind == AdBreakKind::PlaysWhenPlaced) play();
}

void AdBreak::checkStep() {
    m_root.checkFullScreenAd();
    if (m_root.ReadyAdOk != kReady)
        showLook(kAdBreakWait);
    else
        m_root.hideBanner();
    m_root.ReadyAdOk = 0;
}

void AdBreak::endStep() {
    stop();
    if (m_kind == AdBreakKind::WaitsForPlay) {
        m_root.doNothing();
        m_root.showBanner();
        return;
    }
    m_root.loadFullScreenAd();
    m_root.showBanner();
    auto box = m_root.control("RIVEZUDAV_Button");
    if (!box) return;
    box->stop();
    box->setVisible(false);
    if (m_root.showRIVEZUDAV != 0) {
        m_root.hideBanner();
        box->play();
        box->setVisible(true);
        m_root.showRIVEZUDAV = 0;
    }
}

} // namespace ads
