// picture.cpp: looks, animation, parts, text displays and vector layers.
#include "engine/picture.h"

#include <atomic>

namespace engine {

// Builds picture trees from shared definitions, steps them through their looks, and keeps the
// cache keys of texts and vector drawings current. Look numbers count from 1, with 0 for none.
// Showing, playing and advancing all end in one routine that sets the look and runs its registered
// step. A definition's keys run parallel to its looks, so they must be computed once the looks are
// final and before anything is drawn.
void PictureDef::computeKeys() {
    keys.clear();
    for (const Look& look : looks)
        keys.push_back(look.cacheKey());
}

int PictureDef::lookNumber(std::string_view label) const {
    // An empty label matches nothing, not even an unlabelled look, and of equal labels the first
    // wins.
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (!label.empty() && looks[i].label == label) return static_cast<int>(i) + 1;
    return 0;
}

// The base is built before the member, so the definition's name is read before the pointer is
// moved away.
Picture::Picture(std::shared_ptr<const PictureDef> def, std::string name)
    : Container(name.empty() ? def->name : std::move(name)), m_def(std::move(def)) {
    setPointerChildren(!m_def->takesInputWhole);
    setHandCursor(m_def->control);
    for (const PartDef& part : m_def->parts) {
        DisplayPtr child;
        if (part.picture) {
            // Nested pictures build their own parts in the same way, so a definition must not
            // contain itself.
            child = std::make_shared<Picture>(part.picture, part.name);
        } else {
            auto text = std::make_shared<TextField>(part.name, part.textStyle.value_or(TextStyle{}));
            text->setText(part.text);
            child = text;
        }
        child->setPosition(part.position.x, part.position.y);
        child->setVisible(part.visible);
        addChild(child);
    }
}

// Moves only parts that have a mirrored position; the plain one applies when the page runs in the
// definition's own direction. Children are matched by name, so a renamed child stays where it is.
void Picture::layOutParts(ReadingDirection page) {
    for (const PartDef& def : m_def->parts) {
        if (!def.mirroredPosition) continue;
        const Point at = page == m_def->layout ? def.position : *def.mirroredPosition;
        for (const DisplayPtr& child : children())
            if (child->name() == def.name) child->setPosition(at.x, at.y);
    }
}

std::string Picture::lookLabel() const {
    return m_look >= 1 && m_look <= lookCount() ? m_def->looks[m_look - 1].label : std::string{};
}

void Picture::showLook(int number) {
    if (number < 1 || number > lookCount()) return;
    // Cleared before entering, so that the look's own step can start playing again.
    m_playing = false;
    enter(number);
}

bool Picture::showLook(std::string_view label) {
    const int n = m_def->lookNumber(label);
    if (n) showLook(n);
    return n != 0;
}

void Picture::playFrom(int number) {
    if (number < 1 || number > lookCount()) return;
    m_playing = true;
    enter(number);
}

bool Picture::playFrom(std::string_view label) {
    const int n = m_def->lookNumber(label);
    if (n) playFrom(n);
    return n != 0;
}

void Picture::play() {
    // With fewer than two looks there is nothing to move on to.
    m_playing = lookCount() > 1;
}
void Picture::stop() {
    m_playing = false;
}

// Replaces any earlier step for that number. It does not run now, even if that look is showing,
// but the next time the look is entered.
void Picture::setLookStep(int number, std::function<void()> step) {
    m_steps[number] = std::move(step);
}

void Picture::advance() {
    if (!m_playing) return;
    // The last look wraps to the first: with three looks, 3 is followed by 1. A single look that
    // is playing is entered again, and its step runs again.
    enter(m_look >= lookCount() ? 1 : m_look + 1);
}

void Picture::enter(int number) {
    // A step that moves to another look defers that look's step until it has returned.
    if (m_inStep) {
        // The look changes at once, so the rest of the running step already sees the new number.
        // If a step asks for several looks, the last one wins.
        if (m_look != number) invalidate();
        m_look = number;
        m_pendingLook = number;
        return;
    }
    if (m_look != number) invalidate();
    m_look = number;
    const std::shared_ptr<DisplayObject> keepAlive = weak_from_this().lock(); // a step may remove the picture
    // Each round handles one look. If the step of look 1 shows look 3, a second round runs the
    // step of look 3. The limit ends the loop when steps keep sending the picture back and forth.
    for (int guard = 0; guard < 64; ++guard) {
        lookEntered(m_look);
        auto it = m_steps.find(m_look);
        if (it == m_steps.end()) return;
        m_inStep = true;
        // Cleared just before the call, so a nonzero value afterwards means that this very step
        // asked for a look, possibly the same one again.
        m_pendingLook = 0;
        auto step = it->second; // the step may replace itself
        step();
        m_inStep = false;
        if (m_pendingLook == 0) return;
    }
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a deeply nested
// match can win over a later direct child. Only pictures are searched inside, not other
// containers.
DisplayPtr Picture::part(std::string_view name) const {
    for (const auto& child : children()) {
        if (child->name() == name) return child;
        if (auto* p = dynamic_cast<const Picture*>(child.get()))
            if (auto found = p->part(name)) return found;
    }
    return nullptr;
}

const Look* Picture::drawnLook() const {
    return m_look >= 1 && m_look <= lookCount() ? &m_def->looks[m_look - 1] : nullptr;
}

const std::string& Picture::drawnLookKey() const {
    // The key is returned by reference, so the empty one needs an object that outlives the call.
    static const std::string none;
    return m_look >= 1 && m_look <= lookCount() ? m_def->keys[m_look - 1] : none;
}

void Picture::setPressed(bool pressed) {
    if (m_pressed != pressed) m_pressed = pressed, invalidate();
}

// The single layer is added first because the accessors read layer 0 without checking for it. The
// text is no pointer target until it is enabled.
TextField::TextField(std::string name, TextStyle style) : DisplayObject(std::move(name)) {
    m_look.layers.push_back(LookLayer{TextLayer{{}, std::move(style)}, {}});
    rebuild();
    setPointerEnabled(false);
}

const std::string& TextField::text() const {
    return std::get<TextLayer>(m_look.layers[0].content).text;
}

void TextField::setText(std::string text) {
    auto& layer = std::get<TextLayer>(m_look.layers[0].content);
    // An unchanged text returns early, so setting it repeatedly costs neither a new key nor a new
    // frame.
    if (layer.text == text) return;
    layer.text = std::move(text);
    rebuild();
}

const TextStyle& TextField::style() const {
    return std::get<TextLayer>(m_look.layers[0].content).style;
}

void TextField::setStyle(TextStyle style) {
    std::get<TextLayer>(m_look.layers[0].content).style = std::move(style);
    rebuild();
}

const Look* TextField::drawnLook() const {
    return text().empty() ? nullptr : &m_look;
}

void TextField::rebuild() {
    // The key holds both text and style, so it has to be rebuilt after a change to either, or the
    // cache would return the old bitmap.
    m_key = m_look.cacheKey();
    invalidate();
}

namespace {
std::uint64_t nextSerial() {
    // Atomic, so layers created on different threads still get different numbers.
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}
} // namespace

VectorLayer::VectorLayer(std::string name) : DisplayObject(std::move(name)), m_serial(nextSerial()) {
    m_look.layers.push_back(LookLayer{ShapeLayer{}, {}});
    // Gives the still empty drawing its first key.
    changed();
    setPointerEnabled(false);
}

void VectorLayer::clear() {
    std::get<ShapeLayer>(m_look.layers[0].content).shapes.clear();
    changed();
}

void VectorLayer::add(Shape shape) {
    std::get<ShapeLayer>(m_look.layers[0].content).shapes.push_back(std::move(shape));
    changed();
}

// Sets a stroke and no fill, and passes through the general add so that the key changes too.
void VectorLayer::addLine(Point from, Point to, double width, Color color) {
    Shape s;
    s.kind = Shape::Kind::Line;
    s.points = {from, to};
    s.stroke = color;
    s.strokeWidth = width;
    add(std::move(s));
}

const std::vector<Shape>& VectorLayer::shapes() const {
    return std::get<ShapeLayer>(m_look.layers[0].content).shapes;
}

const Look* VectorLayer::drawnLook() const {
    return shapes().empty() ? nullptr : &m_look;
}

void VectorLayer::changed() {
    // Each drawing gets its own key: old drawings age out of the cache instead of being hashed.
    m_key = "vector#" + std::to_string(m_serial) + "#" + std::to_string(++m_revision);
    invalidate();
}

} // namespace engine
