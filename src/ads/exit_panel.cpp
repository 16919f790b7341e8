// exit_panel.cpp: opening and closing the exit panel, and its quit button.
#include "ads/exit_panel.h"

#include "app/app_root.h"
#include "app/localised_pictures.h"

namespace ads {

namespace {
constexpr char kPanel[] = "ExitClipe";
// The panel's own animation runs this many looks before the hint hand starts.
constexpr int kLooksBeforeHint = 74;
// On this look the hint hand brings the hint button back.
constexpr int kHintHandLastLook = 200;
} // namespace

ExitPanel::ExitPanel(app::AppRoot& root, engine::Loader* loader, engine::Browser* browser, PanelVariant variant)
    : m_root(root), m_loader(loader), m_browser(browser), m_variant(variant) {}

ExitPanel::~ExitPanel() {
    m_items.reset();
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
    attachDeveloperPage();
    if (m_loader) m_items = std::make_unique<PromotionItems>(m_root, *m_panel, *m_loader, m_browser, m_variant);
    m_root.runtime().pieces().addChild(m_panel);
    for (const char* name : {"playHand", "boyMovie"})
        if (auto movie = m_panel->part<engine::Picture>(name)) movie->play();
    startHint();
    m_root.hideBanner();
}

void ExitPanel::attachDeveloperPage() {
    if (auto page = m_panel->part("ourApps1m1"))
        page->on(engine::PointerEventType::Release).attach("fl_ourApps1m1", [this](const engine::PointerEvent&) {
            if (m_browser) m_browser->open(developerPage(m_variant));
        });
}

// The hint button shows while the panel's animation runs; then the hand plays its taps once and hands back.
void ExitPanel::startHint() {
    auto hand = m_panel->part<engine::Picture>("h1nt1xxx2");
    if (!hand) return;
    // It passes over the items: taps go to what it points at.
    hand->setPointerEnabled(false);
    hand->setLookStep(1, [hand = hand.get()] { hand->stop(); });
    hand->setLookStep(kHintHandLastLook, [this] {
        if (auto hint = m_panel->part("h1nt12")) hint->setVisible(true);
    });
    hand->showLook(1);
    m_hintDelay = m_root.runtime().makeTimer(kLooksBeforeHint * 1000.0 / m_root.runtime().fps(), 1);
    m_hintDelay->onTick().attach("hintDelay", [this, hand = hand.get()] {
        hand->playFrom(2);
        if (auto hint = m_panel->part("h1nt12")) hint->setVisible(false);
    });
    m_hintDelay->start();
}

void ExitPanel::close() {
    if (!m_panel) return;
    if (auto hand = m_panel->part<engine::Picture>("playHand")) hand->showLook(1);
    if (auto boy = m_panel->part<engine::Picture>("boyMovie")) boy->showLook(1);
    m_items.reset();
    m_hintDelay.reset();
    m_panel->removeFromParent();
    m_panel.reset();
}

// The panel and its buttons show look 1 in Arabic and look 2 in English, and the buttons swap sides with the
// way the page reads.
void ExitPanel::localise() {
    const engine::ReadingDirection direction = m_root.runtime().screens().readingDirection();
    m_panel->layOutParts(direction);
    // The hint hand visits the items in reading order.
    if (auto hand = m_panel->part("h1nt1xxx2")) hand->setMirrored(direction == engine::ReadingDirection::RightToLeft);
    const int look = app::languageLook(m_root.language());
    if (look == 0) return;
    m_panel->showLook(look);
    for (const char* name : {"button_yes", "button_No", "ourApps1m1", "h1nt12"})
        if (auto button = m_panel->part<engine::Picture>(name)) button->showLook(look);
}

} // namespace ads
