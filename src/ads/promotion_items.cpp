// promotion_items.cpp: loading the items' links and pictures, the loading messages, the arrow buttons and the taps.
#include "ads/promotion_items.h"

#include "app/app_root.h"
#include "app/localised_pictures.h"

#ifndef NABIH_PROMOTION_ENDPOINT
// Fills the three slots of an open exit panel with a link and a picture each, loaded by item
// number. The constructor starts the loads, and a timer then takes the loader's events and hands
// each to the item whose request id matches. A text that arrives becomes the link its item opens,
// a picture is laid over its placeholder, and a failed picture brings its arrow button back for
// another try. The ids also serve as state: zero means nothing is pending, and the timer stops
// once no item has a load. Leaving the page or destroying the object cancels what is still
// running.
#define NABIH_PROMOTION_ENDPOINT ""
#endif
#ifndef NABIH_EXIT_PANEL_VARIANT
#define NABIH_EXIT_PANEL_VARIANT 1
#endif
#ifndef NABIH_DEVELOPER_PAGE_BY_NAME
#define NABIH_DEVELOPER_PAGE_BY_NAME "https://example.com/nabih/developer/nabih-team"
#endif
#ifndef NABIH_DEVELOPER_PAGE_BY_NUMBER
#define NABIH_DEVELOPER_PAGE_BY_NUMBER "https://example.com/nabih/developer?id=1001"
#endif

