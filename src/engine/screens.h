// screens.h: the screen table: screens of numbered pages with entry steps, and moving between them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "engine/reading_direction.h"

namespace engine {

struct PageDef {
    int number = 1;
    std::string label;
};

/// A control placed on a range of consecutive pages of one screen.
struct ControlDef {
    std::string name;
    std::string picture; ///< picture name in the catalog; empty for a text display
    Point position;
    int firstPage = 1;
    int lastPage = 1;
    double rotation = 0;
    double scaleX = 1, scaleY = 1;
    bool visible = true;
    bool pointer = true;                ///< false for captions laid over a button: presses reach what lies below
    std::optional<TextStyle> textStyle; ///< set for a text display
    std::string text;
    /// Whether the control moves on pages that read the other way than its screen's layout: to the mirror place
    /// about the stage's vertical centre line, or to `mirroredPosition` when one is written.
    bool mirrors = false;
    std::optional<Point> mirroredPosition;

    [[nodiscard]] bool onPage(int page) const { return page >= firstPage && page <= lastPage; }
};

struct ScreenDef {
    std::string id;
    std::vector<PageDef> pages; ///< in ascending page order
    std::vector<ControlDef> controls;
    ReadingDirection layout = ReadingDirection::RightToLeft;
};

class Screens {
public:
    using Factory = std::function<DisplayPtr(const ControlDef&)>;
    using Step = std::function<void()>;

    /// Placed controls go into `pageLayer`; the factory makes a fresh control from its definition.
    Screens(Container& pageLayer, Factory factory);

    void define(ScreenDef screen);
    [[nodiscard]] bool has(std::string_view id) const;
    [[nodiscard]] const ScreenDef* find(std::string_view id) const;
    [[nodiscard]] std::vector<std::string> ids() const;
    /// The step that runs each time the page is entered.
    void onEnter(const std::string& id, int page, Step step);

    /// Leaves the current page and shows page 1 of the screen, or its page with that label. Every control
    /// comes fresh. Called from an entry step, the move happens once that step has returned.
    /// Returns false for an unknown screen or label (nothing changes).
    bool goToScreen(const std::string& id, const std::string& label = {});
    /// Shows another page of the current screen; controls placed on both pages stay, with their handlers.
    bool goToPage(int number);
    bool goToPage(const std::string& label);
    bool nextPage();
    bool previousPage();

    /// Where placed controls learn the way the page reads; it is asked on every page entry.
    void setReadingDirectionSource(std::function<ReadingDirection()> source) { m_directionSource = std::move(source); }
    /// Asks the source again and moves the controls placed now to the places of the direction it gives.
    void applyReadingDirection();
    [[nodiscard]] ReadingDirection readingDirection() const { return m_direction; }

    [[nodiscard]] const std::string& screen() const { return m_screen; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] std::string label() const;
    [[nodiscard]] std::uint64_t entries() const { return m_entries; }

    /// The placed control of that name on the current page, or nullptr.
    [[nodiscard]] DisplayPtr control(std::string_view name) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> control(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(control(name));
    }

private:
    struct Move {
        std::string screen;
        int page;
        bool fresh;
    };
    std::optional<int> pageNumber(const ScreenDef& def, const std::string& label) const;
    void request(Move move);
    void perform(const Move& move);
    void placeForDirection(const ControlDef& def, DisplayObject& object) const;
    [[nodiscard]] ReadingDirection layoutDirection() const;

    Container& m_layer;
    Factory m_factory;
    std::map<std::string, ScreenDef, std::less<>> m_defs;
    std::map<std::pair<std::string, int>, Step> m_steps;
    std::string m_screen;
    int m_page = 0;
    std::uint64_t m_entries = 0;
    std::vector<std::pair<const ControlDef*, DisplayPtr>> m_placed;
    bool m_moving = false;
    ReadingDirection m_direction = ReadingDirection::RightToLeft;
    std::function<ReadingDirection()> m_directionSource;
    std::vector<Move> m_queue;
};

} // namespace engine
