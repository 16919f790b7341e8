// shell_operations.cpp: the root's sound, advertising, exit-panel and promotion operations.
#include "app/app_root.h"

#include "ads/advertising.h"

namespace app {

void AppRoot::showBanner() { m_ads->showBanner(); }

void AppRoot::hideBanner() { m_ads->hideBanner(); }

void AppRoot::loadFullScreenAd() { m_ads->loadFullScreenAd(); }

void AppRoot::showFullScreenAd() { m_ads->showFullScreenAd(); }

void AppRoot::checkFullScreenAd() {
    if (m_ads->checkFullScreenAd()) ReadyAdOk = 111;
}

void AppRoot::fl_CloseWindow() {}

void AppRoot::onKeyDown1(engine::KeyEvent& event) {
    // These keys never leave the app: its own way out is the exit panel.
    event.preventDefault();
    if (outPro == 0 && m_runtime.screens().label() == "EXitPanel") fl_CloseWindow();
}

void AppRoot::showPromotionBox() {
    if (auto box = control("RIVEZUDAV_Button")) {
        box->setVisible(true);
        box->play();
    }
}

void AppRoot::openPromotedApp() {}

} // namespace app