namespace ads {

namespace {
// The loading messages, an Arabic and an English look for each, in the order of `Message`.
constexpr char kMessages[] = "PromotionMessages";
constexpr char kInfoBox[] = "infoBox";
// Counted in characters, not bytes, since an Arabic letter takes two bytes in UTF-8.
constexpr std::size_t kShownLinkCharacters = 36;
// Whether a byte starts a character (is not a UTF-8 continuation byte).
bool startsCharacter(char c) {
    // The Arabic letter meem is 0xD9 0x85: masked, the first byte gives 0xC0 and starts a
    // character, the second gives 0x80 and does not.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::string replaced(std::string text, std::string_view field, const std::string& value) {
    // Only the first occurrence is replaced, and a text without the field comes back unchanged, so
    // show() can pass every message through here.
    if (const auto at = text.find(field); at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}
} // namespace

PanelVariant defaultPanelVariant() {
    // Only the value 2 selects the last three items; any other number gives the first three.
    return NABIH_EXIT_PANEL_VARIANT == 2 ? PanelVariant::LastThreeItems : PanelVariant::FirstThreeItems;
}

std::string developerPage(PanelVariant variant) {
    return variant == PanelVariant::LastThreeItems ? NABIH_DEVELOPER_PAGE_BY_NUMBER : NABIH_DEVELOPER_PAGE_BY_NAME;
}

std::string promotionEndpoint() {
    return NABIH_PROMOTION_ENDPOINT;
}

std::string shownLink(const std::string& text) {
    // Without a line break the search gives npos, and substr then takes the whole text.
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    std::size_t characters = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (!startsCharacter(line[at])) continue;
        // The test is true at the start of the 37th character, so a line of exactly 36 stays
        // whole. Cutting at that byte offset never splits a UTF-8 character.
        if (characters++ == kShownLinkCharacters) return line.substr(0, at) + "…";
    }
    return line;
}

PromotionItems::PromotionItems(app::AppRoot& root, engine::Picture& panel, engine::Loader& loader,
                               engine::Browser* browser, PanelVariant variant)
    : m_root(root), m_panel(panel), m_loader(loader), m_browser(browser),
      m_pageEntry(root.runtime().screens().entries()), m_delivery(root.runtime().makeTimer(1)) {
    // Slots 1 to 3 stand for items 1 to 3 in one variant and 4 to 6 in the other.
    const int first = variant == PanelVariant::LastThreeItems ? 4 : 1;
    for (int slot = 1; slot <= 3; ++slot)
        m_items[slot - 1] = Item{slot, first + slot - 1, 0, 0, false, {}};
    // Events are taken once a frame, in turn with the game's other events.
    m_delivery->onTick().attach("promotionLoads", [this] { deliver(); });
    // The handlers keep references to these items; that works because the array is a member of
    // fixed size and the class cannot be copied.
    for (Item& item : m_items) {
        startText(item);
        if (auto placeholder = part("demo%Ax", item))
            placeholder->on(engine::PointerEventType::Release).attach("fl_demoAx", [this, &item](const auto&) {
                openLink(item);
            });
    }
    // The arrows work from the start, so a player can restart a slow picture without waiting for
    // it to fail.
    for (Item& item : m_items) {
        startPicture(item);
        attachArrow(item);
    }
    show(Message::ArrowHint);
}

PromotionItems::~PromotionItems() {
    stopAll();
}

engine::DisplayPtr PromotionItems::part(const char* name, const Item& item) const {
    std::string full = name;
    // The slot digit replaces the mark, so "demo%Ax" becomes "demo2Ax" for slot 2. Using the slot
    // and not the item number lets both variants share the same part names.
    if (const auto at = full.find('%'); at != std::string::npos) full.replace(at, 1, std::to_string(item.slot));
    return m_panel.part(full);
}

void PromotionItems::startText(Item& item) {
    item.textLoad = m_loader.start("drive/" + std::to_string(item.number) + ".txt", engine::LoadKind::Text);
    // Starting a load also starts the timer, because deliver() stops it whenever nothing is
    // pending.
    m_delivery->start();
}

void PromotionItems::startPicture(Item& item) {
    // An item has at most one picture load. Once the new id is stored, a late event of the old
    // request no longer matches and is ignored.
    if (item.pictureLoad) m_loader.cancel(item.pictureLoad);
    item.pictureLoad = m_loader.start("drive/" + std::to_string(item.number) + ".jpg", engine::LoadKind::Picture);
    m_delivery->start();
}

void PromotionItems::attachArrow(Item& item) {
    auto arrow = part("btnLoad%Ax", item);
    if (!arrow) return;
    arrow->setVisible(true);
    arrow->on(engine::PointerEventType::Click).attach("fl_btnLoadAx", [this, &item](const auto&) { retry(item); });
}

void PromotionItems::retry(Item& item) {
    // A picture that has arrived is not loaded again, which would lay a second one over the first.
    if (item.arrived) return;
    startPicture(item);
    show(Message::LoadingStarts);
    // The arrow goes away after one tap and returns only through pictureFailed(), so repeated taps
    // cannot keep restarting the load.
    if (auto arrow = part("btnLoad%Ax", item)) {
        arrow->on(engine::PointerEventType::Click).detach("fl_btnLoadAx");
        arrow->setVisible(false);
    }
}

bool PromotionItems::loading() const {
    for (const Item& item : m_items)
        if (item.textLoad || item.pictureLoad) return true;
    return false;
}

// Clearing the ids makes a second call harmless, as when the page was left first and the
// destructor runs later.
void PromotionItems::stopAll() {
    for (Item& item : m_items) {
        for (std::uint64_t* load : {&item.textLoad, &item.pictureLoad}) {
            if (*load) m_loader.cancel(*load);
            *load = 0;
        }
    }
    m_delivery->stop();
}

void PromotionItems::deliver() {
    // Leaving the page the panel was opened on ends its loads.
    if (m_root.runtime().screens().entries() != m_pageEntry) return stopAll();
    for (const engine::LoadEvent& event : m_loader.takeEvents())
        handle(event);
    // Checked after all events are handled, since they are what clears the ids; a later retry()
    // starts the timer again.
    if (!loading()) m_delivery->stop();
}

void PromotionItems::handle(const engine::LoadEvent& event) {
    using Type = engine::LoadEvent::Type;
    for (Item& item : m_items) {
        // Completion and failure both end the text load; progress is left out so that the id stays
        // until one of them comes.
        if (event.request == item.textLoad && event.type != Type::Progress) {
            item.textLoad = 0;
            // A text that did not arrive leaves its display as placed.
            if (event.type == Type::Completed) textArrived(item, event.text);
        } else if (event.request == item.pictureLoad) {
            if (event.type == Type::Progress) show(Message::Progress, event.loadedBytes, event.totalBytes);
            if (event.type == Type::Completed) pictureArrived(item, event);
            if (event.type == Type::Failed) pictureFailed(item);
        }
    }
}

void PromotionItems::textArrived(Item& item, const std::string& text) {
    // The link keeps the full text, while the display gets the shortened form, which could not be
    // opened.
    item.link = text;
    if (auto display = std::dynamic_pointer_cast<engine::TextField>(part("textA%", item)))
        display->setText(shownLink(text));
}

// The picture takes its placeholder's place and size, and opens the item's link as the placeholder does.
void PromotionItems::pictureArrived(Item& item, const engine::LoadEvent& event) {
    item.pictureLoad = 0;
    item.arrived = true;
    if (auto info = std::dynamic_pointer_cast<engine::TextField>(m_panel.part(kInfoBox))) {
        info->setText({});
        info->setVisible(false);
    }
    if (auto arrow = part("btnLoad%Ax", item)) arrow->setVisible(false);
    auto placeholder = part("demo%Ax", item);
    if (!placeholder || !event.picture) return;
    // The bounds are in the placeholder's own coordinates, so their offset is added to its
    // position below: a placeholder at x 100 whose box starts at -50 puts the picture at 50.
    const engine::Rect box = placeholder->ownBounds();
    auto def = std::make_shared<engine::PictureDef>();
    def->name = "promotionPicture";
    engine::Look look;
    look.layers.push_back({engine::imageLayer(event.picture, box.w, box.h), {}});
    def->looks.push_back(std::move(look));
    def->computeKeys();
    auto laid = std::make_shared<engine::Picture>(def, "promotionPicture" + std::to_string(item.slot));
    laid->setPosition(placeholder->x() + box.x, placeholder->y() + box.y);
    // The picture covers the placeholder and would take its taps, so it needs the link handler
    // too.
    laid->on(engine::PointerEventType::Release).attach("fl_demoAx", [this, &item](const auto&) { openLink(item); });
    // Inserted directly above the placeholder, so that parts lying higher in the panel stay over
    // the picture.
    m_panel.addChildAt(laid, m_panel.childIndex(*placeholder) + 1);
}

// The arrow comes back, so the player can try again as often as the server fails.
void PromotionItems::pictureFailed(Item& item) {
    item.pictureLoad = 0;
    show(Message::Failure);
    attachArrow(item);
}

void PromotionItems::openLink(const Item& item) {
    // Only one whole http or https address leaves the game; any other text does nothing.
    if (m_browser && engine::isWebAddress(item.link)) m_browser->open(item.link);
}

void PromotionItems::show(Message message, std::uint64_t loadedBytes, std::uint64_t totalBytes) {
    auto info = std::dynamic_pointer_cast<engine::TextField>(m_panel.part(kInfoBox));
    auto messages = m_root.catalog().picture(kMessages);
    if (!info || !messages) return;
    const int english = app::languageLook(m_root.language()) == 2 ? 1 : 0;
    // Each message has an Arabic look followed by an English one: Failure is 2, so its looks are
    // at index 4 and 5. Reordering the enum or the picture's looks alone would show the wrong
    // text.
    const std::size_t look = static_cast<std::size_t>(message) * 2 + english;
    // A missing look or an empty one leaves the field with its previous message.
    if (look >= messages->looks.size() || messages->looks[look].layers.empty()) return;
    const auto* text = std::get_if<engine::TextLayer>(&messages->looks[look].layers.front().content);
    if (!text) return;
    info->setStyle(text->style);
    // Bytes become whole kilobytes, rounded down: 2560 shows as 2.
    info->setText(replaced(replaced(text->text, "{loaded}", std::to_string(loadedBytes / 1024)), "{total}",
                           std::to_string(totalBytes / 1024)));
}

} // namespace ads
