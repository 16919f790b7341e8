// help_pages.h: the eight help pages, reached from the home page; the page after the last leads home.
#pragma once

#include "app/room.h"

namespace app {
class AppRoot;
}

namespace training {

class HelpPages : public app::Room {
public:
    /// The pages that carry help; the one after them only leads home.
    static constexpr int kPageCount = 8;

    explicit HelpPages(app::AppRoot& root);
    void registerPages() override;

private:
    void enterFirst();
    void previous();
    app::AppRoot& m_root;
};

} // namespace training
