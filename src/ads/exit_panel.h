// exit_panel.h: the exit panel: the app's own way to quit, opened from the home page.
#pragma once

#include <memory>

#include "ads/promotion_items.h"
#include "engine/browser.h"
#include "engine/loader.h"
#include "engine/picture.h"
#include "engine/timer.h"

namespace app {
class AppRoot;
}

namespace ads {

/// A piece above the page while it is open; closing takes it away, its quit button ends the app.
class ExitPanel {
public:
    /// Without a loader the panel shows its items as placed and loads nothing.
    ExitPanel(app::AppRoot& root, engine::Loader* loader, engine::Browser* browser, PanelVariant variant);
    ~ExitPanel();
    ExitPanel(const ExitPanel&) = delete;
    ExitPanel& operator=(const ExitPanel&) = delete;

    /// Every sound stops, the panel covers the page, its hand and figure play, and the banner hides.
    void open();
    void close();
    [[nodiscard]] bool shown() const;

private:
    void localise();
    void attachDeveloperPage();
    void startHint();
    app::AppRoot& m_root;
    engine::Loader* m_loader;
    engine::Browser* m_browser;
    PanelVariant m_variant;
    std::shared_ptr<engine::Picture> m_panel;
    // Both end before the panel goes: no load or hint outlives it.
    std::unique_ptr<PromotionItems> m_items;
    std::unique_ptr<engine::Timer> m_hintDelay;
};

} // namespace ads
