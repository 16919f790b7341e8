// display_object.cpp: transforms, bounds, hit tests and pointer handlers of display objects.
#include "engine/display_object.h"

#include <algorithm>

#include "engine/stage.h"

namespace engine {

namespace {
// drawnLookKey returns a reference, so the empty key has to outlive the call.
const std::string kNoKey;
}

DisplayObject::DisplayObject(std::string name) : m_name(std::move(name)) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double x) {
    // Like the other setters, reports a change only when the value differs, so setting the same
    // position again does not bump the stage.
    if (m_x != x) m_x = x, invalidate();
}
void DisplayObject::setY(double y) {
    if (m_y != y) m_y = y, invalidate();
}
void DisplayObject::setPosition(double x, double y) {
    // Sets both coordinates before one invalidate, where setX and setY together could bump the
    // stage twice.
    if (m_x != x || m_y != y) m_x = x, m_y = y, invalidate();
}
void DisplayObject::setRotation(double degrees) {
    if (m_rotation != degrees) m_rotation = degrees, invalidate();
}
void DisplayObject::setScale(double sx, double sy) {
    if (m_scaleX != sx || m_scaleY != sy) m_scaleX = sx, m_scaleY = sy, invalidate();
}
void DisplayObject::setMirrored(bool mirrored) {
    if (m_mirrored != mirrored) m_mirrored = mirrored, invalidate();
}
void DisplayObject::setAlpha(double alpha) {
    // Clamped before the comparison, so asking for 2 on an opaque object counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (m_alpha != alpha) m_alpha = alpha, invalidate();
}
void DisplayObject::setTint(std::optional<Color> tint) {
    if (m_tint != tint) m_tint = tint, invalidate();
}
void DisplayObject::setVisible(bool visible) {
    if (m_visible != visible) m_visible = visible, invalidate();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    // Null when the topmost ancestor is no Stage, which is how a detached tree is recognised.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

bool DisplayObject::shown() const {
    const DisplayObject* node = this;
    // A hidden ancestor hides everything below it; the loop ends at the root, which must itself be
    // visible and a Stage.
    for (; node->m_parent; node = node->m_parent)
        if (!node->m_visible) return false;
    return node->m_visible && dynamic_cast<const Stage*>(node) != nullptr;
}

void DisplayObject::removeFromParent() {
    // The parent's share may be the last one, so this object may be gone when the call returns.
    if (m_parent) m_parent->removeChild(*this);
}

Affine DisplayObject::localTransform() const {
    // Mirroring flips x around the local origin. Scaling applies to a point first, then rotation,
    // then translation.
    const Affine scaling = Affine::scaling(m_mirrored ? -m_scaleX : m_scaleX, m_scaleY);
    // Most objects are not turned: no sine and cosine to work out.
    if (m_rotation == 0) return Affine::translation(m_x, m_y) * scaling;
    return Affine::translation(m_x, m_y) * Affine::rotation(m_rotation) * scaling;
}

Affine DisplayObject::stageTransform() const {
    Affine t = localTransform();
    // Stops before the root, whose own transform is left out: the result is in stage units, as
    // compose also starts from the stage's children.
    for (const Container* p = m_parent; p && p->m_parent; p = p->m_parent)
        t = p->localTransform() * t;
    return t;
}

Point DisplayObject::stageToLocal(Point p) const {
    const auto inverse = stageTransform().inverted();
    // A transform without an inverse, such as one with a zero scale, yields a default Point.
    return inverse ? inverse->apply(p) : Point{};
}

const std::string& DisplayObject::drawnLookKey() const {
    return kNoKey;
}

Rect DisplayObject::ownBounds() const {
    const Look* look = drawnLook();
    const Stage* s = stage();
    // Bounds come from the stage's look cache, so an object that is off the stage or has no look
    // gets a default Rect.
    if (!look || !s) return {};
    return s->looks().bounds(*look, drawnLookKey());
}

Rect DisplayObject::stageBounds() const {
    return stageTransform().apply(ownBounds());
}

bool DisplayObject::hitsPoint(Point stagePoint) const {
    const Look* look = drawnLook();
    const Stage* s = stage();
    // Tests only this object's own visibility, not that of its ancestors; use shown for the whole
    // chain.
    if (!look || !s || !m_visible) return false;
    const Point local = stageToLocal(stagePoint);
    // The box test comes first and spares the alpha lookup for points outside.
    if (!ownBounds().contains(local)) return false;
    // Without hitsByBox, a fully transparent spot of the look is a miss.
    return hitsByBox() || s->looks().alphaAt(*look, drawnLookKey(), local) > 0;
}

bool DisplayObject::overlaps(const DisplayObject& other) const {
    // Compares bounding boxes, not pixels, so two objects can overlap where both are transparent.
    return stageBounds().overlaps(other.stageBounds());
}

PointerSignal& DisplayObject::on(PointerEventType type) {
    auto& slot = m_handlers[type];
    // The signal is created on first request; later calls for the same type return the same one.
    if (!slot) slot = std::make_unique<PointerSignal>();
    return *slot;
}

void DisplayObject::clearPointerHandlers() {
    // Empties the signals but keeps them in the map, so references handed out by on stay valid.
    for (auto& [type, signal] : m_handlers)
        signal->clear();
}

void DisplayObject::dispatchPointer(const PointerEvent& event) {
    auto it = m_handlers.find(event.type);
    if (it == m_handlers.end()) return;
    // Handlers get a copy, so currentTarget can name this object while the caller's event stays
    // unchanged.
    PointerEvent local = event;
    local.currentTarget = this;
    it->second->emit(local);
}

void DisplayObject::invalidate() const {
    // Finds the stage by walking up the parents; in a detached tree nothing happens.
    if (Stage* s = stage()) s->bump();
}

Container::~Container() {
    // Children can outlive the container through other owners, and must not keep a pointer to it.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void Container::addChild(const DisplayPtr& child) {
    addChildAt(child, m_children.size());
}

void Container::addChildAt(const DisplayPtr& child, std::size_t index) {
    if (!child || child.get() == this) return;
    DisplayPtr keep = child; // removing from the old parent must not end its life
    if (keep->m_parent) keep->m_parent->removeChild(*keep);
    // Clamped after the removal, which may have shortened this same list: moving A in A, B, C to
    // index 3 leaves two children, so it goes in at 2 and gives B, C, A.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_parent = this;
    invalidate();
}

bool Container::removeChild(const DisplayObject& child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const DisplayPtr& c) { return c.get() == &child; });
    if (it == m_children.end()) return false;
    invalidate();
    (*it)->m_parent = nullptr;
    // May destroy the child, so its parent pointer is cleared before and `child` is not used
    // after.
    m_children.erase(it);
    return true;
}

