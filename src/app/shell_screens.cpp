// shell_screens.cpp: the return controls of screens still waiting for their play.
#include "app/shell_screens.h"

#include <string>
#include <vector>

#include "app/app_root.h"

namespace app {

namespace {
// Gives listed pages a control that returns to the home screen, driven by a table: each row names
// a page and its control, and registration turns it into an entry step that attaches the click
// handler.
struct ReturnPage {
    std::string screen;
    int page;
    std::string control;
    bool leavesHome;
};

std::vector<ReturnPage> returnPages() {
    std::vector<ReturnPage> pages;
    pages.push_back({"HEXA_GAME", 1, "Ret_H", false});
    return pages;
}
} // namespace

ShellScreens::ShellScreens(AppRoot& root) : m_root(root) {}

void ShellScreens::registerPages() {
    for (const ReturnPage& page : returnPages()) {
        // The row is captured by copy because the table is a temporary that ends with the loop,
        // while the entry step runs later.
        m_root.runtime().screens().onEnter(page.screen, page.page, [this, page] {
            if (page.leavesHome) m_root.awayFromHome = true;
            m_root.onControl(page.control, engine::PointerEventType::Click, "fl_" + page.control,
                             [this] { m_root.goToScreen("T_0"); });
        });
    }
}

} // namespace app
