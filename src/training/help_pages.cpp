// help_pages.cpp: the help pages' buttons: home, next and previous; the same three serve every page.
#include "training/help_pages.h"

#include "app/app_root.h"

namespace training {

using engine::PointerEventType;

HelpPages::HelpPages(app::AppRoot& root) : m_root(root) {}

void HelpPages::registerPages() {
    engine::Screens& screens = m_root.runtime().screens();
    screens.onEnter("T_help", 1, [this] { enterFirst(); });
    // The buttons span every help page and keep their handlers; each page still hides the banner on entry.
    for (int page = 2; page <= kPageCount; ++page)
        screens.onEnter("T_help", page, [this] { m_root.hideBanner(); });
    screens.onEnter("T_help", kPageCount + 1, [this] { m_root.goToScreen("T_0"); });
}

void HelpPages::enterFirst() {
    m_root.awayFromHome = true;
    m_root.hideBanner();
    m_root.onControl("Ret_help", PointerEventType::Click, "fl_Ret_help", [this] { m_root.goToScreen("T_0"); });
    m_root.onControl("Next_help", PointerEventType::Click, "fl_Next_help",
                     [this] { m_root.goToPage(m_root.runtime().screens().page() + 1); });
    m_root.onControl("Previous_help", PointerEventType::Click, "fl_Previous_help", [this] { previous(); });
}

// There is no page before the first: "previous" there keeps the player where they are.
void HelpPages::previous() {
    const int page = m_root.runtime().screens().page();
    if (page > 1) m_root.goToPage(page - 1);
}

} // namespace training