void Container::removeAllChildren() {
    invalidate();
    for (auto& child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

std::size_t Container::childIndex(const DisplayObject& child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &child) return i;
    // The child count means "not found"; check for it before using the result as an index.
    return m_children.size();
}

DisplayPtr Container::childByName(std::string_view name) const {
    // Looks at direct children only; among equal names the first in the list wins.
    for (const auto& child : m_children)
        if (child->name() == name) return child;
    return nullptr;
}

Rect Container::stageBounds() const {
    Rect r = DisplayObject::stageBounds();
    // Hidden children do not widen the box, but this container's own visibility is not considered.
    for (const auto& child : m_children)
        if (child->visible()) r = r.united(child->stageBounds());
    return r;
}

bool Container::hitsPoint(Point stagePoint) const {
    if (!visible()) return false;
    // Children count here even when their pointer input is disabled, unlike in pointerTarget.
    for (const auto& child : m_children)
        if (child->hitsPoint(stagePoint)) return true;
    return DisplayObject::hitsPoint(stagePoint);
}

DisplayObject* Container::pointerTarget(Point stagePoint) {
    if (!visible() || !pointerEnabled()) return nullptr;
    // With pointer children off, a hit on a child is credited to this container.
    if (!m_pointerChildren) return hitsPoint(stagePoint) ? this : nullptr;
    // Goes backwards because later children are drawn over earlier ones, so the topmost hit wins.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        DisplayObject& child = **it;
        // A disabled child lets the pointer through to whatever lies beneath it.
        if (!child.visible() || !child.pointerEnabled()) continue;
        if (auto* c = dynamic_cast<Container*>(&child)) {
            if (DisplayObject* hit = c->pointerTarget(stagePoint)) return hit;
        } else if (child.hitsPoint(stagePoint)) {
            return &child;
        }
    }
    // Uses the base test on the container's own look; Container's version would also count the
    // children just passed over as disabled.
    return DisplayObject::hitsPoint(stagePoint) ? this : nullptr;
}

Stage::Stage(double width, double height, LookCache& looks) : m_width(width), m_height(height), m_looks(looks) {}

} // namespace engine
