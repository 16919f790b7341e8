// promotion_items.h: the exit panel's three promotion items: pictures and links loaded from the promotion source.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/browser.h"
#include "engine/loader.h"
#include "engine/picture.h"
#include "engine/timer.h"

namespace app {
class AppRoot;
}

namespace ads {

/// The two forms of the exit panel: which three of the six items it loads, and how it links to the maker's page.
enum class PanelVariant { FirstThreeItems, LastThreeItems };

/// The panel variant and the developer page the build sets.
PanelVariant defaultPanelVariant();
std::string developerPage(PanelVariant variant);
/// The promotion source the build sets: an http or https address, or "" for the game's own promotion folder.
std::string promotionEndpoint();

/// The items of one open panel. Dropping it stops every load it started, so no event outlives the panel.
class PromotionItems {
public:
    PromotionItems(app::AppRoot& root, engine::Picture& panel, engine::Loader& loader, engine::Browser* browser,
                   PanelVariant variant);
    ~PromotionItems();
    PromotionItems(const PromotionItems&) = delete;
    PromotionItems& operator=(const PromotionItems&) = delete;

private:
    struct Item {
        int slot = 0;   // 1 to 3: the digit of the panel's part names
        int number = 0; // 1 to 6: the digit of the source's file names
        std::uint64_t textLoad = 0;
        std::uint64_t pictureLoad = 0;
        bool arrived = false;
        std::string link;
    };
    enum class Message { ArrowHint, LoadingStarts, Failure, Progress };

    void startText(Item& item);
    void startPicture(Item& item);
    void attachArrow(Item& item);
    void retry(Item& item);
    void deliver();
    void handle(const engine::LoadEvent& event);
    void pictureArrived(Item& item, const engine::LoadEvent& event);
    void pictureFailed(Item& item);
    void textArrived(Item& item, const std::string& text);
    void openLink(const Item& item);
    void show(Message message, std::uint64_t loadedBytes = 0, std::uint64_t totalBytes = 0);
    void stopAll();
    [[nodiscard]] bool loading() const;
    [[nodiscard]] engine::DisplayPtr part(const char* name, const Item& item) const;

    app::AppRoot& m_root;
    engine::Picture& m_panel;
    engine::Loader& m_loader;
    engine::Browser* m_browser;
    std::array<Item, 3> m_items;
    std::uint64_t m_pageEntry;
    std::unique_ptr<engine::Timer> m_delivery;
};

/// How a link text shows on its item: its first line, cut to a length that fits, with an ellipsis when cut.
std::string shownLink(const std::string& text);

} // namespace ads
