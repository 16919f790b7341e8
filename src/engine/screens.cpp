// screens.cpp: page changes with fresh and staying controls, and deferred moves from entry steps.
#include "engine/screens.h"

#include <algorithm>

#include "engine/stage.h"

namespace engine {

// The layer is kept by reference and must outlive this object. The factory may return nullptr for
// a control that is not to be shown.
Screens::Screens(Container& pageLayer, Factory factory) : m_layer(pageLayer), m_factory(std::move(factory)) {}

// `goToScreen` relies on the sorted pages to find the lowest number in front. `m_placed` points
// into the stored controls, so a screen must not be defined again while its controls are placed.
void Screens::define(ScreenDef screen) {
    std::sort(screen.pages.begin(), screen.pages.end(), [](auto& a, auto& b) { return a.number < b.number; });
    std::string id = screen.id;
    m_defs.insert_or_assign(std::move(id), std::move(screen));
}

bool Screens::has(std::string_view id) const {
    return m_defs.find(id) != m_defs.end();
}

const ScreenDef* Screens::find(std::string_view id) const {
    auto it = m_defs.find(id);
    return it == m_defs.end() ? nullptr : &it->second;
}

std::vector<std::string> Screens::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, def] : m_defs)
        out.push_back(id);
    return out;
}

// Each page has one step; setting another replaces it.
void Screens::onEnter(const std::string& id, int page, Step step) {
    m_steps[{id, page}] = std::move(step);
}

std::optional<int> Screens::pageNumber(const ScreenDef& def, const std::string& label) const {
    for (const PageDef& p : def.pages)
        if (p.label == label) return p.number;
    return std::nullopt;
}

bool Screens::goToScreen(const std::string& id, const std::string& label) {
    const ScreenDef* def = find(id);
    if (!def || def->pages.empty()) return false;
    // The lowest page number, so a screen whose pages start at 3 opens on 3.
    int number = def->pages.front().number;
    if (!label.empty()) {
        auto found = pageNumber(*def, label);
        if (!found) return false;
        number = *found;
    }
    request({id, number, true});
    return true;
}

// Checks the number against the screen shown now, not against moves still queued. Asking for the
// current page is a real move: its controls stay and its step runs again.
bool Screens::goToPage(int number) {
    const ScreenDef* def = find(m_screen);
    if (!def) return false;
    if (std::none_of(def->pages.begin(), def->pages.end(), [&](auto& p) { return p.number == number; })) return false;
    request({m_screen, number, false});
    return true;
}

bool Screens::goToPage(const std::string& label) {
    const ScreenDef* def = find(m_screen);
    if (!def) return false;
    auto number = pageNumber(*def, label);
    return number && goToPage(*number);
}

// Counts by number and does not jump gaps: with pages 1, 2 and 4, this returns false on page 2.
// Called twice within one entry step, it asks for the same page twice, since `m_page` changes only
// when a move is performed.
bool Screens::nextPage() {
    return goToPage(m_page + 1);
}
bool Screens::previousPage() {
    return goToPage(m_page - 1);
}

std::string Screens::label() const {
    if (const ScreenDef* def = find(m_screen))
        for (const PageDef& p : def->pages)
            if (p.number == m_page) return p.label;
    return {};
}

DisplayPtr Screens::control(std::string_view name) const {
    for (const auto& [def, object] : m_placed)
        if (def->name == name) return object;
    return nullptr;
}

// Moves asked for by a step are queued and performed here in order, so `perform` is never entered
// again while it is still working on `m_placed`.
void Screens::request(Move move) {
    m_queue.push_back(std::move(move));
    if (m_moving) return; // the page being entered finishes its step first
    m_moving = true;
    while (!m_queue.empty()) {
        // Taken out of the queue before it is performed, because a step may append to the vector
        // and move its elements.
        Move next = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        perform(next);
    }
    m_moving = false;
}

void Screens::applyReadingDirection() {
    const ReadingDirection before = m_direction;
    if (m_directionSource) m_direction = m_directionSource();
    if (m_direction == before) return;
    for (const auto& [def, object] : m_placed)
        placeForDirection(*def, *object);
}

void Screens::placeForDirection(const ControlDef& def, DisplayObject& object) const {
    if (!def.mirrors) return;
    // Starts from the written place each time, so repeated changes of direction do not add up and
    // the box below is measured from there.
    object.setPosition(def.position.x, def.position.y);
    if (m_direction == layoutDirection()) return;
    if (def.mirroredPosition) {
        object.setPosition(def.mirroredPosition->x, def.mirroredPosition->y);
        return;
    }
    // The drawn box, not the origin, is mirrored: artwork may lie on either side of its origin.
    const Stage* stage = object.stage();
    const Rect box = object.stageBounds();
    if (!stage || box.w <= 0) return;
    // Keeps the distance to the edge and swaps the side. On a stage 480 wide, a box at x = 20 with
    // width 100 gets its left edge at 480 - 120 = 360; the shift of 340 is added to the written x.
    const double mirroredLeft = stage->width() - (box.x + box.w);
    object.setPosition(def.position.x + (mirroredLeft - box.x), def.position.y);
}

ReadingDirection Screens::layoutDirection() const {
    const ScreenDef* def = find(m_screen);
    return def ? def->layout : ReadingDirection::RightToLeft;
}

// The screen must exist; the `goTo` methods check that before they queue a move.
void Screens::perform(const Move& move) {
    const ScreenDef& def = *find(move.screen);
    const bool sameScreen = !move.fresh && move.screen == m_screen;
    std::vector<std::pair<const ControlDef*, DisplayPtr>> placed;
    for (auto& [control, object] : m_placed) {
        if (sameScreen && control->onPage(move.page)) {
            placed.emplace_back(control, object);
        } else {
            object->clearPointerHandlers();
            object->removeFromParent();
        }
    }
    m_screen = move.screen;
    m_page = move.page;
    if (m_directionSource) m_direction = m_directionSource();
    // Controls keep the drawing order of their definitions, below everything code adds later.
    std::vector<std::pair<const ControlDef*, DisplayPtr>> ordered;
    std::size_t layerIndex = 0;
    for (const ControlDef& control : def.controls) {
        if (!control.onPage(m_page)) continue;
        // Matched by the address of the definition, so two controls with the same name stay
        // distinct.
        auto kept = std::find_if(placed.begin(), placed.end(), [&](auto& p) { return p.first == &control; });
        DisplayPtr object = kept != placed.end() ? kept->second : m_factory(control);
        if (!object) continue;
        if (kept == placed.end()) {
            m_layer.addChildAt(object, layerIndex);
            // Only after the control is in the layer, since mirroring needs its stage and its
            // bounds there.
            placeForDirection(control, *object);
        }
        // The next control goes right above this one. With A and C kept at 0 and 1, a fresh B
        // defined between them is inserted at 1 and C moves up to 2.
        layerIndex = m_layer.childIndex(*object) + 1;
        ordered.emplace_back(&control, object);
    }
    // Set before the step runs, so the step finds the new page's controls through `control`.
    m_placed = std::move(ordered);
    ++m_entries;
    if (auto it = m_steps.find({m_screen, m_page}); it != m_steps.end()) {
        // Runs a copy, so a step may replace itself through `onEnter` while it is running.
        Step step = it->second;
        step();
    }
}

} // namespace engine
