// shell_operations.cpp: the root's sound, advertising, exit-panel and promotion operations.
#include "app/app_root.h"

#ifndef NABIH_PROMOTED_APP_URL
#define NABIH_PROMOTED_APP_URL "https://example.com/nabih/more-apps"
#endif

#include "ads/ad_break.h"
#include "ads/advertising.h"
#include "ads/exit_panel.h"
#include "app/home_screen.h"

namespace app {

void AppRoot::showBanner() {
    m_ads->showBanner();
}

void AppRoot::hideBanner() {
    m_ads->hideBanner();
}

void AppRoot::loadFullScreenAd() {
    m_ads->loadFullScreenAd();
}

void AppRoot::showFullScreenAd() {
    m_ads->showFullScreenAd();
}

void AppRoot::checkFullScreenAd() {
    if (m_ads->checkFullScreenAd()) fullScreenAdReady = true;
}

void AppRoot::playAdBreak() {
    auto def = m_catalog.picture("AdBreak");
    if (!def) return;
    m_runtime.pieces().addChild(
        std::make_shared<ads::AdBreak>(def, "AdBreak", *this, ads::AdBreakKind::PlaysWhenPlaced, ads::AtRest::Leave));
}

void AppRoot::openExitPanel() {
    m_exitPanel->open();
}

void AppRoot::onDeviceKey(engine::KeyEvent& event) {
    // These keys never leave the app: its own way out is the exit panel.
    event.preventDefault();
    if (!awayFromHome && m_runtime.screens().label() == "EXitPanel") openExitPanel();
}

void AppRoot::showPromotionBox() {
    if (auto box = control("RIVEZUDAV_Button")) {
        box->setVisible(true);
        box->play();
    }
}

void AppRoot::closePromotionBox() {
    if (auto box = control("RIVEZUDAV_Button")) {
        box->stop();
        box->setVisible(false);
    }
    showBanner();
}

void AppRoot::openPromotedApp() {
    // A link that cannot be opened changes nothing in the game.
    if (m_browser) m_browser->open(NABIH_PROMOTED_APP_URL);
}

void AppRoot::openAdvertisedGame(const std::string& screen) {
    m_home->openGame(screen);
}

} // namespace app
