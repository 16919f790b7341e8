// exit_panel.h: the exit panel: the app's own way to quit, opened from the home page.
#pragma once

#include <memory>

#include "engine/picture.h"

namespace app {
class AppRoot;
}

namespace ads {

/// A piece above the page while it is open; closing takes it away, its quit button ends the app.
class ExitPanel {
public:
    explicit ExitPanel(app::AppRoot& root);
    ~ExitPanel();
    ExitPanel(const ExitPanel&) = delete;
    ExitPanel& operator=(const ExitPanel&) = delete;

    /// Every sound stops, the panel covers the page, its hand and figure play, and the banner hides.
    void open();
    void close();
    [[nodiscard]] bool shown() const;

private:
    void localise();
    app::AppRoot& m_root;
    std::shared_ptr<engine::Picture> m_panel;
};

} // namespace ads
