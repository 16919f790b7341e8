// exit_panel.cpp: opening and closing the exit panel, and its quit button.
#include "ads/exit_panel.h"

#include "app/app_root.h"
#include "app/localised_pictures.h"

namespace ads {

namespace {
constexpr char kPanel[] = "ExitClipe";
} // namespace

ExitPanel::ExitPanel(app::AppRoot& root) : m_root(root) {}

ExitPanel::~ExitPanel() {
    if (m_panel) m_panel->removeFromParent();
}

bool ExitPanel::shown() const {
    return m_panel && m_panel->shown();
}

void ExitPanel::open() {
    if (shown()) return;
    auto def = m_root.catalog().picture(kPanel);
    if (!def) return;
    m_root.runtime().stopAllSounds();
    m_panel = std::make_shared<engine::Picture>(def, kPanel);
    localise();
    using engine::PointerEventType;
    if (auto yes = m_panel->part("button_yes"))
        yes->on(PointerEventType::Press).attach("fl_button_yes", [this](const engine::PointerEvent&) {
            m_root.quit();
        });
    if (auto no = m_panel->part("button_No"))
        no->on(PointerEventType::Press).attach("fl_button_No", [this](const engine::PointerEvent&) { close(); });
    m_root.runtime().pieces().addChild(m_panel);
    for (const char* name : {"playHand", "boyMovie"})
        if (auto movie = m_panel->part<engine::Picture>(name)) movie->play();
    m_root.hideBanner();
}

void ExitPanel::close() {
    if (!m_panel) return;
    if (auto hand = m_panel->part<engine::Picture>("playHand")) hand->showLook(1);
    if (auto boy = m_panel->part<engine::Picture>("boyMovie")) boy->showLook(1);
    m_panel->removeFromParent();
    m_panel.reset();
}

// The panel and its buttons show look 1 in Arabic and look 2 in English, and the buttons swap sides with the
// way the page reads.
void ExitPanel::localise() {
    m_panel->layOutParts(m_root.runtime().screens().readingDirection());
    const int look = app::languageLook(m_root.language());
    if (look == 0) return;
    m_panel->showLook(look);
    for (const char* name : {"button_yes", "button_No"})
        if (auto button = m_panel->part<engine::Picture>(name)) button->showLook(look);
}

} // namespace ads
