// shell_operations.cpp: the root's sound, advertising, exit-panel and promotion operations.
#include "app/app_root.h"

namespace app {

void AppRoot::showBanner() {}

void AppRoot::hideBanner() {}

void AppRoot::loadFullScreenAd() {}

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
